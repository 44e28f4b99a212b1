// Dialog data exchange: CWnd::UpdateData hands a CDataExchange to DoDataExchange, whose DDX_
// calls move data between a dialog's controls and the object's members in the direction it
// names. DDX_Control ties a control object to the dialog's control of an id.
#pragma once

#include "mfc/wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The dialog's control of that id, remembered as the one a failed validation goes back
    // to; a missing control throws the framework's not-supported exception.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit control: a failed validation also selects its text.
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed: while validating, the focus goes back to the control last
    // prepared; then the framework's user exception is thrown.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;  // TRUE: controls to members (and validate); FALSE: members to controls
    CWnd* m_pDlgWnd;

private:
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Subclasses the dialog's control nIDC with rControl the first time (while rControl has no
// window); later exchanges leave it. A missing control, or one that another object already
// owns, throws the framework's not-supported exception.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
