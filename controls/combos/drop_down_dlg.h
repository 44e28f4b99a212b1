// Qv_CDropDownDlg: the dialog a drop-down dialog control drops. Made hidden from its template
// as a child of the control, placed below or above it on the control's monitor, then turned by
// the control into a topmost pop-up. It closes itself on OK, Cancel and focus loss; it can be
// moved by its top edge and resized by its sides and bottom (never below the template's size),
// keep its size in the profile, and it passes keys typed in its lists and trees to the field.
//
// The pop-up's frame is a one-pixel border (WS_BORDER with the control's style), which answers
// HTBORDER: the edge drag acts on the non-client messages of that border, and HitTest's band
// decides which edge a point on it grabs.
#pragma once

#include <vector>

#include "mfc/afxwin.h"
#include "mfc/dialog.h"

class Qv_CDropDialogCtrl;

// Clears WS_VISIBLE in a dialog template of either format (DLGTEMPLATE or DLGTEMPLATEEX);
// false when the bytes are too short to hold the style.
bool QvHideDialogTemplate(std::vector<BYTE>& bytes);

class Qv_CDropDownDlg : public CDialog {
public:
    enum LOCATION { left = 0, right = 1, top = 2, bottom = 3, none = 4 };

    explicit Qv_CDropDownDlg(CWnd* parent = nullptr, UINT templateId = 0, BOOL allowResize = FALSE,
                             BOOL allowMove = FALSE);
    ~Qv_CDropDownDlg() override;

    virtual void CloseDialog(UINT code);
    // Completes text as the look-ahead edit's lookup does; the base completes nothing.
    virtual BOOL Lookup(CString& text);
    virtual BOOL CreateNonVisible(CWnd* parent);
    // Called each time a kept dialog is shown again.
    virtual void OnDialogShown();
    virtual HCURSOR ChangeCursor(UINT nHitTest, CPoint& point);
    virtual LOCATION HitTest(CPoint& point);
    virtual void DialogResized(CRect& rect, LOCATION location);
    virtual void StoreResizeSize(CString section, CRect& rect);
    virtual void RestoreResizeSize(CString section);
    virtual void PositionDialogCorrectly(CRect& rect);

    void CloseDialog() { CloseDialog(IDOK); }
    using CDialog::OnChildNotify;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void SetParentComboBox(Qv_CDropDialogCtrl* control) { m_pControl = control; }
    Qv_CDropDialogCtrl* GetParentComboBox() const { return m_pControl; }
    void AllowDialogToResize(BOOL allow) { m_bAllowResize = allow; }
    void AllowDialogToMove(BOOL allow) { m_bAllowMove = allow; }
    UINT GetTemplateId() const { return m_nTemplateId; }
    BOOL IsDragging() const { return m_bDragging; }
    const CRect& GetMinimumRect() const { return m_rectMinimum; }
    const CRect& GetTrackingRect() const { return m_rectTracking; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex);
    afx_msg LRESULT OnPostDropdownActivating(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnChildNotify(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    // The field's edit gets the focus, its text selected, and the character typed into it.
    void TypeIntoField(UINT ch);
    // Whether the focus or activation goes to one of the dialog's own windows.
    bool IsOwnWindow(CWnd* other) const;
    void PostLostFocus();
    RECT WorkArea() const;
    // Draws the tracking outline on the screen's context; drawing it again erases it.
    void DrawOutline();
    // Ends a drag without applying it: the outline is erased.
    void CancelDrag();
    bool Resizing() const { return m_bAllowResize && (m_eLocation == left || m_eLocation == right || m_eLocation == bottom); }

    UINT m_nTemplateId;
    int m_nBorderWidth;
    Qv_CDropDialogCtrl* m_pControl;
    BOOL m_bDestroying;
    BOOL m_bDragging;
    BOOL m_bAllowResize;
    BOOL m_bAllowMove;
    CRect m_rectStart;
    CRect m_rectTracking;
    CRect m_rectMinimum;
    HCURSOR m_hDragCursor;
    LOCATION m_eLocation;
    CPoint m_ptLast;
    // Whether the outline is on the screen now, so that it is erased exactly once.
    BOOL m_bOutlineShown;
    // Set while the release gives up the capture itself: that is no lost capture.
    BOOL m_bReleasing;
    int m_nPendingActivations;

    DECLARE_MESSAGE_MAP()
};
