/*
 * Finds ancestors, the gutter width and the selected rows for the check-box trees.
 */
#include "controls/trees/check_tree_support.h"

#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/windows_core.h"

namespace qv::detail {

CTreeNode* AncestorAtLevel(CTreeNode* node, int level, CString& text) {
    CTreeNode* ancestor = node;
    while (ancestor && ancestor->GetLevel() > level) ancestor = ancestor->GetParent();
    if (ancestor) text = ancestor->GetDisplayText();
    return ancestor;
}

int CheckGutterWidth() {
    // A change of the system metric while the program runs is not picked up.
    static const int width = ::GetSystemMetrics(SM_CXHTHUMB);
    return width;
}

std::vector<int> SelectedListRows(const CListBox& listBox) {
    std::vector<int> rows;
    if (!listBox.m_hWnd) return rows;
    if (listBox.GetStyle() & LBS_MULTIPLESEL) {
        const int count = listBox.GetSelCount();
        // Zero or LB_ERR (-1): no rows.
        if (count <= 0) return rows;
        rows.resize(static_cast<std::size_t>(count));
        const int got = listBox.GetSelItems(count, rows.data());
        // Trimmed to what was really delivered; leftover zeros would otherwise pass for row 0.
        rows.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    } else {
        const int row = listBox.GetCurSel();
        if (row >= 0) rows.push_back(row);
    }
    return rows;
}

}  // namespace qv::detail
