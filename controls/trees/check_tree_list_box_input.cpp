// Clicks in the check-box tree's gutter and the tooltip over its boxes.
#include "controls/trees/check_tree_list_box.h"
#include "controls/trees/check_tree_support.h"
#include "controls/trees/tree_row_layout.h"
#include "foundation/library.h"
#include "resource.h"
#include "win32/painting.h"

void QV_CCheckBoxTreeListBox::OnLButtonDown(UINT, CPoint point) {
    if (!IsPointOnScrollbar(point)) {
        int row = GetItemFromPoint(point);
        auto* node = dynamic_cast<ACheckboxTreeNode*>(NodeAt(row));
        if (node && point.x < qv::detail::CheckGutterWidth()) {
            CheckAllSelectedItems(node);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        // The expand box as the tree list box handles it; the toggling above leaves the rows as
        // they were, so the row still holds the same node.
        if (CTreeNode* clicked = NodeAt(row)) {
            if (qv::trees::LayoutTreeRow(0, m_nLeftGutter, clicked->GetLevel(), false).InExpandBox(point.x)) {
                if (clicked->IsExpanded())
                    Collapse(row);
                else
                    Expand(row);
            }
        }
    }
    // The click also selects the row and takes the focus.
    Default();
}

CString QV_CCheckBoxTreeListBox::GetTextUnderPoint(const CPoint& point, int row, int& column) {
    if (point.x > qv::detail::CheckGutterWidth()) return QV_CTreeListBox::GetTextUnderPoint(point, row, column);
    // Over the box: what the check means.
    auto* node = dynamic_cast<ACheckboxTreeNode*>(row == -1 ? nullptr : NodeAt(row));
    CString text;
    if (node && node->GetNumberOfChildren() == 0)
        text.LoadString(QvGetInstanceHandle(), node->IsChecked() ? IDS_CHECK_INCLUDED : IDS_CHECK_NOT_INCLUDED);
    return text;
}
