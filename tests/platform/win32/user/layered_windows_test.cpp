// Layered windows: attributes, when they show and how the screen blends them.
#include <gtest/gtest.h>

#include "platform/win32/user/window_test_support.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/layered_windows.h"
#include "win32/painting.h"
#include "win32/window_dcs.h"

namespace {

using window_test::WindowTest;

// Layered windows are created and filled with plain colours, and single pixels are then read from
// captures of the screen. SetUp gives the desktop a known colour, so a pixel of kDesktop means
// that the window does not show at that point. Paint draws straight into a window's device
// context; the last test draws from WM_PAINT instead, as it needs the window to be drawn again
// after a style change.
class LayeredWindowsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        qvtest::SetSysColor(COLOR_DESKTOP, kDesktop);
    }
    static void Paint(HWND h, COLORREF c) {
        HDC dc = GetDC(h);
        // Larger than the windows made here; the device context clips the fill to the window.
        RECT r{0, 0, 1000, 1000};
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(h, dc);
    }
    static constexpr COLORREF kDesktop = RGB(0, 0, 200);
};

TEST_F(LayeredWindowsTest, AttributesNeedALayeredTopLevelWindow) {
    HWND plain = Create(WS_POPUP, 0, 0, 50, 50);
    HWND layered = Create(WS_POPUP, 0, 0, 50, 50, nullptr, 0, WS_EX_LAYERED);
    // The child has the layered style as well, so its refusal below comes from being a child and
    // not from a missing style.
    HWND child = Create(WS_CHILD, 0, 0, 5, 5, layered, 0, WS_EX_LAYERED);
    SetLastError(0);
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SetLayeredWindowAttributes(child, 0, 128, LWA_ALPHA));
    EXPECT_FALSE(GetLayeredWindowAttributes(layered, nullptr, nullptr, nullptr));  // never set

    ASSERT_TRUE(SetLayeredWindowAttributes(layered, RGB(1, 2, 3), 40, LWA_ALPHA | LWA_COLORKEY));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(layered, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(1, 2, 3));
    EXPECT_EQ(alpha, 40);
    EXPECT_EQ(flags, LWA_ALPHA | LWA_COLORKEY);
    // An out pointer may be null by itself; the others are still filled.
    EXPECT_TRUE(GetLayeredWindowAttributes(layered, nullptr, &alpha, nullptr));
    EXPECT_FALSE(SetLayeredWindowAttributes(layered, 0, 1, 0x10));  // unknown flag
}

TEST_F(LayeredWindowsTest, ShownOnlyOnceAttributesAreSetAndBlendedWithItsAlpha) {
    HWND w = Create(WS_POPUP | WS_VISIBLE, 10, 10, 40, 40, nullptr, 0, WS_EX_LAYERED);
    // Painted before any attributes exist. The window stays off the screen, but its content is
    // kept: the capture after the attributes are set shows this red without another Paint.
    Paint(w, RGB(255, 0, 0));
    EXPECT_EQ(qvtest::CaptureScreen().At(20, 20), kDesktop);

    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 64, LWA_ALPHA));
    // (255 * 64 + 0 * 191) / 255 and (0 * 64 + 200 * 191) / 255, rounded.
    EXPECT_EQ(qvtest::CaptureScreen().At(20, 20), RGB(64, 0, 150));
    // The window begins at (10, 10), so this point is outside it and must not be blended.
    EXPECT_EQ(qvtest::CaptureScreen().At(5, 5), kDesktop);

    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA));
    EXPECT_EQ(qvtest::CaptureScreen().At(20, 20), RGB(255, 0, 0));
}

TEST_F(LayeredWindowsTest, TheColourKeyLetsTheScreenThroughAndOpaqueWindowsAboveStay) {
    HWND w = Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, 0, WS_EX_LAYERED);
    Paint(w, RGB(255, 0, 255));
    HDC dc = GetDC(w);
    // Columns 0 to 29 turn green, and 30 to 59 keep the magenta that becomes the colour key. The
    // points read later, x = 10 and x = 45, lie one in each half.
    RECT half{0, 0, 30, 60};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &half, green);
    DeleteObject(green);
    ReleaseDC(w, dc);
    // The alpha of 0 has no effect because LWA_ALPHA is not given; if it counted, the green half
    // would vanish too.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, RGB(255, 0, 255), 0, LWA_COLORKEY));
    qvtest::Image shot = qvtest::CaptureScreen();
    EXPECT_EQ(shot.At(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(shot.At(45, 10), kDesktop);

    // An opaque window above covers the layered one.
    HWND above = Create(WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    // Puts the window on top of the layered one; the zeros are ignored because of SWP_NOMOVE and
    // SWP_NOSIZE.
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Paint(above, RGB(9, 9, 9));
    EXPECT_EQ(qvtest::CaptureScreen().At(10, 10), RGB(9, 9, 9));
    // Outside the 20 by 20 window above, yet still in the green half of the layered one.
    EXPECT_EQ(qvtest::CaptureScreen().At(25, 25), RGB(0, 255, 0));
}

TEST_F(LayeredWindowsTest, RemovingTheStyleMakesTheWindowOpaque) {
    HWND w = Create(WS_POPUP | WS_VISIBLE, 10, 10, 40, 40, nullptr, 0, WS_EX_LAYERED);
    // At alpha 10 the yellow painted below is only faint over the desktop, about RGB(10, 10, 192),
    // so full yellow proves that the blending has ended.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 10, LWA_ALPHA));
    // Answers WM_PAINT alone and gives nullopt for other messages. It lets the window redraw
    // itself whenever messages are pumped.
    window_test::TheLog().hook = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HBRUSH b = CreateSolidBrush(RGB(255, 255, 0));
        FillRect(dc, &ps.rcPaint, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    };
    qvtest::PumpUntilIdle();
    EXPECT_NE(qvtest::CaptureScreen().At(20, 20), RGB(255, 255, 0));

    // Clearing the style also drops the attributes, so reading them fails from here on. Messages
    // have to be pumped before the capture to let the window paint.
    SetWindowLongPtrW(w, GWL_EXSTYLE, 0);
    EXPECT_FALSE(GetLayeredWindowAttributes(w, nullptr, nullptr, nullptr));
    qvtest::PumpUntilIdle();
    EXPECT_EQ(qvtest::CaptureScreen().At(20, 20), RGB(255, 255, 0));
    window_test::TheLog().hook = nullptr;
}

}  // namespace
