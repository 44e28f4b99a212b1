// SendMessageW and its relatives. A window of the calling thread gets the message at once;
// a window of another thread gets it inside that thread's next message wait, while the
// sender waits, still processing what other threads send to it.
#include "win32/detail/message_queue.h"
#include "win32/detail/send_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_messages.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

thread_local std::shared_ptr<SentMessage> t_current;

std::vector<WindowPtr> TopLevelWindows() {
    std::vector<WindowPtr> out;
    UserLock lock;
    for (HWND h : DesktopObject()->children)
        if (WindowPtr w = FindWindowObject(h)) out.push_back(w);
    return out;
}

// Queues the message on the receiver's thread; the sender may then wait for it.
std::shared_ptr<SentMessage> Enqueue(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam, bool notify) {
    auto m = std::make_shared<SentMessage>();
    m->hwnd = w->hwnd;
    m->msg = msg;
    m->wParam = wParam;
    m->lParam = lParam;
    QueuePtr target = QueueOf(w->threadId);
    if (!target) return nullptr;  // the window's thread has ended
    if (!notify) m->sender = CurrentQueue();
    std::lock_guard lock(target->cond.Mutex());
    target->sent.push_back(m);
    target->newBits |= QS_SENDMESSAGE;
    ++target->wakeCount;
    target->cond.NotifyAll();
    return m;
}

void Withdraw(const WindowPtr& w, const std::shared_ptr<SentMessage>& m) {
    if (QueuePtr target = QueueOf(w->threadId)) {
        std::lock_guard lock(target->cond.Mutex());
        std::erase(target->sent, m);
    }
}

// Waits for the reply; false when the due time passes first.
bool AwaitReply(const std::shared_ptr<SentMessage>& m, std::uint64_t due, bool block) {
    QueuePtr me = m->sender;
    for (;;) {
        if (!block) ProcessIncomingSent(me);
        std::unique_lock lock(me->cond.Mutex());
        if (m->done) return true;
        if (!block && !me->sent.empty()) continue;
        if (NowMs() >= due) return false;
        std::uint64_t seen = me->wakeCount;
        while (!m->done && me->wakeCount == seen && NowMs() < due) me->cond.WaitOnce(lock, due);
    }
}

}  // namespace

CrossThreadSendScope::CrossThreadSendScope(std::shared_ptr<SentMessage> message) : previous_(std::move(t_current)) {
    t_current = std::move(message);
}

CrossThreadSendScope::~CrossThreadSendScope() { t_current = std::move(previous_); }

std::shared_ptr<SentMessage> CurrentCrossThreadMessage() { return t_current; }

// Sends to one window; ok is false when the wait timed out or the window is bad.
LRESULT SendToWindow(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, std::uint64_t due,
                     bool& ok) {
    ok = true;
    if (IsCallersWindow(*w)) return CallCurrentProcedure(w, msg, wParam, lParam);
    auto m = Enqueue(w, msg, wParam, lParam, false);
    if (!m) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        ok = false;
        return 0;
    }
    if (!AwaitReply(m, due, (flags & SMTO_BLOCK) != 0)) {
        Withdraw(w, m);
        std::lock_guard lock(m->sender->cond.Mutex());
        if (!m->done) {
            m->done = true;  // a late reply is dropped
            ok = false;
            return 0;
        }
    }
    std::lock_guard lock(m->sender->cond.Mutex());
    return m->result;
}

}  // namespace win32::detail

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc) return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail;
    bool ok;
    if (hWnd == HWND_BROADCAST) {
        for (const WindowPtr& w : TopLevelWindows()) SendToWindow(w, Msg, wParam, lParam, 0, kNoDueTime, ok);
        return 0;
    }
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return 0;
    return SendToWindow(w, Msg, wParam, lParam, 0, kNoDueTime, ok);
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            PDWORD_PTR lpdwResult) {
    using namespace win32::detail;
    std::uint64_t due = NowMs() + uTimeout;
    bool ok = true;
    if (hWnd == HWND_BROADCAST) {
        for (const WindowPtr& w : TopLevelWindows()) {
            bool one;
            SendToWindow(w, Msg, wParam, lParam, fuFlags, due, one);
        }
        if (lpdwResult) *lpdwResult = 0;
        return TRUE;
    }
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return 0;
    LRESULT r = SendToWindow(w, Msg, wParam, lParam, fuFlags, due, ok);
    if (!ok) {
        SetLastError(ERROR_TIMEOUT);
        return 0;
    }
    if (lpdwResult) *lpdwResult = static_cast<DWORD_PTR>(r);
    return TRUE;
}

BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail;
    std::vector<WindowPtr> targets;
    if (hWnd == HWND_BROADCAST) {
        targets = TopLevelWindows();
    } else {
        WindowPtr w = WindowOrError(hWnd);
        if (!w) return FALSE;
        targets.push_back(w);
    }
    for (const WindowPtr& w : targets) {
        if (IsCallersWindow(*w))
            CallCurrentProcedure(w, Msg, wParam, lParam);
        else if (!Enqueue(w, Msg, wParam, lParam, true) && hWnd != HWND_BROADCAST) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL InSendMessage() { return win32::detail::CurrentCrossThreadMessage() ? TRUE : FALSE; }

DWORD InSendMessageEx(LPVOID) {
    auto m = win32::detail::CurrentCrossThreadMessage();
    if (!m) return ISMEX_NOSEND;
    if (!m->sender) return ISMEX_NOTIFY;
    std::lock_guard lock(m->sender->cond.Mutex());
    return ISMEX_SEND | (m->done ? ISMEX_REPLIED : 0);
}

BOOL ReplyMessage(LRESULT lResult) {
    auto m = win32::detail::CurrentCrossThreadMessage();
    if (!m || !m->sender) return FALSE;
    {
        std::lock_guard lock(m->sender->cond.Mutex());
        if (m->done) return FALSE;
    }
    win32::detail::CompleteSent(m, lResult);
    return TRUE;
}
