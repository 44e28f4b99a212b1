/*
 * Shortens the dialog, then walks its descendants with one Collapse record passed through the
 * enumeration's parameter; nothing is kept between calls.
 */
#include "collapse_dialog.h"

#include "win32/window_relations.h"

namespace {

struct Collapse {
    HWND dialog;
    LONG top;    // the control's top, dialog client coordinates
    LONG shift;  // how far the windows below move up
};

// Only the dialog's own children move: a grandchild moves with its parent already.
BOOL CALLBACK EnumCallback_MoveChildWindowsUp(HWND hwnd, LPARAM lParam) {
    const auto* c = reinterpret_cast<const Collapse*>(lParam);
    if (::GetParent(hwnd) != c->dialog) return TRUE;
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    POINT topLeft{r.left, r.top};
    ::ScreenToClient(c->dialog, &topLeft);
    // Strictly below: a window level with the control's top stays too.
    if (topLeft.y > c->top)
        ::SetWindowPos(hwnd, nullptr, topLeft.x, topLeft.y - c->shift, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

}  // namespace

void AF_BCollapseDialog::CollapseDialogBasedOnControl(CWnd* pDialog, UINT nID) {
    if (!pDialog || !pDialog->GetSafeHwnd()) return;
    CWnd* control = pDialog->GetDlgItem(static_cast<int>(nID));
    if (!control) return;
    CRect r;
    control->GetWindowRect(&r);
    pDialog->ScreenToClient(&r);
    const int h = r.Height();
    CRect window;
    pDialog->GetWindowRect(&window);
    pDialog->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - h,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The high word is the system font's height, which equals eight vertical units. At 16 pixels,
    // four units are 4 * (16 / 8) = 8, so a control 20 high gives a shift of 28.
    Collapse c{pDialog->m_hWnd, r.top, h + 4 * (HIWORD(static_cast<DWORD>(::GetDialogBaseUnits())) / 8)};
    ::EnumChildWindows(pDialog->m_hWnd, &EnumCallback_MoveChildWindowsUp, reinterpret_cast<LPARAM>(&c));
}
