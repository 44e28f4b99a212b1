// Questions about the window tree: parents, owners, siblings, ancestors, ids, flags.
#include <algorithm>

#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/process_thread.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::FindWindowObject;
using win32::detail::UserLock;
using win32::detail::WindowObject;
using win32::detail::WindowPtr;

HWND Sibling(const WindowObject& w, UINT cmd) {
    WindowPtr parent = FindWindowObject(w.parent);
    if (!parent) return nullptr;
    const auto& list = parent->children;
    if (list.empty()) return nullptr;
    if (cmd == GW_HWNDFIRST) return list.front();
    if (cmd == GW_HWNDLAST) return list.back();
    auto it = std::find(list.begin(), list.end(), w.hwnd);
    if (it == list.end()) return nullptr;
    if (cmd == GW_HWNDNEXT) return std::next(it) == list.end() ? nullptr : *std::next(it);
    return it == list.begin() ? nullptr : *std::prev(it);
}

HWND EnabledPopup(const WindowObject& w) {
    WindowPtr desktop = win32::detail::DesktopObject();
    for (HWND h : desktop->children) {
        WindowPtr c = FindWindowObject(h);
        if (c && c->owner == w.hwnd && (c->style & WS_POPUP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED))
            return h;
    }
    return w.hwnd;
}

// The top-level window above a window (itself when top-level).
WindowPtr Root(WindowPtr w) {
    while (w->IsChild()) {
        WindowPtr up = FindWindowObject(w->parent);
        if (!up || up->system) break;
        w = up;
    }
    return w;
}

}  // namespace

BOOL IsWindow(HWND hWnd) { return FindWindowObject(hWnd) ? TRUE : FALSE; }

HWND GetDesktopWindow() { return win32::detail::DesktopObject()->hwnd; }

HWND GetParent(HWND hWnd) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return nullptr;
    UserLock lock;
    if (w->IsChild()) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return nullptr;
    UserLock lock;
    switch (uCmd) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: return Sibling(*w, uCmd);
    case GW_OWNER: return w->owner;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    case GW_ENABLEDPOPUP: return EnabledPopup(*w);
    default: SetLastError(ERROR_INVALID_GW_COMMAND); return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd ? hWnd : GetDesktopWindow(), GW_CHILD); }

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
    WindowPtr w = win32::detail::WindowOrError(hwnd);
    if (!w) return nullptr;
    UserLock lock;
    if (w->system) return nullptr;
    switch (gaFlags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return Root(w)->hwnd;
    case GA_ROOTOWNER: {
        // The root, then its owners as GetParent reports them.
        WindowPtr r = Root(w);
        while ((r->style & WS_POPUP) && r->owner)
            if (WindowPtr o = FindWindowObject(r->owner))
                r = o;
            else
                break;
        return r->hwnd;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
    UserLock lock;
    WindowPtr w = FindWindowObject(hWnd);
    while (w && w->IsChild()) {
        if (w->parent == hWndParent) return hWndParent != nullptr;
        w = FindWindowObject(w->parent);
    }
    return FALSE;
}

int GetDlgCtrlID(HWND hWnd) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return 0;
    UserLock lock;
    return static_cast<int>(w->id);
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    WindowPtr parent = win32::detail::WindowOrError(hDlg);
    if (!parent) return nullptr;
    UserLock lock;
    for (HWND h : parent->children) {
        const WindowObject* c = win32::detail::PeekWindowObject(h);
        if (c && c->IsChild() && static_cast<int>(c->id) == nIDDlgItem) return h;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return 0;
    if (lpdwProcessId) *lpdwProcessId = GetCurrentProcessId();
    return w->threadId;
}

BOOL IsWindowVisible(HWND hWnd) {
    UserLock lock;
    WindowPtr w = FindWindowObject(hWnd);
    if (!w) return FALSE;
    // Visible only when every parent up to the desktop is visible too.
    for (; w; w = FindWindowObject(w->parent))
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return TRUE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return FALSE;
    UserLock lock;
    return (w->style & WS_DISABLED) ? FALSE : TRUE;
}
