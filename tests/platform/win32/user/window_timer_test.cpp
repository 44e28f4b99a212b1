// Window and thread timers on the manual clock.
#include <thread>

#include "qvtest/clock.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

std::vector<std::pair<UINT_PTR, DWORD>> g_calls;
void Callback(HWND, UINT msg, UINT_PTR id, DWORD time) {
    if (msg == WM_TIMER) g_calls.emplace_back(id, time);
}

class TimerTest : public WindowTest {
protected:
    HWND win = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        qvtest::InstallManualClock(5000);
        win = Create(WS_POPUP, 0, 0, 10, 10);
        g_calls.clear();
    }
    std::vector<MSG> Timers() {
        std::vector<MSG> out;
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            out.push_back(m);
            DispatchMessageW(&m);
        }
        return out;
    }
};

TEST_F(TimerTest, WindowTimerFiresWhenDueAndIsCoalesced) {
    EXPECT_EQ(SetTimer(win, 7, 100, nullptr), 7u);
    qvtest::AdvanceClock(99);
    EXPECT_TRUE(Timers().empty());
    qvtest::AdvanceClock(350);  // three intervals pass, one message waits
    std::vector<MSG> got = Timers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, win);
    EXPECT_EQ(got[0].wParam, 7u);
    EXPECT_EQ(got[0].lParam, 0);
    qvtest::AdvanceClock(100);
    EXPECT_EQ(Timers().size(), 1u);
    EXPECT_TRUE(KillTimer(win, 7));
    qvtest::AdvanceClock(500);
    EXPECT_TRUE(Timers().empty());
    EXPECT_FALSE(KillTimer(win, 7));
}

TEST_F(TimerTest, ReplacingAnIdRestartsItAndTheMinimumApplies) {
    SetTimer(win, 1, 100, nullptr);
    qvtest::AdvanceClock(90);
    SetTimer(win, 1, 100, nullptr);
    qvtest::AdvanceClock(90);
    EXPECT_TRUE(Timers().empty());
    qvtest::AdvanceClock(10);
    EXPECT_EQ(Timers().size(), 1u);
    SetTimer(win, 2, 1, nullptr);  // raised to USER_TIMER_MINIMUM
    KillTimer(win, 1);
    qvtest::AdvanceClock(USER_TIMER_MINIMUM - 1);
    EXPECT_TRUE(Timers().empty());
    qvtest::AdvanceClock(1);
    EXPECT_EQ(Timers().size(), 1u);
}

TEST_F(TimerTest, ThreadTimersGetSystemIdsAndCallbacksAreCalledOnDispatch) {
    UINT_PTR a = SetTimer(nullptr, 0, 50, &Callback);
    UINT_PTR b = SetTimer(nullptr, 12345, 50, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    qvtest::AdvanceClock(50);
    std::vector<MSG> got = Timers();
    ASSERT_EQ(got.size(), 2u);
    for (const MSG& m : got) EXPECT_EQ(m.hwnd, nullptr);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].first, a);
    EXPECT_EQ(g_calls[0].second, 5050u);
    // A forged WM_TIMER naming a callback no timer has is not called.
    MSG forged{nullptr, WM_TIMER, 99, reinterpret_cast<LPARAM>(&Callback), 0, {0, 0}};
    DispatchMessageW(&forged);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(TimerTest, TimersComeLastAndDieWithTheirWindow) {
    SetTimer(win, 3, 10, nullptr);
    qvtest::AdvanceClock(10);
    PostMessageW(win, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    DestroyWindow(win);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(SetTimer(win, 1, 10, nullptr), 0u);
}

TEST_F(TimerTest, GetMessageWaitsForTheNextTimer) {
    SetTimer(win, 4, 200, nullptr);
    std::thread clock([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        qvtest::AdvanceClock(200);
    });
    MSG m;
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.time, 5200u);
    EXPECT_EQ(GetMessageTime(), 5200);
    clock.join();
}

}  // namespace
