// What the check-box trees share: the node walks, the search below the roots (the roots are
// never compared themselves), the gutter width and the rows the space bar acts on.
#pragma once

#include "controls/trees/tree_node.h"
#include <vector>

#include "mfc/array.h"
#include "mfc/list_box.h"
#include "win32/base_types.h"

namespace qv::detail {

// Children in order: a matching child is recorded and ends the walk over its later siblings; a
// child that does not match is searched the same way first. A later record replaces an earlier
// one, so a later sibling's match wins over a deeper match in an earlier sibling's subtree.
template <class Match>
void SearchChildren(CTreeNode* node, Match& match, CTreeNode*& found) {
    for (INT_PTR i = 0; i < node->GetSize(); ++i) {
        CTreeNode* child = node->GetAt(i);
        if (match(child)) {
            found = child;
            return;
        }
        SearchChildren(child, match, found);
    }
}

// The first root below which a match is met decides; null when none.
template <class Match>
CTreeNode* FindBelowRoots(CTreeNodeArray& roots, Match match) {
    for (INT_PTR i = 0; i < roots.GetSize(); ++i) {
        CTreeNode* found = nullptr;
        SearchChildren(roots[i], match, found);
        if (found) return found;
    }
    return nullptr;
}

// Every node of the subtree below `node` (not the node itself), in pre-order.
template <class Visit>
void ForEachBelow(CTreeNode* node, Visit& visit) {
    for (INT_PTR i = 0; i < node->GetSize(); ++i) {
        CTreeNode* child = node->GetAt(i);
        visit(child);
        ForEachBelow(child, visit);
    }
}

// Every node of every tree, in pre-order, roots included.
template <class Visit>
void ForEachNode(CTreeNodeArray& roots, Visit visit) {
    for (INT_PTR i = 0; i < roots.GetSize(); ++i) {
        visit(roots[i]);
        ForEachBelow(roots[i], visit);
    }
}

// Every node below the roots, root by root, in pre-order.
template <class Visit>
void ForEachBelowRoots(CTreeNodeArray& roots, Visit visit) {
    for (INT_PTR i = 0; i < roots.GetSize(); ++i) ForEachBelow(roots[i], visit);
}

// The nearest of the node and its ancestors at `level` or above, whose display text goes to
// `text`; null (and `text` untouched) when there is none.
CTreeNode* AncestorAtLevel(CTreeNode* node, int level, CString& text);

// The gutter the check boxes sit in: the thumb width, read once.
int CheckGutterWidth();

// The selected rows of a list box with LBS_MULTIPLESEL, else the current row; in order.
std::vector<int> SelectedListRows(const CListBox& listBox);

}  // namespace qv::detail
