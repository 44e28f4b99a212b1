// SetFocus and GetFocus: WM_KILLFOCUS to the window losing the focus, then WM_SETFOCUS to the
// one gaining it, each naming the other. Focusing a window of an inactive top-level window
// activates that window first.
#include "win32/detail/activation.h"
#include "win32/detail/focus_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/focus.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/windows_core.h"

HWND SetFocus(HWND hWnd) {
    using namespace win32::detail;
    DWORD me = GetCurrentThreadId();
    if (hWnd) {
        WindowPtr w = WindowOrError(hWnd);
        if (!w) return nullptr;
        WindowPtr root;
        {
            UserLock lock;
            if (w->system || !IsCallersWindow(*w) || (w->style & WS_DISABLED)) return nullptr;
            root = RootWindow(w);
        }
        HWND active;
        {
            UserLock lock;
            active = FocusOf(me).active;
        }
        if (root && root->hwnd != active) ActivateWindow(root, WA_ACTIVE);
        if (!FindWindowObject(hWnd)) return nullptr;
    }
    HWND old;
    {
        UserLock lock;
        old = FocusOf(me).focus;
        if (old == hWnd) return old;
        FocusOf(me).focus = hWnd;
    }
    if (old && FindWindowObject(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (hWnd && FindWindowObject(hWnd)) {
        bool stillFocus;
        {
            UserLock lock;
            stillFocus = FocusOf(me).focus == hWnd;
        }
        if (stillFocus) SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() {
    win32::detail::UserLock lock;
    return win32::detail::FocusOf(GetCurrentThreadId()).focus;
}
