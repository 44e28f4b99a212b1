// CWnd's members for where a window is, whether it is shown and enabled, its font, and the
// owner and centring rules that modal dialogs use.
#include "mfc/wnd.h"

#include "mfc/gdi_objects.h"
#include "mfc/win_app.h"
#include "win32/dialogs.h"

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    if (!lpRect) return;
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    return font ? CFont::FromHandle(font) : nullptr;
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const {
    if (!lpRect) return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    if (!lpRect) return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }

namespace {

RECT WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor && ::GetMonitorInfoW(monitor, &info)) return info.rcWork;
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// The start that centres a length over [from, to) and keeps it inside [low, high) where it fits.
int CentredStart(int length, int from, int to, int low, int high) {
    int start = from + ((to - from) - length) / 2;
    if (start + length > high) start = high - length;
    if (start < low) start = low;
    return start;
}

}  // namespace

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    if (!::IsWindow(m_hWnd)) return;
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND desktop = ::GetDesktopWindow();

    RECT area{};    // where the window must stay, in the coordinates it is placed in
    RECT centre{};  // what it is centred over, in the same coordinates
    if (child) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        centre = area;
        HWND other = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
        if (other && other != desktop && ::IsWindow(other)) {
            ::GetWindowRect(other, &centre);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&centre), 2);
        }
    } else {
        HWND owner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        if (owner == desktop) owner = nullptr;
        // An owner the user cannot see is no place to centre on.
        if (owner && (!::IsWindowVisible(owner) || ::IsIconic(owner))) owner = nullptr;
        area = WorkAreaOf(::MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST));
        if (owner) {
            ::GetWindowRect(owner, &centre);
        } else {
            centre = area;
        }
    }
    const int x = CentredStart(width, centre.left, centre.right, area.left, area.right);
    const int y = CentredStart(height, centre.top, centre.bottom, area.top, area.bottom);
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
    HWND hWnd = pParent ? pParent->m_hWnd : nullptr;
    if (!hWnd) {
        CWnd* main = AfxGetMainWnd();
        hWnd = main ? main->m_hWnd : nullptr;
    }
    // A popup cannot be owned by a child window.
    while (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) hWnd = ::GetParent(hWnd);
    if (pWndTop) {
        HWND top = hWnd;
        for (HWND up = top ? ::GetParent(top) : nullptr; up; up = ::GetParent(up)) top = up;
        *pWndTop = top;
    }
    return FromHandle(hWnd);
}
