// GetWindowRect (screen coordinates) and GetClientRect (client coordinates).
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/windows_core.h"

namespace {

// The window is checked before the output pointer, as the original reports them.
template <class Read>
BOOL ReadRect(HWND hWnd, LPRECT lpRect, Read read) {
    auto w = win32::detail::WindowOrError(hWnd);
    if (!w) return FALSE;
    if (!lpRect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32::detail::UserLock lock;
    *lpRect = read(*w);
    return TRUE;
}

}  // namespace

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    return ReadRect(hWnd, lpRect, [](const auto& w) { return w.windowRect; });
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    return ReadRect(hWnd, lpRect, [](const auto& w) {
        const RECT& c = w.clientRect;
        return RECT{0, 0, c.right - c.left, c.bottom - c.top};
    });
}
