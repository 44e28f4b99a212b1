// GetWindowLongW / SetWindowLongW / GetWindowLongPtrW / SetWindowLongPtrW.
//
// Non-negative indices address the window's extra bytes (cbWndExtra); a value must lie
// entirely inside them. The 32-bit forms cannot carry handles or procedures on this 64-bit
// platform, so GWLP_WNDPROC, GWLP_HINSTANCE and GWLP_HWNDPARENT fail there with
// ERROR_INVALID_INDEX.

#include "win32/detail/extra_bytes.h"
#include "win32/detail/layered.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_messages.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::UserLock;
using win32::detail::WindowObject;
using win32::detail::WindowPtr;


// Styles change between WM_STYLECHANGING (which may alter the new value) and WM_STYLECHANGED.
LONG_PTR ChangeStyle(const WindowPtr& w, int index, DWORD value) {
    STYLESTRUCT change{};
    {
        UserLock lock;
        change.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    }
    change.styleNew = value;
    bool notify = win32::detail::IsCallersWindow(*w) && !w->system;
    if (notify)
        win32::detail::CallCurrentProcedure(w, WM_STYLECHANGING, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(&change));
    {
        UserLock lock;
        (index == GWL_STYLE ? w->style : w->exStyle) = change.styleNew;
    }
    if (notify && win32::detail::FindWindowObject(w->hwnd))
        win32::detail::CallCurrentProcedure(w, WM_STYLECHANGED, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(&change));
    if (index == GWL_EXSTYLE && ((change.styleOld ^ change.styleNew) & WS_EX_LAYERED))
        win32::detail::LayeredStyleChanged(w, (change.styleNew & WS_EX_LAYERED) != 0);
    return static_cast<LONG_PTR>(change.styleOld);
}

// GWLP_HWNDPARENT: the owner of a top-level window, the parent of a child.
LONG_PTR ParentOrOwner(const WindowObject& w) {
    return reinterpret_cast<LONG_PTR>(w.IsChild() ? w.parent : w.owner);
}

LONG_PTR SetOwner(const WindowPtr& w, LONG_PTR value) {
    UserLock lock;
    LONG_PTR old = ParentOrOwner(*w);
    // A child's parent changes through SetParent only.
    if (w->IsChild()) return old;
    HWND owner = reinterpret_cast<HWND>(value);
    WindowPtr o = owner ? win32::detail::FindWindowObject(owner) : nullptr;
    while (o && o->IsChild()) o = win32::detail::FindWindowObject(o->parent);
    win32::detail::SetOwnerLink(*w, (o && !o->system && o != w) ? o->hwnd : nullptr);
    return old;
}

bool GetField(const WindowObject& w, int index, LONG_PTR& value) {
    switch (index) {
    case GWL_STYLE: value = static_cast<LONG_PTR>(w.style); return true;
    case GWL_EXSTYLE: value = static_cast<LONG_PTR>(w.exStyle); return true;
    case GWLP_WNDPROC: value = reinterpret_cast<LONG_PTR>(w.proc); return true;
    case GWLP_HINSTANCE: value = reinterpret_cast<LONG_PTR>(w.instance); return true;
    case GWLP_HWNDPARENT: value = ParentOrOwner(w); return true;
    case GWLP_ID: value = w.id; return true;
    case GWLP_USERDATA: value = w.userData; return true;
    default: return false;
    }
}

LONG_PTR SetField(const WindowPtr& w, int index, LONG_PTR value) {
    if (index == GWL_STYLE || index == GWL_EXSTYLE) return ChangeStyle(w, index, static_cast<DWORD>(value));
    if (index == GWLP_HWNDPARENT) return SetOwner(w, value);
    UserLock lock;
    LONG_PTR old = 0;
    if (!GetField(*w, index, old)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWLP_USERDATA: w->userData = value; break;
    default: break;
    }
    return old;
}

bool FitsInLong(int index) { return index != GWLP_WNDPROC && index != GWLP_HINSTANCE && index != GWLP_HWNDPARENT; }

// The system's own windows are not changed by callers.
WindowPtr Changeable(HWND hWnd) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (w && w->system) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return w;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return 0;
    UserLock lock;
    if (nIndex >= 0) return win32::detail::ReadExtra<LONG_PTR>(w->extra, nIndex);
    LONG_PTR value = 0;
    if (!GetField(*w, nIndex, value)) SetLastError(ERROR_INVALID_INDEX);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    WindowPtr w = Changeable(hWnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        UserLock lock;
        return win32::detail::ExchangeExtra<LONG_PTR>(w->extra, nIndex, dwNewLong);
    }
    return SetField(w, nIndex, dwNewLong);
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return 0;
    UserLock lock;
    if (nIndex >= 0) return win32::detail::ReadExtra<LONG>(w->extra, nIndex);
    LONG_PTR value = 0;
    if (!FitsInLong(nIndex) || !GetField(*w, nIndex, value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(value);
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    WindowPtr w = Changeable(hWnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        UserLock lock;
        return win32::detail::ExchangeExtra<LONG>(w->extra, nIndex, dwNewLong);
    }
    if (!FitsInLong(nIndex)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR value = (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE) ? static_cast<LONG_PTR>(static_cast<DWORD>(dwNewLong))
                                                                  : static_cast<LONG_PTR>(dwNewLong);
    return static_cast<LONG>(SetField(w, nIndex, value));
}
