/*
 * Keeps one independent check per node and lets the space bar or a gutter click toggle it. Input
 * reaches CheckAllSelectedItems, a virtual that does nothing in the shared base and toggles flags
 * in the two-state list; the caller then repaints, and DrawItem shows the flag. Checks do not
 * spread between parents and children here. The reports and searches go over m_roots through the
 * shared node walks, and several of them pass over the roots themselves.
 */
#include "controls/trees/check_tree_list_box.h"

#include "controls/trees/check_tree_support.h"
#include "win32/drawing.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"

namespace {

using qv::detail::CheckGutterWidth;

// Null for a null node and for one without a check, which lets the helpers below skip both.
ACheckboxTreeNode* AsCheckNode(CTreeNode* node) { return dynamic_cast<ACheckboxTreeNode*>(node); }

bool IsChecked(CTreeNode* node) {
    ACheckboxTreeNode* check = AsCheckNode(node);
    return check && check->IsChecked();
}

void SetChecked(CTreeNode* node, bool checked) {
    if (ACheckboxTreeNode* check = AsCheckNode(node)) check->SetChecked(checked);
}

void Toggle(CTreeNode* node) {
    if (ACheckboxTreeNode* check = AsCheckNode(node)) check->SetChecked(!check->IsChecked());
}

bool HasText(const CArray<CString, CString>& texts, const CString& text) {
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        if (texts[i] == text) return true;
    return false;
}

}  // namespace

// ---- QV_ACheckBoxTreeListBox --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(QV_ACheckBoxTreeListBox, QV_CTreeListBox)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

QV_ACheckBoxTreeListBox::QV_ACheckBoxTreeListBox() { SetLeftGutterSize(CheckGutterWidth()); }

CTreeNode* QV_ACheckBoxTreeListBox::CreateTreeNode(const CString& text, const QV_CImageIndexArray& images,
                                                   DWORD data, int handle, CTreeNode* parent) {
    return new ACheckboxTreeNode(text, images, data, handle, parent);
}

// With level 0, a node on level 2 yields its root and the root's text. The text is written even
// when the ancestor has no check and the result is therefore null.
ACheckboxTreeNode* QV_ACheckBoxTreeListBox::GetParentNode(ACheckboxTreeNode* node, int level, CString& text) {
    if (!node || node->GetLevel() <= level) return node;
    return AsCheckNode(qv::detail::AncestorAtLevel(node, level, text));
}

// Appends without clearing the array first. A checked root is not reported, even one without
// children.
void QV_ACheckBoxTreeListBox::FillSelNodes(CArray<DWORD, DWORD>* data) {
    if (!data) return;
    qv::detail::ForEachBelowRoots(m_roots, [data](CTreeNode* node) {
        if (IsChecked(node)) data->Add(node->GetItemData());
    });
}

void QV_ACheckBoxTreeListBox::GetCheckedItemNames(CArray<CString, CString>* names) {
    if (!names) return;
    qv::detail::ForEachBelowRoots(m_roots, [names](CTreeNode* node) {
        if (IsChecked(node)) names->Add(node->GetDisplayText());
    });
}

// OnChar calls this once per key press, so an override has to deal with the whole selection
// itself.
void QV_ACheckBoxTreeListBox::CheckAllSelectedItems(ACheckboxTreeNode*) {}

void QV_ACheckBoxTreeListBox::OnChar(UINT character, UINT, UINT) {
    // Only the space bar acts; typed letters do not search the list.
    if (character != VK_SPACE) return;
    std::vector<int> rows = qv::detail::SelectedListRows(*this);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (ACheckboxTreeNode* node = AsCheckNode(NodeAt(rows[i]))) {
            // One call covers every selected row, hence the return. With rows 2 and 5 selected,
            // going on to row 5 would toggle both a second time and undo the change.
            CheckAllSelectedItems(node);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
            return;
        }
        Default();
    }
}

// ---- QV_CCheckBoxTreeListBox --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(QV_CCheckBoxTreeListBox, QV_ACheckBoxTreeListBox)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

QV_CCheckBoxTreeListBox::QV_CCheckBoxTreeListBox() { SetLeftGutterSize(CheckGutterWidth()); }

// The two-state class matters: CheckAllSelectedItems casts to it, and with single selection a node
// of another class would never toggle.
CTreeNode* QV_CCheckBoxTreeListBox::CreateTreeNode(const CString& text, const QV_CImageIndexArray& images,
                                                   DWORD data, int handle, CTreeNode* parent) {
    return new CTwoStateCheckboxTreeNode(text, images, data, handle, parent);
}

// Nodes with children keep their flag; DrawItem shows no box for them.
void QV_CCheckBoxTreeListBox::CheckAllItem(bool check) {
    qv::detail::ForEachNode(m_roots, [check](CTreeNode* node) {
        if (node->GetNumberOfChildren() == 0) SetChecked(node, check);
    });
}

// Only adds checks; a node whose text is not listed keeps the state it had.
void QV_CCheckBoxTreeListBox::CheckItems(CArray<CString, CString>* texts) {
    if (!texts) return;
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) {
        CTreeNode* root = m_roots[i];
        if (root->GetNumberOfChildren() == 0 && HasText(*texts, root->GetDisplayText())) SetChecked(root, true);
        // Needs a name, because ForEachBelow takes its visitor by non-const reference.
        auto visit = [texts](CTreeNode* node) {
            if (HasText(*texts, node->GetDisplayText())) SetChecked(node, true);
        };
        qv::detail::ForEachBelow(root, visit);
    }
}

// Sets one node even when several carry the same data. If a grandchild under the first child and
// the second child itself both hold 7, the second child is set.
void QV_CCheckBoxTreeListBox::SetCheck(DWORD data, bool check) {
    CTreeNode* node =
        qv::detail::FindBelowRoots(m_roots, [data](CTreeNode* n) { return n->GetItemData() == data; });
    if (node) SetChecked(node, check);
}

void QV_CCheckBoxTreeListBox::SetCheck(CString text, bool check) {
    CTreeNode* node =
        qv::detail::FindBelowRoots(m_roots, [&text](CTreeNode* n) { return n->GetDisplayText() == text; });
    if (node) SetChecked(node, check);
}

// With force only a childless node changes; without it a collapsed parent's own flag changes too,
// and its descendants keep theirs.
void QV_CCheckBoxTreeListBox::SetCheck(CTwoStateCheckboxTreeNode* node, bool check, bool force) {
    if (!node) return;
    const bool leaf = node->GetNumberOfChildren() == 0;
    if (leaf || (!force && !node->IsExpanded())) node->SetChecked(check);
}

void QV_CCheckBoxTreeListBox::GetCheckedParentItemNames(CArray<CString, CString>* names) {
    if (!names) return;
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i)
        if (IsChecked(m_roots[i])) names->Add(m_roots[i]->GetDisplayText());
}

// With single selection the node passed in is toggled, not the current row, since a gutter click
// arrives before the list box has moved its selection. With LBS_MULTIPLESEL the argument is
// ignored and the rows selected at that moment count.
void QV_CCheckBoxTreeListBox::CheckAllSelectedItems(CTwoStateCheckboxTreeNode* node) {
    if (!(GetStyle() & LBS_MULTIPLESEL)) {
        Toggle(node);
        return;
    }
    std::vector<int> rows = qv::detail::SelectedListRows(*this);
    for (std::size_t i = 0; i < rows.size(); ++i) Toggle(NodeAt(rows[i]));
}

void QV_CCheckBoxTreeListBox::CheckAllSelectedItems(ACheckboxTreeNode* node) {
    // A failed cast passes null, which Toggle ignores.
    CheckAllSelectedItems(dynamic_cast<CTwoStateCheckboxTreeNode*>(node));
}

void QV_CCheckBoxTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    // An itemID of -1 means an empty list box, so there is no node behind itemData.
    if (!drawItem || drawItem->itemID == static_cast<UINT>(-1)) return;
    // The row is painted first, as the box goes on top of it in the gutter.
    QV_CTreeListBox::DrawItem(drawItem);
    auto* node = AsCheckNode(reinterpret_cast<CTreeNode*>(drawItem->itemData));
    if (!node || node->GetNumberOfChildren() > 0) return;
    RECT box{drawItem->rcItem.left, drawItem->rcItem.top, drawItem->rcItem.left + CheckGutterWidth(),
             drawItem->rcItem.bottom};
    ::DrawFrameControl(drawItem->hDC, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (node->IsChecked() ? DFCS_CHECKED : 0));
}
