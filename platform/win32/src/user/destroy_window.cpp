// DestroyWindow: owned windows first, then WM_DESTROY to the window and its descendants
// (parents before children), then WM_NCDESTROY (children before parents); handles are
// invalid afterwards.
#include <algorithm>

#include "win32/detail/activation.h"
#include "win32/detail/caret_state.h"
#include "win32/detail/mouse_tracking.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/detail/system_menu.h"
#include "win32/detail/timers.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_messages.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

std::vector<HWND> ChildrenOf(const WindowPtr& w) {
    UserLock lock;
    return std::vector<HWND>(w->children.begin(), w->children.end());
}

// The top child of a window, or null when it has none left.
HWND FirstChild(const WindowPtr& w) {
    UserLock lock;
    return w->children.empty() ? nullptr : w->children.front();
}

void SendDestroy(const WindowPtr& w) {
    {
        UserLock lock;
        w->life = WindowLife::Destroying;
        if (w->destroySent) return;
        w->destroySent = true;
    }
    if (IsCallersWindow(*w)) CallCurrentProcedure(w, WM_DESTROY, 0, 0);
    for (HWND h : ChildrenOf(w))
        if (WindowPtr c = FindWindowObject(h)) SendDestroy(c);
}

// Releases a window whose WM_DESTROY has been sent: its children first.
void Release(const WindowPtr& w) {
    {
        UserLock lock;
        if (w->ncDestroySent || !FindWindowObject(w->hwnd)) return;
        w->ncDestroySent = true;
    }
    while (HWND h = FirstChild(w)) {
        WindowPtr c = FindWindowObject(h);
        if (c) {
            SendDestroy(c);  // for children made while the parent was being destroyed
            Release(c);
        }
        UserLock lock;
        // A released child has unlinked itself; one that could not be released (or whose
        // handle was dead) is dropped from the list so the loop ends.
        if (c && c->parent != w->hwnd) continue;
        auto& list = w->children;
        if (!list.empty() && list.front() == h)
            list.pop_front();
        else
            std::erase(list, h);
    }
    if (IsCallersWindow(*w)) CallCurrentProcedure(w, WM_NCDESTROY, 0, 0);
    KillWindowTimers(w->hwnd);
    ForgetTrackedWindow(w->hwnd);
    ForgetCaretOwner(w->hwnd);
    ForgetWindow(w->hwnd);
    ForgetScrollBars(w->hwnd);
    ForgetSystemMenu(w->hwnd);
    ForgetCaptionPress(w->hwnd);
    UserLock lock;
    UnlinkFromParent(*w);
    for (const WindowPtr& owned : OwnedWindows(w->hwnd)) owned->owner = nullptr;
    w->owned.clear();
    SetOwnerLink(*w, nullptr);
    w->properties.clear();
    if (w->windowClass) --w->windowClass->windowCount;
    RemoveWindowObject(w->hwnd);
}

}  // namespace

void DestroyWindowTree(const WindowPtr& window, bool notifyParent) {
    {
        UserLock lock;
        window->life = WindowLife::Destroying;
    }
    if (notifyParent && window->IsChild()) NotifyParents(window, WM_DESTROY);
    for (const WindowPtr& owned : OwnedWindows(window->hwnd)) {
        bool destroyable;
        {
            UserLock lock;
            destroyable = IsCallersWindow(*owned) && owned->life != WindowLife::Destroying;
        }
        if (destroyable) DestroyWindowTree(owned, true);
    }
    bool visible;
    {
        UserLock lock;
        visible = (window->style & WS_VISIBLE) != 0;
    }
    if (visible && FindWindowObject(window->hwnd)) NotifyVisibilityChange(window, false);
    if (!window->IsChild() && FindWindowObject(window->hwnd)) ActivateOtherThan(window);
    if (FindWindowObject(window->hwnd)) SendDestroy(window);
    Release(window);
}

void DiscardWindow(const WindowPtr& window) {
    {
        UserLock lock;
        window->life = WindowLife::Destroying;
        window->destroySent = true;
    }
    Release(window);
}

}  // namespace win32::detail

BOOL DestroyWindow(HWND hWnd) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    {
        UserLock lock;
        if (w->system || !IsCallersWindow(*w)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // Already on its way (DestroyWindow from inside its own WM_DESTROY, for example).
        if (w->life == WindowLife::Destroying) return TRUE;
    }
    DestroyWindowTree(w, true);
    return TRUE;
}
