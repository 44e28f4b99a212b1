// GetClassNameW and the class data behind GetClassLongPtrW / SetClassLongPtrW.
#include <algorithm>

#include "win32/detail/extra_bytes.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/window_classes.h"

namespace {

using win32::detail::WindowClass;

std::shared_ptr<WindowClass> ClassOf(HWND hWnd) {
    auto w = win32::detail::WindowOrError(hWnd);
    return w ? w->windowClass : nullptr;
}

ULONG_PTR ReadField(const WindowClass& c, int index, bool& ok) {
    ok = true;
    switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c.MenuName());
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wndExtraBytes);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.clsExtraBytes);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default: ok = false; return 0;
    }
}

// Changes a field; the previous value is returned. The atom cannot change.
ULONG_PTR WriteField(WindowClass& c, int index, LONG_PTR value, bool& ok) {
    ULONG_PTR old = ReadField(c, index, ok);
    if (!ok || index == GCW_ATOM) {
        ok = false;
        return 0;
    }
    switch (index) {
    case GCLP_MENUNAME:
        // The previous string is handed back, so it lives as long as the class.
        if (c.menuIsText) {
            c.retiredMenuTexts.push_back(std::move(c.menuText));
            old = reinterpret_cast<ULONG_PTR>(c.retiredMenuTexts.back().c_str());
        }
        c.SetMenuName(reinterpret_cast<LPCWSTR>(value));
        break;
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c.iconSmall = reinterpret_cast<HICON>(value); break;
    case GCLP_HMODULE: c.instance = reinterpret_cast<HINSTANCE>(value); break;
    // New windows get the new figure; the class's own storage keeps its size.
    case GCL_CBWNDEXTRA: c.wndExtraBytes = static_cast<int>(value); break;
    case GCL_CBCLSEXTRA: c.clsExtraBytes = static_cast<int>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default: break;
    }
    return old;
}

bool IsPointerIndex(int index) {
    switch (index) {
    case GCLP_MENUNAME:
    case GCLP_HBRBACKGROUND:
    case GCLP_HCURSOR:
    case GCLP_HICON:
    case GCLP_HICONSM:
    case GCLP_HMODULE:
    case GCLP_WNDPROC: return true;
    default: return false;
    }
}

}  // namespace

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    auto c = ClassOf(hWnd);
    if (!c) return 0;
    if (!lpClassName || nMaxCount <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    win32::detail::UserLock lock;
    size_t n = std::min(c->name.size(), static_cast<size_t>(nMaxCount - 1));
    std::memcpy(lpClassName, c->name.data(), n * sizeof(WCHAR));
    lpClassName[n] = 0;
    return static_cast<int>(n);
}

ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex) {
    auto c = ClassOf(hWnd);
    if (!c) return 0;
    win32::detail::UserLock lock;
    if (nIndex >= 0) return win32::detail::ReadExtra<ULONG_PTR>(c->extra, nIndex);
    bool ok = false;
    ULONG_PTR value = ReadField(*c, nIndex, ok);
    if (!ok) SetLastError(ERROR_INVALID_INDEX);
    return value;
}

ULONG_PTR SetClassLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    auto c = ClassOf(hWnd);
    if (!c) return 0;
    win32::detail::UserLock lock;
    if (nIndex >= 0) return win32::detail::ExchangeExtra<ULONG_PTR>(c->extra, nIndex, static_cast<ULONG_PTR>(dwNewLong));
    bool ok = false;
    ULONG_PTR old = WriteField(*c, nIndex, dwNewLong, ok);
    if (!ok) SetLastError(ERROR_INVALID_INDEX);
    return old;
}

// The 32-bit forms reach the extra bytes and the fields that fit in 32 bits.
DWORD GetClassLongW(HWND hWnd, int nIndex) {
    auto c = ClassOf(hWnd);
    if (!c) return 0;
    win32::detail::UserLock lock;
    if (nIndex >= 0) return win32::detail::ReadExtra<DWORD>(c->extra, nIndex);
    bool ok = !IsPointerIndex(nIndex);
    DWORD value = ok ? static_cast<DWORD>(ReadField(*c, nIndex, ok)) : 0;
    if (!ok) SetLastError(ERROR_INVALID_INDEX);
    return value;
}

DWORD SetClassLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    auto c = ClassOf(hWnd);
    if (!c) return 0;
    win32::detail::UserLock lock;
    if (nIndex >= 0) return win32::detail::ExchangeExtra<DWORD>(c->extra, nIndex, static_cast<DWORD>(dwNewLong));
    bool ok = !IsPointerIndex(nIndex);
    DWORD old = ok ? static_cast<DWORD>(WriteField(*c, nIndex, dwNewLong, ok)) : 0;
    if (!ok) SetLastError(ERROR_INVALID_INDEX);
    return old;
}
