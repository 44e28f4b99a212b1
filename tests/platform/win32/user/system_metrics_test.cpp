// GetSystemMetrics, SystemParametersInfoW and the double-click time.
#include <cstddef>

#include "qvtest/screen.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/user.h"

namespace {

using SystemMetricsTest = PlatformTest;

// Metrics and parameters are read at their defaults, changed through the test controls or the API
// itself, and read again. Many values hang together: a new caption height or screen size has to
// show in the work area, the desktop window and the metrics derived from them. ResetPlatform
// brings the defaults back in the middle of a test, which shows that no override outlives it.
// Failing calls are checked together with the error code they leave.
TEST_F(SystemMetricsTest, ClassicDefaults) {
    struct Case {
        int index;
        int value;
    };
    // Some values follow from others: the full-screen height is the work area's 994 less the
    // caption's 19, which gives 975, and the maximized size is 1280 by 994 plus a sizing frame of
    // 4 on both sides, which gives 1288 by 1002. Unknown indices, negative or large, give 0.
    const Case cases[] = {
        {SM_CXSCREEN, 1280},     {SM_CYSCREEN, 1024},       {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},
        {SM_CYCAPTION, 19},      {SM_CXBORDER, 1},          {SM_CXEDGE, 2},         {SM_CXFIXEDFRAME, 3},
        {SM_CXSIZEFRAME, 4},     {SM_CXICON, 32},           {SM_CXSMICON, 16},      {SM_CXCURSOR, 32},
        {SM_CYMENU, 19},         {SM_CXDOUBLECLK, 4},       {SM_CXDRAG, 4},         {SM_CMONITORS, 1},
        {SM_XVIRTUALSCREEN, 0},  {SM_CXVIRTUALSCREEN, 1280}, {SM_CYVIRTUALSCREEN, 1024},
        {SM_SWAPBUTTON, 0},      {SM_MOUSEWHEELPRESENT, 1}, {SM_CXMINTRACK, 112},   {SM_CXMAXTRACK, 1292},
        {SM_CXFULLSCREEN, 1280}, {SM_CYFULLSCREEN, 994 - 19}, {SM_CXMAXIMIZED, 1288}, {SM_CYMAXIMIZED, 1002},
        {-5, 0},                 {12345, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST_F(SystemMetricsTest, OverridesWinAndCarryIntoDerivedMetrics) {
    qvtest::SetSystemMetric(SM_CYCAPTION, 30);
    qvtest::SetSystemMetric(SM_CXSCREEN, 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 30);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    // This metric was not overridden itself; it is worked out from the new caption height, 994 -
    // 30 = 964.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 994 - 30);
    qvtest::ResetPlatform();
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
}

TEST_F(SystemMetricsTest, ScreenSizeMovesTheScreenTheWorkAreaAndTheDesktop) {
    // Unlike overriding the single metric SM_CXSCREEN, this moves everything that depends on the
    // screen.
    qvtest::SetScreenSize(1024, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The strip of 30 at the bottom keeps its height whatever the screen size, so the work area
    // ends at 738.
    EXPECT_EQ(work.bottom, 768 - 30);
    EXPECT_EQ(work.right, 1024);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 1024);
    EXPECT_EQ(desktop.bottom, 768);
}

TEST_F(SystemMetricsTest, WheelScrollLines) {
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
    // Setting takes the value in the second argument and no pointer, whereas reading writes
    // through the pointer.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 7, nullptr, SPIF_SENDCHANGE));
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    EXPECT_EQ(lines, 7u);
    // WHEEL_PAGESCROLL is the largest UINT and means a page per notch; it has to come back
    // unchanged and not be cut to a line count.
    qvtest::SetWheelScrollLines(WHEEL_PAGESCROLL);
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    EXPECT_EQ(lines, WHEEL_PAGESCROLL);
    qvtest::ResetPlatform();
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    EXPECT_EQ(lines, 3u);
}

TEST_F(SystemMetricsTest, OtherParametersAndFailures) {
    // The starting values of all three variables differ from the expected ones, so a call that
    // reports success without writing anything is noticed.
    int delay = -1;
    DWORD speed = 0;
    BOOL flag = TRUE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0));
    EXPECT_EQ(delay, 1);
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0));
    EXPECT_EQ(speed, 31u);
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &flag, 0));
    EXPECT_EQ(flag, FALSE);

    SetLastError(0);
    // An unknown action and a missing buffer fail with different codes, so both calls are followed
    // by their own check.
    EXPECT_FALSE(SystemParametersInfoW(0x7777, 0, &flag, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_SPI_VALUE));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    EXPECT_EQ(GetDoubleClickTime(), 500u);
    EXPECT_TRUE(SetDoubleClickTime(300));
    EXPECT_EQ(GetDoubleClickTime(), 300u);
    SetDoubleClickTime(0);  // back to the default
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

}  // namespace

namespace {

// Both record sizes are filled up to the size given; the caption font is the classic bold one.
TEST_F(SystemMetricsTest, NonClientMetricsFillTheRecordUpToItsSize) {
    const UINT full = sizeof(NONCLIENTMETRICSW);
    // The offset of iPaddedBorderWidth is the size of the record without that field, so both sizes
    // accepted here come from one declaration.
    const UINT older = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    EXPECT_EQ(older, 500u);  // the record of the older systems
    for (UINT size : {full, older}) {
        NONCLIENTMETRICSW m{};
        m.cbSize = size;
        // A marker for what lies past the given size: the full record overwrites it with 0, while
        // with the older size it must still be 77, or the call wrote beyond the record.
        m.iPaddedBorderWidth = 77;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, size, &m, 0)) << size;
        EXPECT_EQ(m.cbSize, size);
        EXPECT_EQ(m.lfCaptionFont.lfWeight, FW_BOLD);
        EXPECT_EQ(m.lfMessageFont.lfWeight, FW_NORMAL);
        EXPECT_EQ(m.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
        // The caption height in the record matches SM_CYSIZE, not SM_CYCAPTION.
        EXPECT_EQ(m.iCaptionHeight, GetSystemMetrics(SM_CYSIZE));
        EXPECT_EQ(m.iPaddedBorderWidth, size == full ? 0 : 77);
    }
    NONCLIENTMETRICSW wrong{};
    // 12 is neither of the two accepted sizes. The last call has a good size but no record, and
    // fails as well.
    wrong.cbSize = 12;
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 12, &wrong, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, full, nullptr, 0));
}

}  // namespace
