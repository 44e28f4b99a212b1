// Removing the space of one control from a dialog: the dialog gets shorter by the control's
// height and the windows below it move up.
#pragma once

#include "mfc/afxwin.h"

class AF_BCollapseDialog {
public:
    // The dialog shrinks by the control's height h; its own children below the control's top
    // move up by h and four vertical dialog units (of the system font). The control itself
    // stays. An id that names no child changes nothing.
    static void CollapseDialogBasedOnControl(CWnd* pDialog, UINT nID);
};
