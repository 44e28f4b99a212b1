/*
 * Finds the screen space for a drop-down list and moves the list window there.
 */
#include "controls/combos/drop_down_placement.h"

#include "win32/coordinates.h"
#include "win32/monitors.h"
#include "win32/rect_functions.h"
#include "win32/system_metrics.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace qv::combos {

RECT WorkAreaNear(HWND hwnd) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    info.cbSize = sizeof(info);
    if (HMONITOR monitor = ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
        monitor && ::GetMonitorInfoW(monitor, &info))
        return info.rcWork;
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void PlaceList(HWND list, const RECT& screen) {
    RECT now{};
    ::GetWindowRect(list, &now);
    if (::EqualRect(&now, &screen)) return;
    POINT topLeft{screen.left, screen.top};
    // MoveWindow takes a child's position in its parent's client coordinates but a top-level
    // window's in screen coordinates, so only a child is converted.
    if (::GetWindowLongW(list, GWL_STYLE) & WS_CHILD) ::ScreenToClient(::GetParent(list), &topLeft);
    ::MoveWindow(list, topLeft.x, topLeft.y, screen.right - screen.left, screen.bottom - screen.top, TRUE);
}

}  // namespace qv::combos
