// A check box used as an indicator: only the program sets it. It never takes activation,
// focus or mouse input; clicks are swallowed.
#pragma once

#include "mfc/afxwin.h"

class AF_CNoActivationCheckBox : public CButton {
public:
    AF_CNoActivationCheckBox() = default;
    ~AF_CNoActivationCheckBox() override = default;

protected:
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnNcActivate(WPARAM active, LPARAM);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
