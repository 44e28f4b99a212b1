// The two companions of the tree combo box: QV_CTreeComboBoxListBox, the tree list box that
// takes over the combo box's drop-down list window and turns clicks and selection changes
// in the drop-down into branch toggling and choices; and QV_CTreeComboBoxEditControl, the
// combo box's edit, which hands Left, Right and Enter to the open drop-down, keeps showing
// the selected row's display text and searches the tree as the user types.
#pragma once

#include "controls/combos/look_ahead_combo_box.h"
#include "controls/trees/tree_list_box.h"

class AF_CTreeComboBoxEx;

class QV_CTreeComboBoxListBox : public QV_CTreeListBox {
public:
    QV_CTreeComboBoxListBox();
    ~QV_CTreeComboBoxListBox() override;

    void SetOwnerCombo(AF_CTreeComboBoxEx* owner) { m_pOwner = owner; }
    AF_CTreeComboBoxEx* GetOwnerCombo() const { return m_pOwner; }

    // The row's display text into a buffer sized from GetChildItemTextLength; -1 without a node.
    int GetChildItemText(int row, LPWSTR buffer);
    int GetChildItemTextLength(int row);
    // A new icon of the row's first image, which the caller destroys; null without one.
    HICON GetItemIcon(int row);

    // Drawn as focused: the drop-down never has the focus.
    BOOL HasFocus() override { return TRUE; }
    void Expand(int row) override;
    void Collapse(int row) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Header and separator rows never; otherwise as the combo box says.
    virtual bool IsItemAllowedToBeSelected(int row);

    // Changes whenever nodes are made or the tree is emptied: measured widths then expire.
    long long GetContentStamp() const { return (m_resets << 32) + m_nNextHandle; }
    // Changes whenever rows are shown or hidden through Expand and Collapse.
    long long GetLayoutStamp() const { return m_layoutChanges; }
    // The row's node; null for a row out of range.
    CTreeNode* RowNode(int row) { return NodeAt(row); }

protected:
    AF_CTreeComboBoxEx* m_pOwner;
    BOOL m_bButtonUp;
    // The press toggled a branch or fell on a row that may not be chosen: its release must
    // not choose the row either.
    bool m_bPressConsumed;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnSelchange();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnGetText(WPARAM row, LPARAM buffer);
    afx_msg LRESULT OnGetTextLen(WPARAM row, LPARAM);
    afx_msg LRESULT OnResetContent(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void Toggle(int row, CTreeNode* node);
    // The point (client coordinates) is on the list's scroll bar.
    bool OnScrollBar(const CPoint& point);

    long long m_resets;
    long long m_layoutChanges;
};

class QV_CTreeComboBoxEditControl : public AF_CLookAheadEditComboBox_Edit {
public:
    QV_CTreeComboBoxEditControl();
    ~QV_CTreeComboBoxEditControl() override;

    void SetParentCombo(AF_CTreeComboBoxEx* combo);

    using AF_CLookAheadEditComboBox_Edit::Lookup;
    BOOL Lookup(CString& text) override;

protected:
    AF_CTreeComboBoxEx* GetParentEnum() const;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
