// Searching the tree by text and item data, and the list-box text and search messages,
// which the control answers from its nodes: its rows carry node pointers, not strings.
#include <vector>

#include "controls/trees/tree_list_box.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/user.h"

namespace {

// A node whose own text ends the search of its subtree: with the whole first column asked
// for, a node that is compared and matches the prefix returns at once.
bool CutsOffItsSubtree(CTreeNode* node, const CString& prefix, int length, bool matchParents, int wholeFirstColumn) {
    if (wholeFirstColumn == 0) return false;
    if (!matchParents && node->GetNumberOfChildren() > 0) return false;
    return qv::detail::SamePrefixNoCase(node->GetDisplayText(), prefix, length);
}

}  // namespace

int QV_CTreeListBox::FindNoCaseChildStringItem(const CString&, const CString&, int, int, int) { return -1; }

// Every row's whole subtree is searched in row order, so a node can be found through a row
// above its own; the first row in order decides. A row whose node was already searched, in
// full, inside its parent's subtree cannot match either, and its search is left out: the
// result stays that of searching every row, at a cost linear in the rows.
int QV_CTreeListBox::FindNoCaseChildString(const CString& text, int length, int matchParents, int wholeFirstColumn,
                                           int select) {
    CString prefix = text.Left(length);
    int rows = RowCount();
    if (prefix.IsEmpty() || rows == 0) return -1;
    const bool parents = matchParents != 0;

    // The ancestors of the current row, each with whether its subtree was searched in full.
    struct Searched {
        CTreeNode* node;
        bool inFull;
    };
    std::vector<Searched> chain;
    CTreeNode* found = nullptr;
    int foundRow = -1;
    for (int row = 0; row < rows && !found; ++row) {
        CTreeNode* node = NodeAt(row);
        if (!node) continue;
        while (!chain.empty() && chain.back().node != node->GetParent()) chain.pop_back();
        const bool insideSearched = !chain.empty() && chain.back().inFull;
        const bool cutsOff = CutsOffItsSubtree(node, prefix, length, parents, wholeFirstColumn);

        bool searched = false;
        if (!parents && node->GetNumberOfChildren() > 0) {
            searched = true;
        } else {
            searched = FindNoCaseChildStringItem(prefix, text, length, row, node->GetNumberOfChildren() == 0) == -1;
        }
        if (searched && !insideSearched) {
            found = node->FindNoCaseChildNode(text, parents, length, wholeFirstColumn);
            if (found) foundRow = row;
        }
        chain.push_back({node, (searched || insideSearched) && !cutsOff});
    }
    if (!found) return -1;

    // The node lies in the subtree of the row searched: its row, when it has one, is among the
    // rows that subtree shows; only rows a host put out of step with the tree need the scan.
    int row = RowInSubtree(foundRow, found);
    if (row == -1) row = GetListboxIndex(found->GetTreeNodeItemHandle());
    if (row == -1) {
        // One level only: a node deeper below a collapsed row stays without a row.
        Expand(foundRow);
        row = GetListboxIndex(found->GetTreeNodeItemHandle());
    }
    if (select) SetCurSel(row);
    return row;
}

int QV_CTreeListBox::SelectNode(CTreeNode* node, bool notify) {
    if (!node) return -1;
    int row = GetListboxIndex(node);
    if (row == -1) {
        ExpandThisAndParent(node);
        row = GetListboxIndex(node);
    }
    SetCurSel(row);
    if (notify) NotifyParent(LBN_SELCHANGE);
    return row;
}

int QV_CTreeListBox::SelectItemFromItemData(DWORD data, bool notify) {
    return SelectNode(FindNodeFromItemData(data), notify);
}

int QV_CTreeListBox::SelectItemFromString(const CString& text, bool notify) {
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) {
        int handle = m_roots[i]->FindNoCaseChildString(text, true, text.GetLength(), 1);
        if (handle != -1) return SelectNode(FindNode(handle), notify);
    }
    return -1;
}

// ---- list-box messages ----------------------------------------------------------------------

// Callers size their buffer from LB_GETTEXTLEN, so both agree on every existing row: an empty
// text (a separator) is 0 units, and only a row that does not exist is LB_ERR.
LRESULT QV_CTreeListBox::OnGetText(WPARAM wParam, LPARAM lParam) {
    int row = static_cast<int>(static_cast<LONG>(wParam));
    auto* buffer = reinterpret_cast<WCHAR*>(lParam);
    if (row < 0 || row >= RowCount() || !buffer) return LB_ERR;
    CString text = GetDisplayText(row);
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) buffer[i] = text[i];
    buffer[length] = u'\0';
    return length;
}

LRESULT QV_CTreeListBox::OnGetTextLength(WPARAM wParam, LPARAM) {
    int row = static_cast<int>(static_cast<LONG>(wParam));
    if (row < 0 || row >= RowCount()) return LB_ERR;
    return GetDisplayText(row).GetLength();
}

// The start row is not used: the search always runs from the first row.
LRESULT QV_CTreeListBox::OnFindString(WPARAM, LPARAM lParam) {
    if (!lParam) return Default();
    CString text(reinterpret_cast<LPCWSTR>(lParam));
    return FindNoCaseChildString(text, text.GetLength(), 1, 0, 0);
}

LRESULT QV_CTreeListBox::OnSelectString(WPARAM, LPARAM lParam) {
    if (!lParam) return Default();
    CString text(reinterpret_cast<LPCWSTR>(lParam));
    return FindNoCaseChildString(text, text.GetLength(), 1, 0, 1);
}

LRESULT QV_CTreeListBox::OnFindStringExact(WPARAM, LPARAM lParam) {
    if (!lParam) return Default();
    CString text(reinterpret_cast<LPCWSTR>(lParam));
    return FindNoCaseChildString(text, text.GetLength(), 1, 1, 0);
}
