// SetParent and EnumChildWindows.
#include "win32/window_relations.h"

#include <functional>
#include <vector>

#include "win32/detail/rect_set.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::FindWindowObject;
using win32::detail::RectSet;
using win32::detail::UserLock;
using win32::detail::WindowPtr;

bool IsSelfOrAncestor(const WindowPtr& window, HWND candidate) {
    for (WindowPtr w = FindWindowObject(candidate); w; w = FindWindowObject(w->parent))
        if (w == window) return true;
    return false;
}

}  // namespace

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
    WindowPtr w = win32::detail::WindowOrError(hWndChild);
    if (!w) return nullptr;
    WindowPtr newParent = hWndNewParent ? win32::detail::WindowOrError(hWndNewParent) : win32::detail::DesktopObject();
    if (!newParent) return nullptr;
    WindowPtr oldParent;
    RECT oldRect{};
    bool visible = false;
    {
        UserLock lock;
        if (w->system || IsSelfOrAncestor(w, newParent->hwnd)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        oldParent = FindWindowObject(w->parent);
        if (oldParent == newParent) return oldParent ? oldParent->hwnd : nullptr;
        visible = win32::detail::IsShownOnScreen(*w);
        oldRect = w->windowRect;
        // The position relative to the old origin becomes the position relative to the new one.
        const POINT before = win32::detail::PositionOrigin(*w);
        const long held = static_cast<long>(w->pendingBelow);
        win32::detail::UnlinkFromParent(*w);
        win32::detail::LinkToParent(*newParent, *w);
        if (held) {
            newParent->pendingChildren.emplace(w->zKey, w->hwnd);
            win32::detail::AdjustPendingPaint(*newParent, held);
        }
        const POINT after = win32::detail::PositionOrigin(*w);
        const LONG dx = after.x - before.x, dy = after.y - before.y;
        for (RECT* r : {&w->windowRect, &w->clientRect})
            *r = RECT{r->left + dx, r->top + dy, r->right + dx, r->bottom + dy};
        win32::detail::OffsetDescendants(*w, dx, dy);
    }
    // What the window covered is the old parent's again; the window shows in its new place.
    if (visible && oldParent && !oldParent->system) {
        RectSet gone(oldRect);
        POINT origin = win32::detail::ClientOrigin(*oldParent);
        gone.Offset(-origin.x, -origin.y);
        win32::detail::InvalidateArea(oldParent, &gone, true, false, true);
    }
    if (win32::detail::IsShownOnScreen(*w)) win32::detail::InvalidateArea(w, nullptr, true, true, true);
    return oldParent ? oldParent->hwnd : nullptr;
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    if (!lpEnumFunc) return FALSE;
    WindowPtr parent = hWndParent ? win32::detail::WindowOrError(hWndParent) : win32::detail::DesktopObject();
    if (!parent) return FALSE;
    // The snapshot: every descendant in depth-first order, taken before any callback runs.
    std::vector<HWND> order;
    {
        UserLock lock;
        std::function<void(const win32::detail::WindowObject&)> walk = [&](const win32::detail::WindowObject& w) {
            for (HWND h : w.children)
                if (WindowPtr c = FindWindowObject(h)) {
                    order.push_back(h);
                    walk(*c);
                }
        };
        walk(*parent);
    }
    for (HWND h : order) {
        if (!IsWindow(h)) continue;
        if (!lpEnumFunc(h, lParam)) break;
    }
    return TRUE;
}
