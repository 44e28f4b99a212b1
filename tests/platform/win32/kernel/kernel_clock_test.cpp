#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

#include "qvtest/clock.h"
#include "support/platform_test.h"
#include "win32/detail/clock.h"
#include "win32/kernel_time.h"

using win32::detail::ClockCondition;

namespace {

class ClockTest : public PlatformTest {};

// Bounds a wait for another thread in real time, so a fault fails the test instead of hanging it.
constexpr auto kGiveUp = std::chrono::seconds(10);

}  // namespace

TEST_F(ClockTest, ManualClockDrivesEveryTimeSource) {
    EXPECT_FALSE(win32::detail::IsManual());
    qvtest::InstallManualClock(1000);
    EXPECT_TRUE(win32::detail::IsManual());
    EXPECT_EQ(GetTickCount(), 1000u);
    qvtest::AdvanceClock(250);
    EXPECT_EQ(GetTickCount(), 1250u);
    EXPECT_EQ(GetTickCount64(), 1250u);
    EXPECT_EQ(win32::detail::NowMs(), 1250u);

    LARGE_INTEGER frequency{}, counter{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_TRUE(QueryPerformanceCounter(&counter));
    EXPECT_EQ(counter.QuadPart, 1250 * frequency.QuadPart / 1000);

    qvtest::UseRealClock();
    EXPECT_FALSE(win32::detail::IsManual());
    qvtest::AdvanceClock(1000);  // ignored by the real clock
    EXPECT_FALSE(win32::detail::IsManual());
}

TEST_F(ClockTest, TickCountWrapsAfterTwoToThe32Milliseconds) {
    qvtest::InstallManualClock(0xFFFFFFFFull - 9);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF6u);
    qvtest::AdvanceClock(20);
    EXPECT_EQ(GetTickCount(), 10u);
    EXPECT_EQ(GetTickCount64(), 0x10000000Aull);
    // Elapsed time computed in DWORD arithmetic survives the wrap, as callers rely on.
    EXPECT_EQ(GetTickCount() - 0xFFFFFFF6u, 20u);
}

TEST_F(ClockTest, SleepAdvancesTheManualClockAndNotifiesListeners) {
    qvtest::InstallManualClock(500);
    std::vector<std::uint64_t> seen;
    auto id = win32::detail::AddClockListener([&seen](std::uint64_t now) { seen.push_back(now); });
    Sleep(1500);
    EXPECT_EQ(GetTickCount(), 2000u);
    qvtest::AdvanceClock(5);
    win32::detail::RemoveClockListener(id);
    qvtest::AdvanceClock(5);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{2000, 2005}));
}

TEST_F(ClockTest, ResetReturnsToTheRealClock) {
    qvtest::InstallManualClock(42);
    qvtest::ResetPlatform();
    EXPECT_FALSE(win32::detail::IsManual());
    EXPECT_NE(GetTickCount64(), 42u);
}

TEST_F(ClockTest, WaitReturnsOnlyWhenTheManualClockPassesItsDueTime) {
    qvtest::InstallManualClock(0);
    ClockCondition condition;
    bool waiting = false;
    std::atomic<int> wakeUps{0};
    std::atomic<bool> stop{false};
    auto waiter = std::async(std::launch::async, [&] {
        std::unique_lock lock(condition.Mutex());
        waiting = true;
        bool ready = condition.WaitUntil(lock, 500, [&] {
            ++wakeUps;
            return stop.load();
        });
        return std::make_pair(ready, win32::detail::NowMs());
    });
    // Once the flag is visible under the mutex, the waiter is inside its wait.
    for (;;) {
        std::lock_guard lock(condition.Mutex());
        if (waiting) break;
    }
    qvtest::AdvanceClock(499);
    // The early advance woke the waiter, which found itself not yet due and waited again.
    for (auto start = std::chrono::steady_clock::now(); wakeUps < 2 && std::chrono::steady_clock::now() - start < kGiveUp;)
        std::this_thread::yield();
    EXPECT_GE(wakeUps.load(), 2);
    {
        std::lock_guard lock(condition.Mutex());  // the waiter is back in its wait
    }
    qvtest::AdvanceClock(1);
    if (waiter.wait_for(kGiveUp) != std::future_status::ready) {
        stop = true;
        condition.NotifyAll();
        FAIL() << "the advance past the due time did not end the wait";
    }
    auto [ready, now] = waiter.get();
    EXPECT_FALSE(ready);
    EXPECT_EQ(now, 500u);
}

TEST_F(ClockTest, NotifiedWaitReturnsBeforeItsDueTime) {
    qvtest::InstallManualClock(0);
    ClockCondition condition;
    bool posted = false;
    auto waiter = std::async(std::launch::async, [&] {
        std::unique_lock lock(condition.Mutex());
        return condition.WaitUntil(lock, win32::detail::kNoDueTime, [&] { return posted; });
    });
    {
        std::lock_guard lock(condition.Mutex());
        posted = true;
    }
    condition.NotifyAll();
    ASSERT_EQ(waiter.wait_for(kGiveUp), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
    EXPECT_EQ(GetTickCount(), 0u);
}

TEST_F(ClockTest, WallTimeIsConsistentAcrossItsForms) {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    SYSTEMTIME st{};
    GetSystemTime(&st);
    ULONGLONG units = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // 100 ns units since 1601: a year after 2000 means more than 400 years' worth.
    EXPECT_GT(units / 10'000'000 / 86400 / 366, 399u);
    EXPECT_GE(st.wYear, 2020);
    EXPECT_GE(st.wMonth, 1);
    EXPECT_LE(st.wMonth, 12);
    EXPECT_LE(st.wDayOfWeek, 6);
}

// A loop that spins on the tick count ends under the manual clock when it steps at each
// reading; other readers of the clock (timers, waits) see the steps too, and a reset stops them.
TEST_F(ClockTest, ManualClockCanStepAtEachReading) {
    qvtest::InstallManualClock(0xFFFFFFF0ull);
    qvtest::SetClockStepPerReading(10);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFAu);
    EXPECT_EQ(GetTickCount(), 4u);  // the 32-bit count wraps
    EXPECT_EQ(GetTickCount64(), 0x100000000ull + 14);
    EXPECT_EQ(win32::detail::NowMs(), 0x100000000ull + 14);  // the platform's own reading does not step

    qvtest::SetClockStepPerReading(0);
    EXPECT_EQ(GetTickCount64(), GetTickCount64());
    qvtest::SetClockStepPerReading(5);
    qvtest::UseRealClock();
    qvtest::InstallManualClock(100);
    EXPECT_EQ(GetTickCount(), 100u);  // switching clocks clears the step
}
