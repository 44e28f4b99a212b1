// MonitorFromPoint / MonitorFromRect / MonitorFromWindow, GetMonitorInfoW and
// EnumDisplayMonitors.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "win32/detail/screen_state.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/monitors.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::MonitorState;

static_assert(sizeof(MONITORINFO) == 40 && sizeof(MONITORINFOEXW) == 104, "layouts of the original");

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

LONGLONG IntersectionArea(const RECT& a, const RECT& b) {
    LONGLONG w = static_cast<LONGLONG>(std::min(a.right, b.right)) - std::max(a.left, b.left);
    LONGLONG h = static_cast<LONGLONG>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    return (w > 0 && h > 0) ? w * h : 0;
}

// Squared distance between the nearest pixels of two rectangles (0 when they touch or meet).
LONGLONG GapSquared(const RECT& a, const RECT& b) {
    LONGLONG dx = std::max<LONGLONG>({0, static_cast<LONGLONG>(b.left) - (a.right - 1), static_cast<LONGLONG>(a.left) - (b.right - 1)});
    LONGLONG dy = std::max<LONGLONG>({0, static_cast<LONGLONG>(b.top) - (a.bottom - 1), static_cast<LONGLONG>(a.top) - (b.bottom - 1)});
    return dx * dx + dy * dy;
}

// What a miss returns, by the default flag.
HMONITOR Fallback(const std::vector<MonitorState>& list, const RECT& target, DWORD flags) {
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        for (const MonitorState& m : list)
            if (m.primary) return m.handle;
    } else if (flags == MONITOR_DEFAULTTONEAREST) {
        HMONITOR best = nullptr;
        LONGLONG bestGap = std::numeric_limits<LONGLONG>::max();
        for (const MonitorState& m : list) {
            LONGLONG gap = GapSquared(m.monitor, target);
            if (gap < bestGap) {
                bestGap = gap;
                best = m.handle;
            }
        }
        return best;
    }
    return nullptr;
}

const MonitorState* Find(const std::vector<MonitorState>& list, HMONITOR h) {
    for (const MonitorState& m : list)
        if (m.handle == h) return &m;
    return nullptr;
}

}  // namespace

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
    std::vector<MonitorState> list = win32::detail::Monitors();
    for (const MonitorState& m : list)
        if (Contains(m.monitor, pt)) return m.handle;
    return Fallback(list, RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, dwFlags);
}

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
    if (!lprc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const RECT& r = *lprc;
    // An empty rectangle is placed by its corner.
    if (r.right <= r.left || r.bottom <= r.top) return MonitorFromPoint(POINT{r.left, r.top}, dwFlags);
    std::vector<MonitorState> list = win32::detail::Monitors();
    HMONITOR best = nullptr;
    LONGLONG bestArea = 0;
    for (const MonitorState& m : list) {
        LONGLONG area = IntersectionArea(m.monitor, r);
        if (area > bestArea) {
            bestArea = area;
            best = m.handle;
        }
    }
    return best ? best : Fallback(list, r, dwFlags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return nullptr;
    return MonitorFromRect(&r, dwFlags);
}

BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO lpmi) {
    if (!lpmi || (lpmi->cbSize != sizeof(MONITORINFO) && lpmi->cbSize != sizeof(MONITORINFOEXW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<MonitorState> list = win32::detail::Monitors();
    const MonitorState* m = Find(list, hMonitor);
    if (!m) {
        SetLastError(ERROR_INVALID_MONITOR_HANDLE);
        return FALSE;
    }
    lpmi->rcMonitor = m->monitor;
    lpmi->rcWork = m->work;
    lpmi->dwFlags = m->primary ? MONITORINFOF_PRIMARY : 0;
    if (lpmi->cbSize == sizeof(MONITORINFOEXW)) {
        auto* ex = static_cast<MONITORINFOEXW*>(lpmi);
        std::u16string name = u"\\\\.\\DISPLAY";
        for (char c : std::to_string(m->number)) name.push_back(static_cast<char16_t>(c));
        size_t n = std::min<size_t>(name.size(), CCHDEVICENAME - 1);
        std::memcpy(ex->szDevice, name.data(), n * sizeof(WCHAR));
        ex->szDevice[n] = 0;
    }
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData) {
    if (hdc || !lpfnEnum) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (const MonitorState& m : win32::detail::Monitors()) {
        if (lprcClip && IntersectionArea(m.monitor, *lprcClip) == 0) continue;
        RECT r = m.monitor;
        if (!lpfnEnum(m.handle, nullptr, &r, dwData)) break;
    }
    return TRUE;
}
