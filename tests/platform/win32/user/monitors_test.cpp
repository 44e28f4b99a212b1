// Monitors: lookup by point, rectangle and window for each default flag, monitor
// information, enumeration, and the metrics that follow the monitors.
#include <vector>

#include "qvtest/screen.h"
#include "support/platform_test.h"
#include "win32/user.h"

namespace {

// Two monitors are installed, a primary one of 1280 by 1024 and one of 1024 by 768 on its left at
// negative x, and lookups, monitor information, metrics and enumeration are checked against them.
// SetUp installs them before it looks up their handles, because a new set of monitors makes older
// handles stale. The tests then compare results with these two handles. Enumeration reports
// through a Seen that is passed behind the LPARAM and can end the walk early.
constexpr RECT kPrimary{0, 0, 1280, 1024};
// The work areas lose a different height at the bottom, 1024 - 994 = 30 here and 768 - 740 = 28 on
// the left, so mixing up the two monitors shows.
constexpr RECT kPrimaryWork{0, 0, 1280, 994};
constexpr RECT kLeft{-1024, 0, 0, 768};  // a second monitor to the left
constexpr RECT kLeftWork{-1024, 0, 0, 740};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class MonitorTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::SetMonitors({{kPrimary, kPrimaryWork, true}, {kLeft, kLeftWork, false}});
        // Looked up without a fallback: were a monitor not installed where expected, the handle
        // would be null instead of quietly naming the other one.
        primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL);
        // x = -1 is the last column of the left monitor, directly beside the primary one's column
        // 0.
        left = MonitorFromPoint(POINT{-1, 0}, MONITOR_DEFAULTTONULL);
    }
    HMONITOR primary = nullptr;
    HMONITOR left = nullptr;
};

TEST_F(MonitorTest, PointsForEachDefault) {
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(primary, left);
    enum Which { None, Primary, Left };
    // A point with the monitor expected for each of the three default flags; None stands for a
    // null handle.
    struct Case {
        POINT pt;
        Which toNull, toPrimary, toNearest;
    };
    const Case cases[] = {
        {{1279, 1023}, Primary, Primary, Primary},
        {{1280, 10}, None, Primary, Primary},  // the right edge is outside
        {{-1024, 767}, Left, Left, Left},
        {{-500, 900}, None, Primary, Left},     // 133 below the left monitor, 500 from the primary
        {{-100, 2000}, None, Primary, Primary}, // 977 below the primary, 1233 below the left one
        {{-3000, 0}, None, Primary, Left},
    };
    auto handle = [&](Which w) { return w == Primary ? primary : w == Left ? left : nullptr; };
    for (const Case& c : cases) {
        EXPECT_EQ(MonitorFromPoint(c.pt, MONITOR_DEFAULTTONULL), handle(c.toNull)) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(MonitorFromPoint(c.pt, MONITOR_DEFAULTTOPRIMARY), handle(c.toPrimary)) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(MonitorFromPoint(c.pt, MONITOR_DEFAULTTONEAREST), handle(c.toNearest)) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(MonitorTest, RectanglesGoToTheLargestIntersectionOrByTheDefault) {
    // Over the same height of 100, this one has 300 columns on the left monitor and 100 on the
    // primary; the next has 100 and 300. The default flag plays no part as long as there is an
    // intersection.
    RECT mostlyLeft{-300, 100, 100, 200};
    RECT mostlyPrimary{-100, 100, 300, 200};
    // Its top, 800, is below the left monitor's bottom edge, 768, and its right edge, -800, is
    // left of the primary, so it touches neither and the flag decides.
    RECT offBelowLeft{-900, 800, -800, 850};
    for (DWORD flags : {MONITOR_DEFAULTTONULL, MONITOR_DEFAULTTOPRIMARY, MONITOR_DEFAULTTONEAREST}) {
        EXPECT_EQ(MonitorFromRect(&mostlyLeft, flags), left);
        EXPECT_EQ(MonitorFromRect(&mostlyPrimary, flags), primary);
    }
    EXPECT_EQ(MonitorFromRect(&offBelowLeft, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromRect(&offBelowLeft, MONITOR_DEFAULTTOPRIMARY), primary);
    EXPECT_EQ(MonitorFromRect(&offBelowLeft, MONITOR_DEFAULTTONEAREST), left);
    // No width, so no area to intersect, but the monitor that holds its corner (-10, 10) is still
    // found.
    RECT empty{-10, 10, -10, 10};
    EXPECT_EQ(MonitorFromRect(&empty, MONITOR_DEFAULTTONULL), left);
}

TEST_F(MonitorTest, WindowsAreFoundByTheirRectangle) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"MonitorProbe";
    ASSERT_NE(RegisterClassW(&wc), 0);
    // Spans x from -600 to -400, wholly on the left monitor.
    HWND h = CreateWindowExW(0, u"MonitorProbe", u"", WS_POPUP, -600, 100, 200, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(MonitorFromWindow(h, MONITOR_DEFAULTTONULL), left);
    EXPECT_EQ(MonitorFromWindow(GetDesktopWindow(), MONITOR_DEFAULTTONULL), primary);
}

TEST_F(MonitorTest, MonitorInfoBySize) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(left, &info));
    EXPECT_TRUE(Same(info.rcMonitor, kLeft));
    EXPECT_TRUE(Same(info.rcWork, kLeftWork));
    EXPECT_EQ(info.dwFlags, 0u);

    MONITORINFOEXW ex{};
    // cbSize tells the call which record it gets; the device name is part of the larger one only,
    // so its full size has to be given.
    ex.cbSize = sizeof(ex);
    ASSERT_TRUE(GetMonitorInfoW(primary, &ex));
    EXPECT_EQ(ex.dwFlags, MONITORINFOF_PRIMARY);
    EXPECT_EQ(std::u16string(ex.szDevice), u"\\\\.\\DISPLAY1");
    ASSERT_TRUE(GetMonitorInfoW(left, &ex));
    EXPECT_EQ(std::u16string(ex.szDevice), u"\\\\.\\DISPLAY2");

    // Four bytes too many fit neither record, and the call refuses the size.
    info.cbSize = sizeof(info) + 4;
    SetLastError(0);
    EXPECT_FALSE(GetMonitorInfoW(primary, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The right size is put back so that the null handle is the only cause of the next failure.
    info.cbSize = sizeof(info);
    EXPECT_FALSE(GetMonitorInfoW(nullptr, &info));

    // New monitors, new handles: the old ones are stale.
    qvtest::SetScreenSize(800, 600);
    EXPECT_FALSE(GetMonitorInfoW(left, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MONITOR_HANDLE));
}

TEST_F(MonitorTest, VirtualScreenMetricsFollowTheMonitors) {
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1024);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
    // The widths add up, 1024 + 1280 = 2304. Both monitors start at y = 0, so the height is that
    // of the taller one, 1024.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2304);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);  // the primary monitor
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(Same(work, kPrimaryWork));
}

struct Seen {
    std::vector<HMONITOR> monitors;
    std::vector<RECT> rects;
    // Well above the two monitors installed, so a walk runs to its end unless a test lowers it.
    size_t stopAfter = 100;
};

BOOL Collect(HMONITOR m, HDC dc, LPRECT r, LPARAM data) {
    auto* seen = reinterpret_cast<Seen*>(data);
    // The enumerations here pass no device context, so the callback must get none either.
    EXPECT_EQ(dc, nullptr);
    seen->monitors.push_back(m);
    // The rectangle is copied, so it can be compared after the enumeration has returned.
    seen->rects.push_back(*r);
    return seen->monitors.size() < seen->stopAfter;
}

TEST_F(MonitorTest, EnumerationWithANullDeviceContext) {
    Seen all;
    EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&all)));
    // The primary monitor comes first, in the order SetMonitors was given.
    EXPECT_EQ(all.monitors, (std::vector<HMONITOR>{primary, left}));
    EXPECT_TRUE(Same(all.rects[1], kLeft));

    Seen clipped;
    // Covers only x from -50 to -10, so the primary monitor, which starts at 0, is left out.
    RECT clip{-50, 0, -10, 10};
    EnumDisplayMonitors(nullptr, &clip, &Collect, reinterpret_cast<LPARAM>(&clipped));
    EXPECT_EQ(clipped.monitors, (std::vector<HMONITOR>{left}));

    Seen first;
    first.stopAfter = 1;
    EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(first.monitors.size(), 1u);
}

}  // namespace
