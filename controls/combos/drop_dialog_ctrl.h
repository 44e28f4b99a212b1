// Qv_CDropDialogCtrl: a field that looks like a drop-down combo box (an edit and a down-arrow
// button in a sunken frame) but drops a whole dialog, a Qv_CDropDownDlg turned into a topmost
// pop-up on the desktop. Typing in the field completes through the dialog's Lookup. The host
// derives its own control (CreateDialogPtr) and dialog (content and lookup).
//
// Every focus or activation change the control and its dialog make themselves is bracketed by
// the kill-focus counter below and the library's browser-activation counter, so that the
// dropped dialog does not take it for the user leaving it.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/dialog.h"

class QV_CBitmapButton;
class Qv_CDropDownEdit;

// The process-wide kill-focus counter: TRUE adds one, FALSE takes one away, never below 0.
void DisableKillFocus(BOOL disable);
// Nonzero while the counter is above 0: the dropped dialog then stays open on losing the focus.
BOOL IsKillFocusDisabled();

inline constexpr UINT IDC_QV_DROPDLG_BUTTON = 30;
inline constexpr UINT IDC_QV_DROPDLG_EDIT = 32;
// Posted by the dialog when it closes: wParam IDOK, IDCANCEL or 0 (focus lost).
inline constexpr UINT WM_QV_DROPDOWN_CLOSED = 0x05FF;
// Sent by the edit: close the dialog when it is down; answers 1.
inline constexpr UINT WM_QV_CLOSE_DROPDOWN = 0x0600;
// Posted by the control and the dialog to themselves on a mouse activation; lowers the
// counters the activation raised.
inline constexpr UINT WM_QV_POST_DROPDOWN_ACTIVATING = 0x0709;
// WM_COMMAND notification code to the control's parent after every change of the edit's text.
inline constexpr UINT QV_DDN_EDITCHANGE = 1;

class Qv_CDropDialogCtrl : public CWnd {
public:
    explicit Qv_CDropDialogCtrl(BOOL childControls = TRUE, BOOL button = TRUE);
    ~Qv_CDropDialogCtrl() override;
    Qv_CDropDialogCtrl(const Qv_CDropDialogCtrl&) = delete;
    Qv_CDropDialogCtrl& operator=(const Qv_CDropDialogCtrl&) = delete;

    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual Qv_CDropDownEdit* CreateDropdownEdit(CRect& rect);
    // Called by the edit after each accepted typed character.
    virtual void OnEditChange(UINT ch);
    virtual void DropDialogDown();
    virtual void CloseDropDownDialog();
    virtual BOOL Lookup(CString& text);
    virtual void FreeResources();
    // The dialog to drop; the base makes a Qv_CDropDownDlg from the default template.
    virtual CDialog* CreateDialogPtr();
    virtual BOOL CreateDropdownDialog(BOOL show, BOOL toggle);
    // Not called by this class.
    virtual void PositionDialog();

    BOOL IsDropDownDialogDown() const;
    Qv_CDropDownEdit* GetEditCtrl() const { return m_pEdit; }
    CDialog* GetDialog() const { return m_pDialog; }
    QV_CBitmapButton* GetButton() const { return m_pButton; }
    CString GetEditText() const;
    void SetEditText(CString& text);
    void SetEditCtrlStyle(DWORD style);
    DWORD GetEditCtrlStyle() const;
    void SetSel(int start, int end, BOOL bNoScroll = FALSE);
    void SetSel(DWORD sel, BOOL bNoScroll = FALSE);
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    void Cut();
    void Copy();
    void Paste();
    void SetEditReadOnly();

    BOOL GetCloseDialogOnUserEdit() const { return m_bCloseDialogOnUserEdit; }
    void SetCloseDialogOnUserEdit(BOOL close) { m_bCloseDialogOnUserEdit = close; }
    BOOL CanDisplayContextMenu() const { return m_bDisplayContextMenu; }
    void SetDisplayContextMenu(BOOL display) { m_bDisplayContextMenu = display; }
    void SetNofityParentOfEditChange(BOOL notify);
    // Whether closing hides the dialog and keeps it for the next drop (the default).
    BOOL GetKeepDialog() const { return m_bKeepDialog; }
    void SetKeepDialog(BOOL keep) { m_bKeepDialog = keep; }
    CWnd* GetParentWnd() const { return m_pParent; }
    UINT GetControlId() const { return m_nID; }

    // The close step itself (WM_QV_DROPDOWN_CLOSED); the other operations call it with zeros.
    afx_msg LRESULT OnDropdownClose(WPARAM wParam, LPARAM lParam);

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDownArrow();
    afx_msg LRESULT OnCloseDropdownDialog(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnColorStatic(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostDropdownActivating(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    // Makes the hidden dialog for a lookup or a key, with the focus kept in the edit.
    void MakeHiddenDialog();
    // Activations whose posted message can no longer arrive give back what they raised.
    void GiveBackPendingActivations();

    Qv_CDropDownEdit* m_pEdit;
    QV_CBitmapButton* m_pButton;
    CDialog* m_pDialog;
    BOOL m_bCloseDialogOnUserEdit;
    BOOL m_bKeepDialog;
    BOOL m_bDropped;
    CWnd* m_pParent;
    UINT m_nID;
    BOOL m_bChildControls;
    BOOL m_bButton;
    BOOL m_bDisplayContextMenu;
    // Mouse activations whose posted WM_QV_POST_DROPDOWN_ACTIVATING has not come yet; the
    // counters they raised are lowered at WM_DESTROY when the window goes first.
    int m_nPendingActivations;

    DECLARE_MESSAGE_MAP()
};

// The answer both the control and its edit give WM_GETDLGCODE: inside a dialog box (an
// ancestor of class "#32770") characters and arrows, leaving Tab, Enter and Escape to it;
// elsewhere all keys.
UINT QvDropDownDlgCode(HWND window);

// Both counters raised for the life of the object: the kill-focus counter and the library's
// browser-activation counter, raised in that order and lowered in the same order.
class QvDropDownFocusBracket {
public:
    QvDropDownFocusBracket();
    ~QvDropDownFocusBracket();
    QvDropDownFocusBracket(const QvDropDownFocusBracket&) = delete;
    QvDropDownFocusBracket& operator=(const QvDropDownFocusBracket&) = delete;
};
