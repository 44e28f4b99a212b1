// SetTimer and KillTimer, and the WM_TIMER messages the queues generate from them.
#include "win32/timers.h"

#include <algorithm>
#include <mutex>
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
};

// Ids the system gives thread timers; window timer ids are the caller's.
constexpr UINT_PTR kFirstThreadTimerId = 0x7FF0;

struct TimerTable {
    std::mutex mutex;
    std::vector<Timer> timers;
    UINT_PTR nextThreadId = kFirstThreadTimerId;
};

TimerTable& Table() {
    static TimerTable table;
    return table;
}

void ResetTimers() {
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.timers.clear();
    t.nextThreadId = kFirstThreadTimerId;
}

ResetRegistration g_reset(reset_order::Windows, &ResetTimers);

std::vector<Timer>::iterator Find(TimerTable& t, HWND hwnd, UINT_PTR id, DWORD thread) {
    return std::find_if(t.timers.begin(), t.timers.end(), [&](const Timer& x) {
        return x.hwnd == hwnd && x.id == id && (hwnd || x.threadId == thread);
    });
}

}  // namespace

bool IsTimerCallback(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    return std::any_of(t.timers.begin(), t.timers.end(),
                       [&](const Timer& x) { return x.hwnd == hwnd && x.id == id && x.proc == proc; });
}

void KillWindowTimers(HWND hwnd) {
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::erase_if(t.timers, [&](const Timer& x) { return x.hwnd == hwnd; });
}

std::uint64_t NextTimerDue(DWORD threadId) {
    TimerTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::uint64_t due = kNoDueTime;
    for (const Timer& x : t.timers)
        if (x.threadId == threadId) due = std::min(due, x.due);
    return due;
}

bool NextTimerMessage(DWORD threadId, HWND filter, bool remove, MSG& out) {
    TimerTable& t = Table();
    std::uint64_t now = NowMs();
    std::vector<Timer> candidates;
    {
        std::lock_guard lock(t.mutex);
        for (const Timer& x : t.timers)
            if (x.threadId == threadId && x.due <= now) candidates.push_back(x);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (const Timer& c : candidates) {
        // The filter asks the window tree, so it runs without the table's lock.
        if (!MatchesWindowFilter(c.hwnd, filter)) continue;
        std::lock_guard lock(t.mutex);
        auto it = Find(t, c.hwnd, c.id, threadId);
        if (it == t.timers.end() || it->due > now) continue;
        out = StampedMessage(it->hwnd, WM_TIMER, it->id, reinterpret_cast<LPARAM>(it->proc));
        if (remove) it->due = now + it->interval;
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
        auto it = Find(t, hWnd, nIDEvent, thread);
        if (!hWnd && (nIDEvent == 0 || it == t.timers.end())) {
            // A thread timer with an id the system does not know gets a new one.
            nIDEvent = t.nextThreadId++;
            it = t.timers.end();
        }
        if (it != t.timers.end()) {
            it->interval = interval;
            it->due = due;
            it->proc = lpTimerFunc;
        } else {
            t.timers.push_back(Timer{hWnd, nIDEvent, thread, interval, due, lpTimerFunc});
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
    auto it = Find(t, hWnd, uIDEvent, GetCurrentThreadId());
    if (it == t.timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    t.timers.erase(it);
    return TRUE;
}
