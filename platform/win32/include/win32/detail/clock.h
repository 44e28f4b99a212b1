// The platform clock: the one source of elapsed time for ticks, timers, message waits and
// Sleep. By default it is the real monotonic clock; a test installs a manual clock that only
// moves when advanced.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>

namespace win32::detail {

// A due time that never comes.
inline constexpr std::uint64_t kNoDueTime = std::numeric_limits<std::uint64_t>::max();

// Milliseconds on the platform clock (since system start for the real clock).
std::uint64_t NowMs();
bool IsManual();

// Switches to a manual clock reading startMs. Every waiting ClockCondition wakes to
// re-examine its due time.
void InstallManualClock(std::uint64_t startMs);
// Moves the manual clock forward, wakes every ClockCondition and then calls the listeners.
// Does nothing while the real clock is in use.
void AdvanceManualClock(std::uint64_t ms);
// Back to the real clock (also what a platform reset does); clears the step per reading.
void UseRealClock();
// Makes the manual clock move by ms at every reading of the tick count (GetTickCount,
// GetTickCount64), so that a loop spinning on the tick count ends under test; 0 stops it.
void SetManualClockStep(std::uint64_t ms);
// The tick count as the program reads it: steps the manual clock first when a step is set.
std::uint64_t ReadTickClock();

// A mutex and condition variable whose waits also end when their due time passes on the
// platform clock. With the manual clock a wait wakes whenever the clock is advanced (or the
// clock is switched), so a waiting thread sees its due time arrive deterministically.
//
// The clock locks the mutex of every live condition when it moves: do not create or destroy
// a ClockCondition while holding the mutex of another one.
class ClockCondition {
public:
    ClockCondition();
    ~ClockCondition();
    ClockCondition(const ClockCondition&) = delete;
    ClockCondition& operator=(const ClockCondition&) = delete;

    std::mutex& Mutex() { return mutex_; }
    void NotifyAll() { cv_.notify_all(); }
    void NotifyOne() { cv_.notify_one(); }

    // Blocks once, with lock holding Mutex(), until notified, woken by the clock or the due
    // time passes (spurious wake-ups are possible). Returns whether the due time has passed.
    bool WaitOnce(std::unique_lock<std::mutex>& lock, std::uint64_t dueMs);

    // Waits until ready() holds or the due time passes; returns ready().
    template <typename Predicate>
    bool WaitUntil(std::unique_lock<std::mutex>& lock, std::uint64_t dueMs, Predicate ready) {
        while (!ready()) {
            if (NowMs() >= dueMs) return ready();
            WaitOnce(lock, dueMs);
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
};

// Wakes every waiting ClockCondition (the clock does this whenever it moves or switches).
void WakeClockConditions();

// Listeners are called, in registration order, after each advance of the manual clock with
// the new time. No clock lock is held during the calls. Once RemoveClockListener returns the
// listener is not called again (a listener may remove itself).
using ClockListener = std::function<void(std::uint64_t nowMs)>;
using ClockListenerId = std::uint64_t;
ClockListenerId AddClockListener(ClockListener listener);
void RemoveClockListener(ClockListenerId id);

}  // namespace win32::detail
