// Clicks in the extended check-box tree's gutter, the space bar and the tooltip over its images.
#include "controls/trees/check_tree_support.h"
#include "controls/trees/ext_check_tree_list_box.h"
#include "foundation/library.h"
#include "resource.h"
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
    std::vector<int> rows = qv::detail::SelectedListRows(*this);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (auto* node = dynamic_cast<CCheckboxTreeNode*>(NodeAt(rows[i]))) {
            CheckAllSelectedItems(node);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
            return;
        }
    }
}

CString QV_CExCheckBoxTreeListBox::GetTextUnderPoint(const CPoint& point, int row, int& column) {
    column = -1;
    if (point.x > qv::detail::CheckGutterWidth()) return QV_CTreeListBox::GetTextUnderPoint(point, row, column);
    // Over the image: what the check, or the summary of the descendants, means.
    auto* node = dynamic_cast<CCheckboxTreeNode*>(row == -1 ? nullptr : NodeAt(row));
    CString text;
    if (!node) return text;
    UINT id = 0;
    if (node->GetNumberOfChildren() == 0) {
        id = node->IsChecked() ? IDS_CHECK_INCLUDED : IDS_CHECK_NOT_INCLUDED;
    } else {
        bool all = false;
        BOOL any = AreChildrenChecked(node, all);
        id = all ? IDS_CHECK_ALL_CHILDREN : (any ? IDS_CHECK_SOME_CHILDREN : IDS_CHECK_NO_CHILDREN);
    }
    text.LoadString(QvGetInstanceHandle(), id);
    return text;
}
