// Clicks in the extended check-box tree's gutter and the space bar.
#include "controls/trees/check_tree_support.h"
#include "controls/trees/ext_check_tree_list_box.h"
#include "win32/painting.h"
#include "win32/virtual_keys.h"

void QV_CExCheckBoxTreeListBox::OnLButtonDown(UINT flags, CPoint point) {
    if (!IsPointOnScrollbar(point)) {
        auto* node = dynamic_cast<CCheckboxTreeNode*>(NodeAt(GetItemFromPoint(point)));
        if (node && point.x < qv::detail::CheckGutterWidth()) {
            CheckAllSelectedItems(node);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
    }
    QV_CTreeListBox::OnLButtonDown(flags, point);
}

void QV_CExCheckBoxTreeListBox::OnChar(UINT character, UINT, UINT) {
    // Only the space bar acts; typed letters do not search the list.
    if (character != VK_SPACE) return;
    std::vector<int> rows = qv::detail::SelectedListRows(m_hWnd);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (auto* node = dynamic_cast<CCheckboxTreeNode*>(NodeAt(rows[i]))) {
            CheckAllSelectedItems(node);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
            return;
        }
    }
}
