// PostMessageW, PostThreadMessageW and PostQuitMessage.
#include "win32/detail/message_queue.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/windows_core.h"

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail;
    QueuePtr q = QueueOf(idThread);
    if (!q) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    PostToQueue(q, StampedMessage(nullptr, Msg, wParam, lParam));
    return TRUE;
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail;
    // A null window posts to the calling thread.
    if (!hWnd) {
        PostToQueue(CurrentQueue(), StampedMessage(nullptr, Msg, wParam, lParam));
        return TRUE;
    }
    std::vector<WindowPtr> targets;
    if (hWnd == HWND_BROADCAST) {
        UserLock lock;
        for (HWND h : DesktopObject()->children)
            if (WindowPtr w = FindWindowObject(h)) targets.push_back(w);
    } else {
        WindowPtr w = WindowOrError(hWnd);
        if (!w) return FALSE;
        targets.push_back(w);
    }
    for (const WindowPtr& w : targets) {
        DWORD thread;
        {
            UserLock lock;
            thread = w->system ? GetCurrentThreadId() : w->threadId;
        }
        PostToQueue(QueueFor(thread), StampedMessage(w->hwnd, Msg, wParam, lParam));
    }
    return TRUE;
}

void PostQuitMessage(int nExitCode) {
    using namespace win32::detail;
    QueuePtr q = CurrentQueue();
    std::lock_guard lock(q->cond.Mutex());
    q->quitPosted = true;
    q->quitCode = nExitCode;
    ++q->wakeCount;
    q->cond.NotifyAll();
}
