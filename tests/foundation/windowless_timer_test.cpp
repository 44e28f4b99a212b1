#include "foundation/windowless_timer.h"

#include <gtest/gtest.h>

#include <functional>

#include "qvtest/clock.h"
#include "support/platform_test.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/timers.h"

namespace {

class Ticker : public QV_CWindowlessTimer {
public:
    void OnTimer() override {
        ++ticks;
        if (onTick) onTick(*this);
    }
    int ticks = 0;
    std::function<void(Ticker&)> onTick;

    using QV_CWindowlessTimer::TimerProc;
};

class WindowlessTimerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(0);
    }
    // Moves the clock and lets the thread's loop dispatch what became due.
    void Run(DWORD ms) {
        qvtest::AdvanceClock(ms);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
};

TEST_F(WindowlessTimerTest, TicksReachTheObjectUntilStopped) {
    Ticker t;
    EXPECT_FALSE(t.IsTimerActive());
    ASSERT_TRUE(t.StartTimer(100));
    EXPECT_TRUE(t.IsTimerActive());
    Run(99);
    EXPECT_EQ(t.ticks, 0);
    Run(1);
    EXPECT_EQ(t.ticks, 1);
    Run(100);
    EXPECT_EQ(t.ticks, 2);
    t.KillTimer();
    EXPECT_FALSE(t.IsTimerActive());
    EXPECT_TRUE(QV_CWindowlessTimer::m_these.IsEmpty());
    t.KillTimer();  // nothing to stop
    Run(500);
    EXPECT_EQ(t.ticks, 2);
}

TEST_F(WindowlessTimerTest, RestartReplacesTheFirstTimer) {
    Ticker t;
    ASSERT_TRUE(t.StartTimer(100));
    Run(50);
    ASSERT_TRUE(t.StartTimer(30));
    EXPECT_EQ(QV_CWindowlessTimer::m_these.GetCount(), 1);
    Run(50);  // the first would be due now; only the second's tick comes
    EXPECT_EQ(t.ticks, 1);
    Run(30);
    EXPECT_EQ(t.ticks, 2);
}

TEST_F(WindowlessTimerTest, TwoObjectsRunApart) {
    Ticker a, b;
    ASSERT_TRUE(a.StartTimer(10));
    ASSERT_TRUE(b.StartTimer(25));
    Run(50);
    EXPECT_EQ(a.ticks, 1);  // at most one tick waits per timer
    EXPECT_EQ(b.ticks, 1);
    a.KillTimer();
    Run(25);
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 2);
}

TEST_F(WindowlessTimerTest, AStopInsideOnTimerEndsTheTicks) {
    Ticker t;
    t.onTick = [](Ticker& self) { self.KillTimer(); };
    ASSERT_TRUE(t.StartTimer(10));
    Run(10);
    Run(10);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(t.IsTimerActive());
    EXPECT_TRUE(QV_CWindowlessTimer::m_these.IsEmpty());
}

TEST_F(WindowlessTimerTest, ATickForAnUnknownIdStopsThatTimer) {
    static int strayTicks;
    strayTicks = 0;
    UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++strayTicks; });
    ASSERT_NE(id, 0u);
    Ticker::TimerProc(nullptr, WM_TIMER, id, 0);
    Run(20);
    EXPECT_EQ(strayTicks, 0);
}

TEST_F(WindowlessTimerTest, CopiesStartIdleAndAssignmentStopsTheTarget) {
    Ticker running;
    ASSERT_TRUE(running.StartTimer(10));
    Ticker copy(running);
    EXPECT_FALSE(copy.IsTimerActive());
    copy.KillTimer();  // must not stop the original's timer
    Ticker other;
    ASSERT_TRUE(other.StartTimer(10));
    other = running;
    EXPECT_FALSE(other.IsTimerActive());
    Run(10);
    EXPECT_EQ(running.ticks, 1);
    EXPECT_EQ(other.ticks, 0);
    EXPECT_EQ(QV_CWindowlessTimer::m_these.GetCount(), 1);
    {
        Ticker gone;
        gone.StartTimer(10);
    }
    EXPECT_EQ(QV_CWindowlessTimer::m_these.GetCount(), 1);  // the destructor stopped it
}

}  // namespace
