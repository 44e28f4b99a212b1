// The check-box tree list box: a tree list box with a two-state check box in the left gutter of
// every node without children. A click in the gutter or the space bar toggles the check.
#pragma once

#include "controls/trees/tree_list_box.h"
#include "mfc/array.h"

// A tree node with a checked flag (FALSE when made).
class ACheckboxTreeNode : public CTreeNode {
public:
    ACheckboxTreeNode() = default;
    using CTreeNode::CTreeNode;

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    // A hook for derived nodes; does nothing here.
    virtual void OnCheckChanged(bool) {}

private:
    bool m_checked = false;
};

class CTwoStateCheckboxTreeNode : public ACheckboxTreeNode {
public:
    using ACheckboxTreeNode::ACheckboxTreeNode;
};

// What the check-box trees share: the gutter, the reports of checked nodes and the space bar.
class QV_ACheckBoxTreeListBox : public QV_CTreeListBox {
public:
    QV_ACheckBoxTreeListBox();
    ~QV_ACheckBoxTreeListBox() override = default;

    // Item data of every checked node below the roots, in pre-order, root by root.
    void FillSelNodes(CArray<DWORD, DWORD>* data);
    // Display texts of every checked node below the roots, in the same order.
    virtual void GetCheckedItemNames(CArray<CString, CString>* names);
    // The toggling the space bar asks for; nothing here.
    virtual void CheckAllSelectedItems(ACheckboxTreeNode* node);

protected:
    CTreeNode* CreateTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD data, int handle,
                              CTreeNode* parent) override;
    // The node itself when its level is at most `level` (text unchanged); else its ancestor at
    // that level, whose display text goes into `text`.
    ACheckboxTreeNode* GetParentNode(ACheckboxTreeNode* node, int level, CString& text);

    afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

class QV_CCheckBoxTreeListBox : public QV_ACheckBoxTreeListBox {
public:
    QV_CCheckBoxTreeListBox();
    ~QV_CCheckBoxTreeListBox() override = default;

    // Sets every node without children (roots included) to `check`.
    void CheckAllItem(bool check);
    // Checks every node whose display text is one of the texts (case-sensitive): the nodes below
    // each root, and a root itself only when it has no children.
    void CheckItems(CArray<CString, CString>* texts);
    // Display texts of the checked roots.
    virtual void GetCheckedParentItemNames(CArray<CString, CString>* names);
    // Toggles the node, or with LBS_MULTIPLESEL the node of every selected row.
    virtual void CheckAllSelectedItems(CTwoStateCheckboxTreeNode* node);
    void CheckAllSelectedItems(ACheckboxTreeNode* node) override;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // Over a box "Included" or "Not included"; right of the gutter the tree's own text.
    CString GetTextUnderPoint(const CPoint& point, int row, int& column) override;

protected:
    CTreeNode* CreateTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD data, int handle,
                              CTreeNode* parent) override;
    // One node found by the search below the roots; nothing when none matches.
    void SetCheck(DWORD data, bool check);
    void SetCheck(CString text, bool check);
    // A node without children, or a collapsed one with children unless `force`; others unchanged.
    void SetCheck(CTwoStateCheckboxTreeNode* node, bool check, bool force);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
