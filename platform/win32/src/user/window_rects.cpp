// GetWindowRect (screen coordinates) and GetClientRect (client coordinates).
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/windows_core.h"

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    auto w = win32::detail::WindowOrError(hWnd);
    if (!w) return FALSE;
    if (!lpRect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32::detail::UserLock lock;
    *lpRect = w->windowRect;
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    auto w = win32::detail::WindowOrError(hWnd);
    if (!w) return FALSE;
    if (!lpRect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32::detail::UserLock lock;
    const RECT& c = w->clientRect;
    *lpRect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}
