// The extended check-box tree list box: every node carries a check, and a node with children
// shows whether all, some or none of its descendants are checked. Checking a node applies to
// its whole subtree and recomputes its ancestors, so a node with children is checked exactly
// when all its descendants are.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/trees/tree_list_box.h"
#include "mfc/array.h"
#include "mfc/image_list.h"

// The shape of a tree: a count that grows whenever nodes come, go or move between rows, so
// that the remembered summaries of the nodes made for that tree can tell they are out of date.
struct QV_CCheckTreeShape {
    std::uint64_t generation = 1;
};

class CCheckboxTreeNode : public CTreeNode {
public:
    CCheckboxTreeNode() = default;
    using CTreeNode::CTreeNode;
    ~CCheckboxTreeNode() override;

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);

    // Whether any and whether all of the descendants are checked (all is FALSE without
    // children). Remembered while no flag below and the tree's shape do not change, so
    // repainting a row costs the same whatever hides below it.
    void SurveyDescendants(bool& any, bool& all);
    // Ties the node to its tree's shape; until then nothing is remembered.
    void SetShape(std::shared_ptr<QV_CCheckTreeShape> shape) { m_shape = std::move(shape); }

private:
    void ForgetAncestorSurveys();

    bool m_checked = false;
    std::shared_ptr<QV_CCheckTreeShape> m_shape;
    bool m_surveyValid = false;
    std::uint64_t m_surveyGeneration = 0;
    bool m_anyBelow = false;
    bool m_allBelow = false;
};

class QV_CExCheckBoxTreeListBox : public QV_CTreeListBox {
public:
    // The images of bitmap 3336.
    enum CheckImage { kAllChecked = 0, kSomeChecked = 1, kChecked = 2, kUnchecked = 3 };

    QV_CExCheckBoxTreeListBox();
    ~QV_CExCheckBoxTreeListBox() override = default;

    // Whether nodes with children show their summary image; TRUE by default.
    void IncludeParentChecks(bool include) { m_bIncludeParentChecks = include; }
    // Checks every node whose display text is one of the texts (case-sensitive): the nodes below
    // each root, and a root itself only when it has no children.
    void CheckItems(CArray<CString, CString>* texts);
    // Unchecks every node.
    void ClearAllChecks();
    // TRUE when any node, root or not, is checked.
    BOOL IsAnyLeafChecked();

    // Item data of every checked node below the roots, in pre-order, root by root.
    virtual void FillSelNodes(CArray<DWORD, DWORD>* data);
    // Display texts of the checked nodes without children below the roots.
    virtual void GetCheckedLeafItemNames(CArray<CString, CString>* names);
    // Display texts of the checked roots without children.
    virtual void GetCheckedSingleTopLevelItemNames(CArray<CString, CString>* names);
    // Toggles the node's subtree (and the roots of the same text), or with LBS_MULTIPLESEL the
    // subtree of every selected row.
    virtual void CheckAllSelectedItems(CCheckboxTreeNode* node);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // Over the image what the check or the summary means; right of the gutter the tree's own
    // text. The column is -1 either way unless the tree's own text sets it.
    CString GetTextUnderPoint(const CPoint& point, int row, int& column) override;

    // The summary image of a node, or -1 when it shows none.
    int GetCheckImage(CCheckboxTreeNode* node);

protected:
    CTreeNode* CreateTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD data, int handle,
                              CTreeNode* parent) override;
    void CheckAllItem();
    // One node found by the search below the roots gets the check with its subtree.
    void SetCheck(DWORD data, bool check);
    void SetCheck(CString text, bool check);
    void SetCheck(CCheckboxTreeNode* node, bool check, bool withChildren);
    void SetCheckWithChildren(CCheckboxTreeNode* node, bool check);
    // Each ancestor becomes checked exactly when all its descendants are.
    void UpdateParentCheck(CCheckboxTreeNode* node, bool check);
    // TRUE when a descendant is checked; `all` when the node has children and all are checked.
    BOOL AreChildrenChecked(CCheckboxTreeNode* node, bool& all);
    // Every root of the node's display text takes the check with its subtree.
    void CheckIdenticalItems(CCheckboxTreeNode* node, bool check);
    // Null when the node's level is at most `level`; else its ancestor at that level, whose
    // display text goes into `text`.
    CCheckboxTreeNode* GetParentNode(CCheckboxTreeNode* node, int level, CString& text);
    // TRUE when a node below a root is checked.
    BOOL IsThereNodeSelection();

    // Row changes change the tree's shape.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

    CImageList m_checkImages;
    bool m_bIncludeParentChecks;
    std::shared_ptr<QV_CCheckTreeShape> m_shape;

private:
    void ToggleSubtree(CCheckboxTreeNode* node, bool& newState);
};
