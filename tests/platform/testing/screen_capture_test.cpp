// Capturing the screen and single windows, following the configured monitors.
#include <string>
#include <unistd.h>
#include <filesystem>

#include "qvtest/png.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/window_dcs.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

using ScreenCaptureTest = WindowTest;

TEST_F(ScreenCaptureTest, TheScreenFollowsTheVirtualScreen) {
    qvtest::SetScreenSize(640, 480);
    qvtest::Image img = qvtest::CaptureScreen();
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 480);
    EXPECT_EQ(img.At(10, 10), GetSysColor(COLOR_DESKTOP));

    // A second monitor to the left: the screen's top-left is at negative coordinates.
    qvtest::SetMonitors({{RECT{0, 0, 640, 480}, RECT{0, 0, 640, 450}, true},
                         {RECT{-320, 0, 0, 240}, RECT{-320, 0, 0, 240}, false}});
    HDC screen = GetDC(nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Screen coordinates start at the virtual screen's left edge, x = -320, so this single pixel
    // has to land at (0, 0) of the image.
    RECT r{-320, 0, -319, 1};
    FillRect(screen, &r, red);
    ReleaseDC(nullptr, screen);
    img = qvtest::CaptureScreen();
    // Both monitors side by side: 320 + 640 = 960.
    EXPECT_EQ(img.width, 960);
    EXPECT_EQ(img.At(0, 0), RGB(255, 0, 0));
    DeleteObject(red);
}

TEST_F(ScreenCaptureTest, AWindowIsCutOutOfTheScreen) {
    HWND w = Create(WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 30, 60, 40);
    qvtest::PumpUntilIdle();
    HDC hdc = GetDC(w);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // Larger than the client area on purpose: the window's DC clips the fill, so the border keeps
    // its own colour.
    RECT all{0, 0, 100, 100};
    FillRect(hdc, &all, green);
    ReleaseDC(w, hdc);
    qvtest::Image whole = qvtest::CaptureWindow(w);
    qvtest::Image client = qvtest::CaptureWindow(w, true);
    ASSERT_EQ(whole.width, 60);
    // The one-pixel border on the left and right is left out: 60 - 2 = 58. Client (0, 0) is
    // therefore (1, 1) of the whole window.
    ASSERT_EQ(client.width, 58);
    EXPECT_EQ(whole.At(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(whole.At(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(client.At(0, 0), RGB(0, 255, 0));
    // A handle that names no window gives an image without pixels.
    EXPECT_TRUE(qvtest::CaptureWindow(reinterpret_cast<HWND>(0x5555)).pixels.empty());

    // The process id keeps test processes running at the same time from sharing one file.
    auto path = std::filesystem::temp_directory_path() / ("qv_screen_capture_test_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(qvtest::WritePng(whole, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    DeleteObject(green);
}

}  // namespace
