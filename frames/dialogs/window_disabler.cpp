/*
 * Switches all descendants of one window on or off, leaving out listed control ids and whatever is
 * nested in them. EnableChildWindows stores the wanted state in the object and passes the object
 * as the enumeration's LPARAM, where the static callback finds the state and the exceptions.
 */
#include "window_disabler.h"

#include <algorithm>

#include "win32/window_relations.h"

AF_CWindowDisabler::AF_CWindowDisabler(CWnd* window) : m_pWnd(window) {}

AF_CWindowDisabler::AF_CWindowDisabler(CWnd* window, const std::vector<UINT>& exceptions)
    : m_pWnd(window), m_exceptions(exceptions) {}

bool AF_CWindowDisabler::IsException(HWND hwnd) const {
    const auto id = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWL_ID));
    return std::find(m_exceptions.begin(), m_exceptions.end(), id) != m_exceptions.end();
}

// An excepted control keeps its parts as they are too: a combo box's edit stays enabled with it.
bool AF_CWindowDisabler::InsideException(HWND hwnd) const {
    const HWND top = m_pWnd->GetSafeHwnd();
    // The climb stops below the window itself, so that window's own id excepts nothing.
    for (HWND up = ::GetParent(hwnd); up && up != top; up = ::GetParent(up))
        if (IsException(up)) return true;
    return false;
}

BOOL AF_CWindowDisabler::EnumChildProc(HWND hwnd, LPARAM lParam) {
    auto* self = reinterpret_cast<AF_CWindowDisabler*>(lParam);
    // EnumChildWindows also visits grandchildren, so their ancestors need checking; TRUE goes on
    // with the next window.
    if (!self->m_exceptions.empty() && (self->IsException(hwnd) || self->InsideException(hwnd))) return TRUE;
    ::EnableWindow(hwnd, self->m_bEnable);
    return TRUE;
}

void AF_CWindowDisabler::EnableChildWindows(BOOL enable) {
    m_bEnable = enable;
    if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
    EnumChildWindows(m_pWnd->GetSafeHwnd(), &EnumChildProc, reinterpret_cast<LPARAM>(this));
}
