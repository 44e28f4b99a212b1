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
    static const int width = ::GetSystemMetrics(SM_CXHTHUMB);
    return width;
}

std::vector<int> SelectedListRows(HWND listBox) {
    std::vector<int> rows;
    if (!listBox) return rows;
    if (::GetWindowLongW(listBox, GWL_STYLE) & LBS_MULTIPLESEL) {
        int count = static_cast<int>(::SendMessageW(listBox, LB_GETSELCOUNT, 0, 0));
        if (count <= 0) return rows;
        rows.resize(static_cast<std::size_t>(count));
        int got = static_cast<int>(::SendMessageW(listBox, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                                  reinterpret_cast<LPARAM>(rows.data())));
        rows.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    } else {
        int row = static_cast<int>(::SendMessageW(listBox, LB_GETCURSEL, 0, 0));
        if (row >= 0) rows.push_back(row);
    }
    return rows;
}

}  // namespace qv::detail
