// ClientToScreen, ScreenToClient and MapWindowPoints.
#include "win32/coordinates.h"

#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"

namespace {

bool Origin(HWND hwnd, POINT& out) {
    if (!hwnd) {
        out = POINT{0, 0};
        return true;
    }
    auto w = win32::detail::WindowOrError(hwnd);
    if (!w) return false;
    win32::detail::UserLock lock;
    out = win32::detail::ClientOrigin(*w);
    return true;
}

}  // namespace

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    POINT o;
    if (!hWnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!Origin(hWnd, o) || !lpPoint) return FALSE;
    lpPoint->x += o.x;
    lpPoint->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    POINT o;
    if (!hWnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!Origin(hWnd, o) || !lpPoint) return FALSE;
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    POINT from;
    POINT to;
    SetLastError(ERROR_SUCCESS);
    if (!Origin(hWndFrom, from) || !Origin(hWndTo, to)) return 0;
    LONG dx = from.x - to.x;
    LONG dy = from.y - to.y;
    if (lpPoints)
        for (UINT i = 0; i < cPoints; ++i) {
            lpPoints[i].x += dx;
            lpPoints[i].y += dy;
        }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}
