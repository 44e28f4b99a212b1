// The messages the window manager sends on its own account.
#include "win32/detail/window_messages.h"

#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail {

LRESULT CallCurrentProcedure(const WindowPtr& window, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc;
    {
        UserLock lock;
        proc = window->proc;
    }
    return CallWindowProcW(proc, window->hwnd, msg, wParam, lParam);
}

void NotifyVisibilityChange(const WindowPtr& window, bool show) {
    WINDOWPOS pos{};
    {
        UserLock lock;
        POINT origin{0, 0};
        if (window->IsChild())
            if (WindowPtr parent = FindWindowObject(window->parent)) origin = ClientOrigin(*parent);
        pos.hwnd = window->hwnd;
        pos.x = window->windowRect.left - origin.x;
        pos.y = window->windowRect.top - origin.y;
        pos.cx = window->windowRect.right - window->windowRect.left;
        pos.cy = window->windowRect.bottom - window->windowRect.top;
        pos.flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    }
    CallCurrentProcedure(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    {
        UserLock lock;
        if (show)
            window->style |= WS_VISIBLE;
        else
            window->style &= ~WS_VISIBLE;
    }
    CallCurrentProcedure(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // A window that appears owes its whole paint, frame included.
    if (show && FindWindowObject(window->hwnd)) InvalidateArea(window, nullptr, true, true, true);
}

void NotifyParents(const WindowPtr& child, UINT event) {
    WPARAM wParam;
    {
        UserLock lock;
        wParam = MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(child->id));
    }
    WindowPtr current = child;
    for (;;) {
        WindowPtr parent;
        {
            UserLock lock;
            if (!current->IsChild() || (current->exStyle & WS_EX_NOPARENTNOTIFY)) return;
            parent = FindWindowObject(current->parent);
        }
        if (!parent || parent->system) return;
        if (IsCallersWindow(*parent))
            CallCurrentProcedure(parent, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(child->hwnd));
        current = parent;
    }
}

void SendSizeAndMove(const WindowPtr& window) {
    WPARAM kind;
    LPARAM size;
    LPARAM move;
    {
        UserLock lock;
        const RECT& c = window->clientRect;
        POINT origin{0, 0};
        if (window->IsChild())
            if (WindowPtr parent = FindWindowObject(window->parent)) origin = ClientOrigin(*parent);
        kind = (window->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (window->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                                                               : SIZE_RESTORED;
        size = MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top));
        move = MAKELPARAM(static_cast<WORD>(c.left - origin.x), static_cast<WORD>(c.top - origin.y));
    }
    CallCurrentProcedure(window, WM_SIZE, kind, size);
    if (FindWindowObject(window->hwnd)) CallCurrentProcedure(window, WM_MOVE, 0, move);
}

}  // namespace win32::detail
