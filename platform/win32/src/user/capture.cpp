// SetCapture, ReleaseCapture and GetCapture; the window losing the capture gets
// WM_CAPTURECHANGED with the new capture window.
#include "win32/detail/focus_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/focus.h"
#include "win32/messages.h"
#include "win32/process_thread.h"

HWND SetCapture(HWND hWnd) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return nullptr;
    HWND old;
    {
        UserLock lock;
        if (!IsCallersWindow(*w)) return nullptr;
        old = FocusOf(GetCurrentThreadId()).capture;
        FocusOf(GetCurrentThreadId()).capture = hWnd;
    }
    if (old && old != hWnd && FindWindowObject(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

BOOL ReleaseCapture() {
    using namespace win32::detail;
    HWND old;
    {
        UserLock lock;
        old = FocusOf(GetCurrentThreadId()).capture;
        FocusOf(GetCurrentThreadId()).capture = nullptr;
    }
    if (old && FindWindowObject(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    win32::detail::UserLock lock;
    return win32::detail::FocusOf(GetCurrentThreadId()).capture;
}
