// RegisterClassW / RegisterClassExW / UnregisterClassW / GetClassInfoW / GetClassInfoExW.
#include "win32/detail/name_fold.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_class.h"
#include "win32/error_codes.h"
#include "win32/window_classes.h"

namespace {

using win32::detail::WindowClass;

// The original limits class names to 256 units including the terminator.
constexpr size_t kMaxClassName = 255;

bool IsValidDefinition(const WNDCLASSEXW& wc) {
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName)) return false;
    size_t length = std::u16string_view(wc.lpszClassName).size();
    if (length == 0 || length > kMaxClassName) return false;
    return wc.cbClsExtra >= 0 && wc.cbWndExtra >= 0;
}

ATOM Register(const WNDCLASSEXW& wc) {
    if (!IsValidDefinition(wc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    win32::detail::UserLock lock;
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->atom = win32::detail::AddClassAtom(c->name, 0);
    if (!c->atom) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtraBytes = wc.cbClsExtra;
    c->wndExtraBytes = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSmall = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->SetMenuName(wc.lpszMenuName);
    c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    if (!win32::detail::AddClass(c)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return c->atom;
}

void Describe(const WindowClass& c, WNDCLASSEXW& out) {
    out.cbSize = sizeof(WNDCLASSEXW);
    out.style = c.style;
    out.lpfnWndProc = c.proc;
    out.cbClsExtra = c.clsExtraBytes;
    out.cbWndExtra = c.wndExtraBytes;
    out.hInstance = c.instance;
    out.hIcon = c.icon;
    out.hCursor = c.cursor;
    out.hbrBackground = c.background;
    out.lpszMenuName = c.MenuName();
    out.lpszClassName = c.name.c_str();
    out.hIconSm = c.iconSmall;
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* lpWndClass) {
    if (!lpWndClass || lpWndClass->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*lpWndClass);
}

ATOM RegisterClassW(const WNDCLASSW* lpWndClass) {
    if (!lpWndClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WNDCLASSW& w = *lpWndClass;
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), w.style, w.lpfnWndProc, w.cbClsExtra, w.cbWndExtra, w.hInstance, w.hIcon,
                   w.hCursor, w.hbrBackground, w.lpszMenuName, w.lpszClassName, nullptr};
    return Register(ex);
}

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
    win32::detail::UserLock lock;
    ATOM atom = win32::detail::ResolveClassAtom(lpClassName);
    auto c = atom ? win32::detail::FindModuleClass(atom, hInstance) : nullptr;
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    win32::detail::RemoveClass(c);
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx) {
    if (!lpwcx) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32::detail::UserLock lock;
    auto c = win32::detail::FindClass(lpszClass, hInstance);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    Describe(*c, *lpwcx);
    return c->atom;
}

BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass) {
    if (!lpWndClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WNDCLASSEXW ex{};
    BOOL atom = GetClassInfoExW(hInstance, lpClassName, &ex);
    if (!atom) return FALSE;
    *lpWndClass = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon,
                            ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return atom;
}
