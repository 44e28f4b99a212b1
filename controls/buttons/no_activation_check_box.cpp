/*
 * Keeps a check box out of the user's reach by answering its activation, focus, hit-test and click
 * messages without passing them to the button class.
 */
#include "controls/buttons/no_activation_check_box.h"

#include "win32/focus.h"
#include "win32/hit_testing.h"

BEGIN_MESSAGE_MAP(AF_CNoActivationCheckBox, CButton)
ON_WM_ACTIVATE()
ON_WM_MOUSEACTIVATE()
ON_WM_SETFOCUS()
ON_WM_NCHITTEST()
ON_MESSAGE(WM_NCACTIVATE, &AF_CNoActivationCheckBox::OnNcActivate)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void AF_CNoActivationCheckBox::OnActivate(UINT, CWnd*, BOOL) {}

// Neither activates nor lets the click through (MA_NOACTIVATEANDEAT is 4; 3 would pass it on).
int AF_CNoActivationCheckBox::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATEANDEAT; }

void AF_CNoActivationCheckBox::OnSetFocus(CWnd* previous) {
    // The window that just lost the focus gets it back; previous is null when there was none.
    if (previous && previous->m_hWnd) ::SetFocus(previous->m_hWnd);
}

LRESULT AF_CNoActivationCheckBox::OnNcHitTest(CPoint) { return HTCLIENT; }

LRESULT AF_CNoActivationCheckBox::OnNcActivate(WPARAM, LPARAM) { return FALSE; }

// With no call to the base, the button neither captures the mouse nor toggles.
void AF_CNoActivationCheckBox::OnLButtonDown(UINT, CPoint) {}

void AF_CNoActivationCheckBox::OnLButtonDblClk(UINT, CPoint) {}
