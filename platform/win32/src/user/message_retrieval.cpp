// GetMessageW, PeekMessageW and WaitMessage, in the original's order: messages sent by other
// threads, posted messages, WM_QUIT, input, WM_PAINT, WM_TIMER.
#include <algorithm>
#include <optional>
#include <vector>

#include "win32/detail/message_queue.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

struct Filter {
    HWND hwnd;
    UINT min;
    UINT max;
    bool Accepts(UINT msg) const { return (min == 0 && max == 0) || (msg >= min && msg <= max); }
    bool Accepts(const MSG& m) const { return Accepts(m.message) && MatchesWindowFilter(m.hwnd, hwnd); }
};

void Retrieved(ThreadQueue& q, const MSG& m) {
    q.lastTime = m.time;
    q.lastPoint = m.pt;
}

// The windows a filter takes messages of: the window and its descendants (null for thread
// messages only); nothing when every window is taken.
std::optional<std::vector<HWND>> FilterWindows(HWND filter) {
    if (!filter) return std::nullopt;
    std::vector<HWND> out;
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        out.push_back(nullptr);
        return out;
    }
    UserLock lock;
    WindowPtr w = FindWindowObject(filter);
    if (!w) return out;
    std::vector<WindowPtr> pending{w};
    while (!pending.empty()) {
        WindowPtr cur = std::move(pending.back());
        pending.pop_back();
        out.push_back(cur->hwnd);
        for (HWND h : cur->children)
            if (WindowPtr c = FindWindowObject(h); c && c->IsChild()) pending.push_back(std::move(c));
    }
    return out;
}

bool TakePosted(ThreadQueue& q, const Filter& f, const std::optional<std::vector<HWND>>& windows, bool remove,
                MSG& out) {
    if (q.posted.Empty()) return false;
    return q.posted.Take(windows ? &*windows : nullptr, [&](const MSG& m) { return f.Accepts(m.message); }, remove, out);
}

bool TakeQuit(ThreadQueue& q, bool remove, MSG& out) {
    if (!q.quitPosted) return false;
    out = StampedMessage(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (remove) q.quitPosted = false;
    return true;
}

bool TakeInput(ThreadQueue& q, const Filter& f, bool remove, MSG& out) {
    auto it = std::find_if(q.input.begin(), q.input.end(), [&](const InputMessage& m) { return f.Accepts(m.msg); });
    if (it == q.input.end()) return false;
    out = it->msg;
    q.keys = it->keys;
    if (remove) q.input.erase(it);
    return true;
}

// One pass over the sources; sent messages are processed on the way.
bool TryRetrieve(const QueuePtr& q, const Filter& f, bool remove, MSG& out) {
    ProcessIncomingSent(q);
    PostDueInputEvents(q->threadId);
    // The filter's windows are gathered only when something is posted (a message posted
    // meanwhile waits for the next retrieval).
    bool anyPosted;
    {
        std::lock_guard lock(q->cond.Mutex());
        anyPosted = !q->posted.Empty();
    }
    std::optional<std::vector<HWND>> windows;
    if (f.hwnd && anyPosted) windows = FilterWindows(f.hwnd);
    const bool postedSearchable = !f.hwnd || windows;
    {
        std::lock_guard lock(q->cond.Mutex());
        q->newBits = 0;
        if ((postedSearchable && TakePosted(*q, f, windows, remove, out)) || TakeQuit(*q, remove, out) || TakeInput(*q, f, remove, out)) {
            Retrieved(*q, out);
            return true;
        }
    }
    if (f.Accepts(WM_PAINT))
        if (HWND h = FindPaintWindow(q->threadId, f.hwnd)) {
            out = StampedMessage(h, WM_PAINT, 0, 0);
            Retrieved(*q, out);
            return true;
        }
    if (f.Accepts(WM_TIMER) && NextTimerMessage(q->threadId, f.hwnd, remove, out)) {
        Retrieved(*q, out);
        return true;
    }
    return false;
}

// Blocks until something arrives after `seen` or something generated falls due.
void WaitForMore(const QueuePtr& q, std::uint64_t seen) {
    std::uint64_t due = NextGeneratedDue(q->threadId);
    std::unique_lock lock(q->cond.Mutex());
    while (q->wakeCount == seen && NowMs() < due) q->cond.WaitOnce(lock, due);
}

std::uint64_t WakeCount(const QueuePtr& q) {
    std::lock_guard lock(q->cond.Mutex());
    return q->wakeCount;
}

bool BadFilterWindow(HWND hwnd) {
    if (!hwnd || hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) return false;
    return !WindowOrError(hwnd);
}

}  // namespace
}  // namespace win32::detail

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    using namespace win32::detail;
    if (!lpMsg) {
        SetLastError(ERROR_NOACCESS);
        return -1;
    }
    if (BadFilterWindow(hWnd)) return -1;
    QueuePtr q = CurrentQueue();
    Filter f{hWnd, wMsgFilterMin, wMsgFilterMax};
    for (;;) {
        std::uint64_t seen = WakeCount(q);
        if (TryRetrieve(q, f, true, *lpMsg)) return lpMsg->message == WM_QUIT ? 0 : 1;
        WaitForMore(q, seen);
    }
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    using namespace win32::detail;
    if (!lpMsg) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    if (BadFilterWindow(hWnd)) return FALSE;
    Filter f{hWnd, wMsgFilterMin, wMsgFilterMax};
    return TryRetrieve(CurrentQueue(), f, (wRemoveMsg & PM_REMOVE) != 0, *lpMsg) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    using namespace win32::detail;
    QueuePtr q = CurrentQueue();
    std::uint64_t seen = WakeCount(q);
    // Returns at once when something is already waiting.
    MSG m;
    if (TryRetrieve(q, Filter{nullptr, 0, 0}, false, m)) return TRUE;
    WaitForMore(q, seen);
    ProcessIncomingSent(q);
    return TRUE;
}

DWORD GetMessagePos() {
    auto q = win32::detail::CurrentQueue();
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(q->lastPoint.x), static_cast<WORD>(q->lastPoint.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(win32::detail::CurrentQueue()->lastTime); }

DWORD GetQueueStatus(UINT flags) {
    using namespace win32::detail;
    QueuePtr q = CurrentQueue();
    UINT current = 0;
    UINT added;
    {
        std::lock_guard lock(q->cond.Mutex());
        if (!q->posted.Empty() || q->quitPosted) current |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
        for (const InputMessage& m : q->input)
            current |= (m.msg.message >= WM_KEYFIRST && m.msg.message <= WM_KEYLAST) ? QS_KEY
                       : (m.msg.message == WM_MOUSEMOVE || m.msg.message == WM_NCMOUSEMOVE) ? QS_MOUSEMOVE
                                                                                              : QS_MOUSEBUTTON;
        if (!q->sent.empty()) current |= QS_SENDMESSAGE;
        added = q->newBits;
        q->newBits &= ~flags;
    }
    if (FindPaintWindow(q->threadId, nullptr)) current |= QS_PAINT;
    if (NextGeneratedDue(q->threadId) <= NowMs()) current |= QS_TIMER;
    current &= flags;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(added & current), static_cast<WORD>(current)));
}

BOOL GetInputState() {
    auto q = win32::detail::CurrentQueue();
    std::lock_guard lock(q->cond.Mutex());
    for (const auto& m : q->input)
        if (m.msg.message != WM_MOUSEMOVE && m.msg.message != WM_NCMOUSEMOVE) return TRUE;
    return FALSE;
}
