// Activation: WM_NCACTIVATE and WM_ACTIVATE to the window losing activation, WM_ACTIVATEAPP
// when activation moves between threads, WM_NCACTIVATE and WM_ACTIVATE to the new window
// (whose default handling gives it the focus); WM_QUERYNEWPALETTE before it on a palette display.
#include <algorithm>

#include "win32/detail/activation.h"
#include "win32/detail/dc_object.h"
#include "win32/detail/focus_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/detail/z_order.h"
#include "win32/error_codes.h"
#include "win32/focus.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

std::vector<HWND> TopLevelsOfThread(DWORD thread) {
    UserLock lock;
    std::vector<HWND> out;
    for (HWND h : DesktopObject()->children)
        if (WindowPtr w = FindWindowObject(h); w && w->threadId == thread) out.push_back(h);
    return out;
}

// Another thread hears of it when it next reads its messages, as with the system's own
// cross-thread activation events: a thread blocked in a wait must not hold this one up.
void ActivateApp(DWORD thread, bool active, DWORD otherThread) {
    const bool own = thread == GetCurrentThreadId();
    for (HWND h : TopLevelsOfThread(thread)) {
        if (own)
            SendMessageW(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, otherThread);
        else
            SendNotifyMessageW(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, otherThread);
    }
}

DWORD ThreadOf(HWND h) {
    UserLock lock;
    WindowPtr w = FindWindowObject(h);
    return w ? w->threadId : 0;
}

bool Minimized(HWND h) {
    UserLock lock;
    WindowPtr w = FindWindowObject(h);
    return w && (w->style & WS_MINIMIZE);
}

// The focus goes when it is left outside the active window.
void DropStrayFocus(DWORD thread, HWND active) {
    HWND focus;
    {
        UserLock lock;
        focus = FocusOf(thread).focus;
    }
    if (focus && focus != active && !IsChild(active, focus)) {
        {
            UserLock lock;
            FocusOf(thread).focus = nullptr;
        }
        SendMessageW(focus, WM_KILLFOCUS, 0, 0);
    }
}

}  // namespace

HWND ActivateWindow(const WindowPtr& window, WORD how) {
    DWORD thread = window->threadId;
    HWND hwnd = window->hwnd;
    HWND prev;
    HWND prevForeground;
    {
        UserLock lock;
        prev = FocusOf(thread).active;
        prevForeground = ForegroundWindow();
        if (prev == hwnd && prevForeground == hwnd) return prev;
        ApplyZOrder(window, HWND_TOP, false);
        FocusOf(thread).active = hwnd;
        ForegroundWindow() = hwnd;
    }
    if (prev == hwnd) return prev;
    DWORD prevThread = prevForeground ? ThreadOf(prevForeground) : 0;
    if (prev && FindWindowObject(prev)) {
        SendMessageW(prev, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(prev, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, Minimized(prev) ? 1 : 0),
                     reinterpret_cast<LPARAM>(hwnd));
    }
    if (prevThread != thread) {
        if (prevThread) ActivateApp(prevThread, false, thread);
        ActivateApp(thread, true, prevThread);
    }
    if (!FindWindowObject(hwnd)) return prev;
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    // On a palette display the window about to get the focus may realise its own palette.
    if (DisplayBitsPerPixel() <= 8) SendMessageW(hwnd, WM_QUERYNEWPALETTE, 0, 0);
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(how, Minimized(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(prev));
    DropStrayFocus(thread, hwnd);
    return prev;
}

void ActivateOtherThan(const WindowPtr& window) {
    DWORD thread = window->threadId;
    HWND next = nullptr;
    {
        UserLock lock;
        if (FocusOf(thread).active != window->hwnd) return;
        for (HWND h : DesktopObject()->children) {
            WindowPtr w = FindWindowObject(h);
            if (w && h != window->hwnd && w->threadId == thread && (w->style & WS_VISIBLE) &&
                !(w->style & (WS_DISABLED | WS_MINIMIZE))) {
                next = h;
                break;
            }
        }
    }
    if (WindowPtr n = FindWindowObject(next)) {
        ActivateWindow(n, WA_ACTIVE);
        return;
    }
    // Nothing else to activate: the thread loses activation altogether.
    HWND old = window->hwnd;
    {
        UserLock lock;
        FocusOf(thread).active = nullptr;
        if (ForegroundWindow() == old) ForegroundWindow() = nullptr;
    }
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, Minimized(old) ? 1 : 0), 0);
    ActivateApp(thread, false, 0);
    DropStrayFocus(thread, nullptr);
}

}  // namespace win32::detail

HWND SetActiveWindow(HWND hWnd) {
    using namespace win32::detail;
    DWORD me = GetCurrentThreadId();
    if (!hWnd) {
        HWND prev;
        {
            UserLock lock;
            prev = FocusOf(me).active;
        }
        if (WindowPtr p = FindWindowObject(prev)) ActivateOtherThan(p);
        return prev;
    }
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return nullptr;
    {
        UserLock lock;
        if (w->IsChild() || w->system || !IsCallersWindow(*w) || (w->style & WS_DISABLED)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    return ActivateWindow(w, WA_ACTIVE);
}

HWND GetActiveWindow() {
    win32::detail::UserLock lock;
    return win32::detail::FocusOf(GetCurrentThreadId()).active;
}

BOOL SetForegroundWindow(HWND hWnd) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    WindowPtr root = RootWindow(w);
    if (!root || root->system) return FALSE;
    ActivateWindow(root, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() {
    win32::detail::UserLock lock;
    return win32::detail::ForegroundWindow();
}
