// Qv_CDropDownEdit: the look-ahead edit of a drop-down dialog control. Its completions come
// from the control (and so from the dropped dialog's Lookup); Up and Down drop the dialog,
// Tab, Enter and Escape go to the control, and a tooltip shows the whole text.
#pragma once

#include "controls/edits/look_ahead_edit.h"
#include "mfc/tooltip_ctrl.h"

class Qv_CDropDialogCtrl;

class Qv_CDropDownEdit : public AF_CLookAheadEdit {
public:
    Qv_CDropDownEdit();
    ~Qv_CDropDownEdit() override;
    Qv_CDropDownEdit(const Qv_CDropDownEdit&) = delete;
    Qv_CDropDownEdit& operator=(const Qv_CDropDownEdit&) = delete;

    using CWnd::SetParent;
    void SetParent(Qv_CDropDialogCtrl* control) { m_pControl = control; }
    Qv_CDropDialogCtrl* GetControl() const { return m_pControl; }
    // Stored only: the parent hears of every change whatever it says.
    void SetNofityParentOfEditChange(BOOL notify) { m_bNotifyParent = notify; }
    BOOL GetNofityParentOfEditChange() const { return m_bNotifyParent; }

    using AF_CLookAheadEdit::Lookup;
    BOOL Lookup(CString& text) override;
    BOOL GetToolTipText(NMTTDISPINFOW* info, LRESULT* pResult);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnColorStatic(WPARAM wParam, LPARAM lParam);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    // A read-only edit that is enabled is painted in the window colour.
    bool PaintsAsWindow() const;
    HBRUSH WindowBrush();
    void MakeToolTip();
    void ToolTipToTop();

    CToolTipCtrl* m_pToolTip;
    int m_nTipRequested;
    BOOL m_bNotifyParent;
    Qv_CDropDialogCtrl* m_pControl;
    HBRUSH m_hBackground;
    WCHAR* m_pszTipText;

    DECLARE_MESSAGE_MAP()
};
