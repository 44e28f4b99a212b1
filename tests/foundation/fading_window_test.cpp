// The fading window over the manual clock: opacities, periods, stop-fading messages and the
// fade timer's life.
#include "foundation/fading_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/user.h"

namespace {

class CFadingWnd : public CWnd, public AF_BFadingWindow {
public:
    int Alpha() const { return m_nAlpha; }
    UINT_PTR TimerId() const { return m_nTimerID; }
    void SetMinimum(int alpha) { m_nMinimumAlpha = alpha; }
};

class Observer : public QV_CMessageFilter {
public:
    ~Observer() = default;
};

class FadingWindowTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(1000);
        qvtest::MovePointer(900, 900);
        qvtest::PumpUntilIdle();
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"fade", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                                 nullptr));
        hwnd = wnd.GetSafeHwnd();
    }
    void TearDown() override {
        wnd.EnableFading(hwnd, false, 255);
        wnd.DestroyWindow();
        PlatformTest::TearDown();
    }
    BYTE ScreenAlpha() const {
        BYTE a = 0;
        EXPECT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &a, nullptr));
        return a;
    }
    // Lets `ms` pass and runs the queue.
    void Wait(std::uint64_t ms) {
        qvtest::AdvanceClock(ms);
        qvtest::PumpUntilIdle();
    }
    void Touch() { SendMessageW(hwnd, WM_NULL, 0, 0); }

    CFadingWnd wnd;
    HWND hwnd = nullptr;
};

TEST_F(FadingWindowTest, FadesFromOpaqueInStepsOf20DownToTheMinimum) {
    wnd.EnableFading(hwnd, true, 255);
    EXPECT_EQ(ScreenAlpha(), 255);
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    Touch();  // the pointer is outside: the fade timer starts, 3000 ms
    ASSERT_NE(wnd.TimerId(), 0u);
    Wait(2999);
    EXPECT_EQ(ScreenAlpha(), 255);
    Wait(1);
    EXPECT_EQ(ScreenAlpha(), 235);
    std::vector<int> steps;
    for (int i = 0; i < 6; ++i) {
        Wait(200);
        steps.push_back(ScreenAlpha());
    }
    EXPECT_EQ(steps, (std::vector<int>{215, 195, 175, 155, 135, 135}));
    Wait(1000);
    EXPECT_EQ(ScreenAlpha(), 135);
    EXPECT_NE(wnd.TimerId(), 0u);  // it ticks on until a stop-fading message
}

TEST_F(FadingWindowTest, StartingBelowOpaqueThenAStopFadingMessage) {
    wnd.EnableFading(hwnd, true, 200);
    EXPECT_EQ(ScreenAlpha(), 200);
    Touch();
    Wait(3000);
    EXPECT_EQ(ScreenAlpha(), 180);
    Wait(200);
    Wait(200);
    EXPECT_EQ(ScreenAlpha(), 140);
    Wait(200);
    EXPECT_EQ(ScreenAlpha(), 140);

    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x"));  // not a stop-fading message
    EXPECT_EQ(ScreenAlpha(), 140);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(ScreenAlpha(), 255);
    EXPECT_EQ(wnd.TimerId(), 0u);

    // The opacity no longer equals the start: the period stays 3000 ms.
    Touch();
    std::vector<int> slow;
    for (int i = 0; i < 7; ++i) {
        Wait(3000);
        slow.push_back(ScreenAlpha());
    }
    EXPECT_EQ(slow, (std::vector<int>{235, 215, 195, 175, 155, 135, 135}));
}

TEST_F(FadingWindowTest, StopFadingMessagesAreTheTablesOnes) {
    struct Probe : CFadingWnd {
        using AF_BFadingWindow::IsMessageAStopFadingMessage;
    };
    Probe p;
    for (UINT m :
         {WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_WINDOWPOSCHANGING, WM_KEYDOWN, 0x0108u, WM_COMMAND, WM_MOUSEMOVE, 0x0209u})
        EXPECT_TRUE(p.IsMessageAStopFadingMessage(m)) << m;
    for (UINT m : {WM_SETTEXT, WM_PAINT, WM_TIMER, 0x0109u, 0x020Au, WM_NULL})
        EXPECT_FALSE(p.IsMessageAStopFadingMessage(m)) << m;
}

TEST_F(FadingWindowTest, NoFadeWhileTheCursorIsInsideOrInputWaits) {
    wnd.EnableFading(hwnd, true, 255);
    PostMessageW(hwnd, WM_KEYDOWN, 'A', 0);
    Touch();
    EXPECT_EQ(wnd.TimerId(), 0u);
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(150, 150);
    Touch();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(wnd.TimerId(), 0u);
    Wait(5000);
    EXPECT_EQ(ScreenAlpha(), 255);
}

TEST_F(FadingWindowTest, DisablingStopsTheTimerAndMakesTheWindowOpaque) {
    wnd.EnableFading(hwnd, true, 255);
    Touch();
    ASSERT_NE(wnd.TimerId(), 0u);
    wnd.EnableFading(hwnd, false, 0);
    EXPECT_FALSE(wnd.IsHooked());
    EXPECT_EQ(wnd.TimerId(), 0u);
    EXPECT_FALSE(KillTimer(hwnd, AF_BFadingWindow::kFadeTimerId));  // no timer left behind
    EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);

    wnd.EnableFading(hwnd, true, 255);
    Touch();
    wnd.StopListening();
    EXPECT_FALSE(KillTimer(hwnd, AF_BFadingWindow::kFadeTimerId));
}

TEST_F(FadingWindowTest, TicksSkipOtherFiltersAndNeverGoBelowZero) {
    Observer other;
    wnd.SetMinimum(-100);
    wnd.EnableFading(hwnd, true, 30);
    other.ListenTo(hwnd);  // a plain filter in the same chain
    Touch();
    Wait(3000);
    EXPECT_EQ(wnd.Alpha(), 10);
    Wait(200);
    EXPECT_EQ(wnd.Alpha(), 0);
    Wait(200);
    EXPECT_EQ(wnd.Alpha(), 0);
    EXPECT_EQ(ScreenAlpha(), 0);
    other.StopListening();
}

TEST_F(FadingWindowTest, ShownAtItsOpacityOverWhatLiesBeneath) {
    wnd.EnableFading(hwnd, true, 0);
    qvtest::PumpUntilIdle();
    COLORREF desktop = qvtest::CaptureScreen().At(150, 150);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 100);
    wnd.FadeWindow(255);
    qvtest::PumpUntilIdle();
    COLORREF opaque = qvtest::CaptureScreen().At(150, 150);
    EXPECT_NE(opaque, desktop);
}

}  // namespace
