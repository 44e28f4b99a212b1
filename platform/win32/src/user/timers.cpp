// SetTimer and KillTimer, and the WM_TIMER messages the queues generate from them.
#include "win32/timers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "win32/detail/clock.h"
#include "win32/detail/message_queue.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/timers.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/process_thread.h"

namespace win32::detail {
namespace {

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    DWORD threadId;
    UINT interval;
    std::uint64_t due;
    TIMERPROC proc;
    std::uint64_t order;  // when it was made: timers due at the same time fire in that order
};

// Ids the system gives thread timers; window timer ids are the caller's.
constexpr UINT_PTR kFirstThreadTimerId = 0x7FF0;

// A timer is named by its window and id; a thread timer (no window) also by its thread.
using TimerKey = std::tuple<HWND, UINT_PTR, DWORD>;
TimerKey KeyOf(HWND hwnd, UINT_PTR id, DWORD thread) { return TimerKey{hwnd, id, hwnd ? 0 : thread}; }

// Each thread's timers by due time, then by age.
using DueKey = std::tuple<std::uint64_t, std::uint64_t, TimerKey>;

struct TimerTable {
    std::mutex mutex;
    std::map<TimerKey, Timer> timers;
    std::unordered_map<DWORD, std::set<DueKey>> due;
    UINT_PTR nextThreadId = kFirstThreadTimerId;
    std::uint64_t nextOrder = 0;

    void Schedule(const Timer& t) { due[t.threadId].emplace(t.due, t.order, KeyOf(t.hwnd, t.id, t.threadId)); }
    void Unschedule(const Timer& t) {
        auto it = due.find(t.threadId);
        if (it == due.end()) return;
        it->second.erase(DueKey{t.due, t.order, KeyOf(t.hwnd, t.id, t.threadId)});
        if (it->second.empty()) due.erase(it);
    }
    void Erase(std::map<TimerKey, Timer>::iterator it) {
        Unschedule(it->second);
        timers.erase(it);
    }
};

TimerTable& Table() {
    static TimerTable table;
    return table;
}

void ResetTimers() {
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.timers.clear();
    t.due.clear();
    t.nextThreadId = kFirstThreadTimerId;
    t.nextOrder = 0;
}

ResetRegistration g_reset(reset_order::Windows, &ResetTimers);

}  // namespace

bool IsTimerCallback(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Thread timers of every thread share the window (null) and id.
    for (auto it = t.timers.lower_bound(TimerKey{hwnd, id, 0});
         it != t.timers.end() && it->second.hwnd == hwnd && it->second.id == id; ++it)
        if (it->second.proc == proc) return true;
    return false;
}

void KillWindowTimers(HWND hwnd) {
    if (!hwnd) return;
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.timers.lower_bound(TimerKey{hwnd, 0, 0});
    while (it != t.timers.end() && it->second.hwnd == hwnd) t.Erase(it++);
}

std::uint64_t NextTimerDue(DWORD threadId) {
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.due.find(threadId);
    return it == t.due.end() || it->second.empty() ? kNoDueTime : std::get<0>(*it->second.begin());
}

bool NextTimerMessage(DWORD threadId, HWND filter, bool remove, MSG& out) {
    TimerTable& t = Table();
    std::uint64_t now = NowMs();
    std::vector<DueKey> candidates;
    {
        std::lock_guard lock(t.mutex);
        auto it = t.due.find(threadId);
        if (it == t.due.end()) return false;
        for (const DueKey& d : it->second) {
            if (std::get<0>(d) > now) break;
            candidates.push_back(d);
            if (!filter) break;  // the first due timer is the one
        }
    }
    for (const DueKey& c : candidates) {
        const TimerKey& key = std::get<2>(c);
        // The filter asks the window tree, so it runs without the table's lock.
        if (!MatchesWindowFilter(std::get<0>(key), filter)) continue;
        std::lock_guard lock(t.mutex);
        auto it = t.timers.find(key);
        if (it == t.timers.end() || it->second.due > now) continue;
        Timer& timer = it->second;
        out = StampedMessage(timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc));
        if (remove) {
            t.Unschedule(timer);
            timer.due = now + timer.interval;
            t.Schedule(timer);
        }
        return true;
    }
    return false;
}

}  // namespace win32::detail

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    using namespace win32::detail;
    DWORD thread = GetCurrentThreadId();
    if (hWnd) {
        WindowPtr w = WindowOrError(hWnd);
        if (!w) return 0;
        if (!IsCallersWindow(*w)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    UINT interval = std::clamp(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    std::uint64_t due = NowMs() + interval;
    UINT_PTR result;
    {
        TimerTable& t = Table();
        std::lock_guard lock(t.mutex);
        auto it = t.timers.find(KeyOf(hWnd, nIDEvent, thread));
        if (!hWnd && (nIDEvent == 0 || it == t.timers.end())) {
            // A thread timer with an id the system does not know gets a new one.
            nIDEvent = t.nextThreadId++;
            it = t.timers.end();
        }
        if (it != t.timers.end()) {
            t.Unschedule(it->second);
            it->second.interval = interval;
            it->second.due = due;
            it->second.proc = lpTimerFunc;
            t.Schedule(it->second);
        } else {
            Timer timer{hWnd, nIDEvent, thread, interval, due, lpTimerFunc, t.nextOrder++};
            t.timers.emplace(KeyOf(hWnd, nIDEvent, thread), timer);
            t.Schedule(timer);
        }
        result = hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
    }
    WakeQueue(thread);
    return result;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    using namespace win32::detail;
    if (hWnd && !WindowOrError(hWnd)) return FALSE;
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.timers.find(win32::detail::KeyOf(hWnd, uIDEvent, GetCurrentThreadId()));
    if (it == t.timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    t.Erase(it);
    return TRUE;
}
