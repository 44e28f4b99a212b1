// The abstract host of pages: it hears of every change of a page's pending edits and offers
// the size of the largest page and moving its own controls.
#pragma once

#include "mfc/afxwin.h"

class AF_CContainedDialog;

class AF_CContainerDialog : public CDialog {
    DECLARE_DYNAMIC(AF_CContainerDialog)
public:
    AF_CContainerDialog(UINT nIDTemplate, CWnd* pParentWnd);

    virtual void OnContainedDlgModified(BOOL bModified, AF_CContainedDialog* pPage) = 0;

protected:
    // Raises the size (dialog units) to at least the page's template size.
    virtual void UpdateCategoryDialogSizeMinMax(AF_CContainedDialog* pPage, CSize& size);
    virtual void MoveControl(UINT nID, int dx, int dy, int dWidth, int dHeight);

    DECLARE_MESSAGE_MAP()
};
