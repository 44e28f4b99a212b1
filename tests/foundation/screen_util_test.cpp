#include "foundation/screen_util.h"

#include <gtest/gtest.h>

#include "mfc/win_app.h"
#include "mfc/wnd.h"
#include "qvtest/kernel.h"
#include "qvtest/screen.h"
#include "support/platform_test.h"
#include "win32/kernel.h"
#include "win32/registry.h"
#include "win32/user.h"

namespace {

struct RectCase {
    RECT in;
    RECT out;
    BOOL moved;
};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using ScreenUtilTest = PlatformTest;

}  // namespace

TEST_F(ScreenUtilTest, RectanglesBeyondAnEdgeComeBackOntoTheScreen) {
    qvtest::SetScreenSize(1280, 1024);
    const RectCase cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}, FALSE},        // on screen
        {{1200, 900, 1400, 1100}, {1200, 900, 1400, 1100}, FALSE},  // partly on screen
        {{5000, 10, 5200, 60}, {1080, 10, 1280, 60}, TRUE},         // beyond the right edge
        {{1280, 10, 1300, 60}, {1260, 10, 1280, 60}, TRUE},         // exactly at it
        {{-300, 10, -100, 60}, {0, 10, 200, 60}, TRUE},             // beyond the left edge
        {{-300, 10, 0, 60}, {0, 10, 300, 60}, TRUE},                // right edge at 0
        {{10, -500, 110, -1}, {10, 0, 110, 499}, TRUE},             // above
        {{5000, 5000, 5100, 5050}, {1180, 974, 1280, 1024}, TRUE},  // beyond two edges
    };
    for (const RectCase& c : cases) {
        RECT r = c.in;
        EXPECT_EQ(QvAdjustRectToFitScreen(&r), c.moved) << c.in.left << "," << c.in.top;
        EXPECT_TRUE(Same(r, c.out)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(ScreenUtilTest, TheMainWindowsMonitorGivesTheWorkAreaButTheLowLimitsStayZero) {
    // A second monitor left of the primary one, with the application's main window on it.
    qvtest::SetMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 994}, true},
                         {{-1024, 0, 0, 768}, {-1024, 0, 0, 738}, false}});
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"QvTestMain";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, u"QvTestMain", u"Main", WS_OVERLAPPED, -900, 100, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CWinApp app(u"Screen Test");
    CWnd main;
    main.Attach(hwnd);
    app.m_pMainWnd = &main;

    RECT below = {-800, 2000, -600, 2100};
    EXPECT_TRUE(QvAdjustRectToFitScreen(&below));
    EXPECT_EQ(below.bottom, 738);
    EXPECT_EQ(below.top, 638);

    // Beyond this monitor's right edge (0): moved to end at 0, which the fixed left limit of 0
    // then moves back to start at 0.
    RECT right = {100, 10, 300, 60};
    EXPECT_TRUE(QvAdjustRectToFitScreen(&right));
    EXPECT_EQ(right.left, 0);
    EXPECT_EQ(right.right, 200);

    // The left limit is 0, not the monitor's left edge: a rectangle left of the work area
    // ending at or before 0 is moved to x = 0.
    RECT left = {-3000, 10, -2800, 60};
    EXPECT_TRUE(QvAdjustRectToFitScreen(&left));
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.right, 200);

    app.m_pMainWnd = nullptr;
    main.Detach();
    DestroyWindow(hwnd);
}

TEST_F(ScreenUtilTest, WheelScrollLinesAreCachedUntilRefreshed) {
    qvtest::SetWheelScrollLines(7);
    EXPECT_EQ(QvGetMouseScrollLines(TRUE), 7u);
    qvtest::SetWheelScrollLines(5);
    EXPECT_EQ(QvGetMouseScrollLines(FALSE), 7u) << "the cache answers";
    EXPECT_EQ(QvGetMouseScrollLines(TRUE), 5u);
}

TEST_F(ScreenUtilTest, OldSystemsReadTheRegistryOthersFallBackToThree) {
    HKEY desktop = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Control Panel\\Desktop", 0, KEY_ALL_ACCESS, &desktop),
              ERROR_SUCCESS);
    const char16_t text[] = u"12";
    RegSetValueExW(desktop, u"WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegCloseKey(desktop);
    qvtest::SetWheelScrollLines(9);

    qvtest::SetVersion(3, 51, 1057, VER_PLATFORM_WIN32_NT, u"");
    EXPECT_EQ(QvGetMouseScrollLines(TRUE), 12u);
    qvtest::SetVersion(4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS, u"");
    EXPECT_EQ(QvGetMouseScrollLines(TRUE), 3u) << "version 4 on the other platform stays 3";
    qvtest::SetVersion(5, 1, 2600, 0, u"");
    EXPECT_EQ(QvGetMouseScrollLines(TRUE), 3u) << "an unknown platform gives 3";
    qvtest::SetVersion(5, 1, 2600, VER_PLATFORM_WIN32_NT, u"");
    EXPECT_EQ(QvGetMouseScrollLines(TRUE), 9u);
}
