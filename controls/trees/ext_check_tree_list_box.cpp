/*
 * Runs a check-box tree in which a parent's flag follows its descendants and its picture shows
 * all, some or none of them checked. A change sets a whole subtree and then climbs, deriving each
 * ancestor's flag from a survey of what lies below it. Nodes remember their surveys: a changed
 * flag drops those of the ancestors, and a change of the tree itself raises a generation counter,
 * shared by list and nodes, that makes all of them stale at once. Drawing reads the same surveys,
 * so repainting a row seldom walks the tree.
 */
#include "controls/trees/ext_check_tree_list_box.h"

#include "controls/trees/check_tree_support.h"
#include "foundation/library.h"
#include "win32/image_lists.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/user.h"

namespace {

constexpr UINT kCheckImagesBitmap = 3336;

CCheckboxTreeNode* AsCheckNode(CTreeNode* node) { return dynamic_cast<CCheckboxTreeNode*>(node); }

bool IsChecked(CTreeNode* node) {
    CCheckboxTreeNode* check = AsCheckNode(node);
    return check && check->IsChecked();
}

void SetChecked(CTreeNode* node, bool checked) {
    if (CCheckboxTreeNode* check = AsCheckNode(node)) check->SetChecked(checked);
}

bool HasText(const CArray<CString, CString>& texts, const CString& text) {
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        if (texts[i] == text) return true;
    return false;
}

}  // namespace

// ---- CCheckboxTreeNode -----------------------------------------------------------------------

CCheckboxTreeNode::~CCheckboxTreeNode() {
    // Surveys above may have counted this node, so its end makes them stale.
    if (m_shape) ++m_shape->generation;
}

void CCheckboxTreeNode::SetChecked(bool checked) {
    // An unchanged flag keeps the surveys above, which lets UpdateParentCheck write the same value
    // back at no cost. The node's own survey covers only what is below it and needs no reset here.
    if (m_checked == checked) return;
    m_checked = checked;
    ForgetAncestorSurveys();
}

void CCheckboxTreeNode::ForgetAncestorSurveys() {
    // A remembered ancestor implies remembered descendants (a survey surveys every child with
    // children), so the climb can stop at the first ancestor that has nothing remembered.
    for (CTreeNode* p = GetParent(); p; p = p->GetParent()) {
        auto* ancestor = dynamic_cast<CCheckboxTreeNode*>(p);
        if (!ancestor) continue;
        // In a chain root, group, leaf, the first change of the leaf clears group and root; a
        // second one stops at group, since nothing above it can still be remembered.
        if (!ancestor->m_surveyValid) break;
        ancestor->m_surveyValid = false;
    }
}

// Answers whether any and whether all descendants are checked; the node's own flag plays no part.
void CCheckboxTreeNode::SurveyDescendants(bool& any, bool& all) {
    // The valid flag covers changed checks, the generation covers added and removed nodes; both
    // must hold before the remembered answer is used.
    if (m_shape && m_surveyValid && m_surveyGeneration == m_shape->generation) {
        any = m_anyBelow;
        all = m_allBelow;
        return;
    }
    any = false;
    // A node without children answers false to both questions.
    all = GetSize() > 0;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CTreeNode* child = GetAt(i);
        // Neutral values, so a childless child counts by its own flag alone. Children checked,
        // unchecked, checked give any = true and all = false.
        bool childAny = false, childAll = true;
        if (auto* check = dynamic_cast<CCheckboxTreeNode*>(child)) {
            // Called for each child with children even once any and all are settled:
            // ForgetAncestorSurveys stops early on the strength of every such child having been
            // surveyed.
            if (check->GetSize() > 0) check->SurveyDescendants(childAny, childAll);
            any = any || check->IsChecked() || childAny;
            all = all && check->IsChecked() && childAll;
        } else {
            all = false;  // a node without a check is never checked
        }
    }
    // Without a shape there is no generation to compare with, so the answer is given but not
    // remembered.
    if (!m_shape) return;
    m_anyBelow = any;
    m_allBelow = all;
    m_surveyGeneration = m_shape->generation;
    m_surveyValid = true;
}

// ---- QV_CExCheckBoxTreeListBox ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(QV_CExCheckBoxTreeListBox, QV_CTreeListBox)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

QV_CExCheckBoxTreeListBox::QV_CExCheckBoxTreeListBox()
    : m_bIncludeParentChecks(true), m_shape(std::make_shared<QV_CCheckTreeShape>()) {
    m_checkImages.Attach(ImageList_LoadImageW(QvGetInstanceHandle(), MAKEINTRESOURCEW(kCheckImagesBitmap), 16, 1,
                                              RGB(255, 255, 255), IMAGE_BITMAP, 0));
    SetLeftGutterSize(qv::detail::CheckGutterWidth());
}

CTreeNode* QV_CExCheckBoxTreeListBox::CreateTreeNode(const CString& text, const QV_CImageIndexArray& images,
                                                     DWORD data, int handle, CTreeNode* parent) {
    // The shape lets the node remember surveys. The generation goes up because a parent that
    // remembered "all checked" is wrong once an unchecked child joins it.
    auto* node = new CCheckboxTreeNode(text, images, data, handle, parent);
    node->SetShape(m_shape);
    ++m_shape->generation;
    return node;
}

LRESULT QV_CExCheckBoxTreeListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    // Added or removed rows count as a change of the tree, which outdates every survey without
    // visiting a node.
    case LB_RESETCONTENT: ++m_shape->generation; break;
    default: break;
    }
    return QV_CTreeListBox::WindowProc(message, wParam, lParam);
}

// ---- changing checks: every change leaves each node with children checked exactly when all its
// descendants are ------------------------------------------------------------------------------

void QV_CExCheckBoxTreeListBox::CheckAllItem() {
    // Every node gets the same flag, so parents agree with their descendants without a climb.
    qv::detail::ForEachNode(m_roots, [](CTreeNode* node) { SetChecked(node, true); });
}

void QV_CExCheckBoxTreeListBox::ClearAllChecks() {
    qv::detail::ForEachNode(m_roots, [](CTreeNode* node) { SetChecked(node, false); });
}

void QV_CExCheckBoxTreeListBox::CheckItems(CArray<CString, CString>* texts) {
    if (!texts) return;
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) {
        CTreeNode* root = m_roots[i];
        // A root with children is not compared with the texts; it becomes checked only when all
        // its descendants are.
        if (root->GetNumberOfChildren() == 0) {
            if (HasText(*texts, root->GetDisplayText())) SetChecked(root, true);
            continue;
        }
        // Collected first: checking a node changes the flags the walk would read.
        CArray<CCheckboxTreeNode*, CCheckboxTreeNode*> matches;
        auto visit = [&](CTreeNode* node) {
            if (HasText(*texts, node->GetDisplayText()))
                if (CCheckboxTreeNode* check = AsCheckNode(node)) matches.Add(check);
        };
        qv::detail::ForEachBelow(root, visit);
        // With children A and B both listed, the root stays off after A and turns on after B.
        for (INT_PTR m = 0; m < matches.GetSize(); ++m) SetCheckWithChildren(matches[m], true);
    }
}

void QV_CExCheckBoxTreeListBox::SetCheck(DWORD data, bool check) {
    CTreeNode* node =
        qv::detail::FindBelowRoots(m_roots, [data](CTreeNode* n) { return n->GetItemData() == data; });
    // When nothing matches, null passes through the cast and the call does nothing.
    SetCheckWithChildren(AsCheckNode(node), check);
}

void QV_CExCheckBoxTreeListBox::SetCheck(CString text, bool check) {
    CTreeNode* node =
        qv::detail::FindBelowRoots(m_roots, [&text](CTreeNode* n) { return n->GetDisplayText() == text; });
    SetCheckWithChildren(AsCheckNode(node), check);
}

void QV_CExCheckBoxTreeListBox::SetCheck(CCheckboxTreeNode* node, bool check, bool) {
    // A node with children cannot hold a check its descendants do not share, so the subtree
    // always follows.
    SetCheckWithChildren(node, check);
}

// The subtree is finished before the climb, because the ancestors' surveys read its flags.
// ForEachBelow leaves out the node itself, so that is set separately.
void QV_CExCheckBoxTreeListBox::SetCheckWithChildren(CCheckboxTreeNode* node, bool check) {
    if (!node) return;
    node->SetChecked(check);
    auto visit = [check](CTreeNode* n) { SetChecked(n, check); };
    qv::detail::ForEachBelow(node, visit);
    UpdateParentCheck(node, check);
}

// The bool is not used; the new flags come from the surveys.
void QV_CExCheckBoxTreeListBox::UpdateParentCheck(CCheckboxTreeNode* node, bool) {
    if (!node) return;
    // From the node up: each ancestor's survey reuses what is remembered of the others below it.
    for (CTreeNode* p = node->GetParent(); p; p = p->GetParent()) {
        CCheckboxTreeNode* ancestor = AsCheckNode(p);
        if (!ancestor) continue;
        bool any = false, all = false;
        ancestor->SurveyDescendants(any, all);
        // Bottom-up order matters, as a survey also reads the flags of the parents below it. When
        // the last leaf of a group is checked, the group turns on first and the root then counts
        // it; the other way round the root would see the group still off.
        ancestor->SetChecked(all);
    }
}

// The result tells whether any descendant is checked, and all whether every one is; null or a
// childless node gives false for both.
BOOL QV_CExCheckBoxTreeListBox::AreChildrenChecked(CCheckboxTreeNode* node, bool& all) {
    all = false;
    if (!node || node->GetNumberOfChildren() == 0) return FALSE;
    bool any = false;
    node->SurveyDescendants(any, all);
    return any;
}

// Compares roots only, so equal texts deeper in the tree are left alone. The node itself is among
// the matches if it is a root.
void QV_CExCheckBoxTreeListBox::CheckIdenticalItems(CCheckboxTreeNode* node, bool check) {
    if (!node) return;
    const CString text = node->GetDisplayText();
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i)
        if (m_roots[i]->GetDisplayText() == text) SetCheckWithChildren(AsCheckNode(m_roots[i]), check);
}

void QV_CExCheckBoxTreeListBox::ToggleSubtree(CCheckboxTreeNode* node, bool& newState) {
    // A partly checked parent has its own flag off, so the first toggle checks the whole subtree
    // and the next one clears it. The node must not be null.
    newState = !node->IsChecked();
    SetCheckWithChildren(node, newState);
}

void QV_CExCheckBoxTreeListBox::CheckAllSelectedItems(CCheckboxTreeNode* node) {
    if (!(GetStyle() & LBS_MULTIPLESEL)) {
        if (!node) return;
        bool newState = false;
        ToggleSubtree(node, newState);
        // Equal roots follow only with single selection, and take the new state rather than
        // toggling, so they end up the same whatever they were before.
        CheckIdenticalItems(node, newState);
        return;
    }
    std::vector<int> rows = qv::detail::SelectedListRows(*this);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows toggle one after another, each starting from the state the earlier ones left.
        if (CCheckboxTreeNode* selected = AsCheckNode(NodeAt(rows[i]))) {
            bool newState = false;
            ToggleSubtree(selected, newState);
        }
    }
}

// ---- reading checks ---------------------------------------------------------------------------

CCheckboxTreeNode* QV_CExCheckBoxTreeListBox::GetParentNode(CCheckboxTreeNode* node, int level, CString& text) {
    // A node already at or above the level gives null and leaves the text alone.
    if (!node || node->GetLevel() <= level) return nullptr;
    return AsCheckNode(qv::detail::AncestorAtLevel(node, level, text));
}

// Parents are reported too: a checked group of two leaves below a root adds three entries. The
// array is not cleared first.
void QV_CExCheckBoxTreeListBox::FillSelNodes(CArray<DWORD, DWORD>* data) {
    if (!data) return;
    qv::detail::ForEachBelowRoots(m_roots, [data](CTreeNode* node) {
        if (IsChecked(node)) data->Add(node->GetItemData());
    });
}

void QV_CExCheckBoxTreeListBox::GetCheckedLeafItemNames(CArray<CString, CString>* names) {
    if (!names) return;
    qv::detail::ForEachBelowRoots(m_roots, [names](CTreeNode* node) {
        if (node->GetNumberOfChildren() == 0 && IsChecked(node)) names->Add(node->GetDisplayText());
    });
}

// Covers the childless roots, which GetCheckedLeafItemNames leaves out.
void QV_CExCheckBoxTreeListBox::GetCheckedSingleTopLevelItemNames(CArray<CString, CString>* names) {
    if (!names) return;
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i)
        if (m_roots[i]->GetNumberOfChildren() == 0 && IsChecked(m_roots[i]))
            names->Add(m_roots[i]->GetDisplayText());
}

BOOL QV_CExCheckBoxTreeListBox::IsAnyLeafChecked() {
    bool any = false;
    // Looks at parents as well, which agrees with the leaves as long as a parent is checked only
    // when all its descendants are.
    qv::detail::ForEachNode(m_roots, [&any](CTreeNode* node) { any = any || IsChecked(node); });
    return any;
}

// Roots do not count, so a checked root without children still gives FALSE.
BOOL QV_CExCheckBoxTreeListBox::IsThereNodeSelection() {
    bool any = false;
    qv::detail::ForEachBelowRoots(m_roots, [&any](CTreeNode* node) { any = any || IsChecked(node); });
    return any;
}

// ---- drawing ----------------------------------------------------------------------------------

int QV_CExCheckBoxTreeListBox::GetCheckImage(CCheckboxTreeNode* node) {
    // -1 means no picture; DrawItem then leaves the gutter as the base class painted it.
    if (!node || node->IsHeader() || node->IsSeparator()) return -1;
    if (node->GetNumberOfChildren() == 0) return node->IsChecked() ? kChecked : kUnchecked;
    if (!m_bIncludeParentChecks) return -1;
    // Derived from the descendants, not from the node's own flag.
    bool all = false;
    BOOL any = AreChildrenChecked(node, all);
    // Tested before any, since all implies any. Two checked leaves out of three give all = false
    // and any = TRUE, hence kSomeChecked.
    if (all) return kAllChecked;
    return any ? kSomeChecked : kUnchecked;
}

void QV_CExCheckBoxTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!drawItem || drawItem->itemID == static_cast<UINT>(-1)) return;
    // The base class paints the row first, and the picture then goes over its left edge.
    QV_CTreeListBox::DrawItem(drawItem);
    int image = GetCheckImage(AsCheckNode(reinterpret_cast<CTreeNode*>(drawItem->itemData)));
    if (image < 0) return;
    ImageList_Draw(m_checkImages.GetSafeHandle(), image, drawItem->hDC, drawItem->rcItem.left, drawItem->rcItem.top,
                   ILD_TRANSPARENT);
}
