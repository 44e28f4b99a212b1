// Sizing the tree combo box's drop-down: wide enough for its widest shown row, at least six
// rows tall when it has as many, and inside the work area.
#include <algorithm>

#include "controls/combos/drop_down_placement.h"
#include "controls/combos/tree_combo_box.h"
#include "controls/trees/tree_row_layout.h"
#include "foundation/dc_scope.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/window_position.h"

namespace {

constexpr int kMinDropRows = 6;

}  // namespace

int AF_CTreeComboBoxEx::NodeTextWidth(HDC dc, CTreeNode* node) {
    auto found = m_nodeWidths.find(node);
    if (found != m_nodeWidths.end()) return found->second;
    const CString text = node->GetDisplayText();
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    m_nodeWidths.emplace(node, size.cx);
    return size.cx;
}

int AF_CTreeComboBoxEx::WidestRow(HDC dc, CTreeNodeArray& nodes) {
    int widest = 0;
    for (INT_PTR i = 0; i < nodes.GetSize(); ++i) {
        CTreeNode* node = nodes[i];
        const bool leaf = node->GetNumberOfChildren() == 0;
        const int w = NodeTextWidth(dc, node) + qv::trees::ComboRowExtraWidth(node->GetLevel(), leaf);
        widest = std::max(widest, w);
        if (node->IsExpanded()) widest = std::max(widest, WidestRow(dc, *node));
    }
    return widest;
}

// The widest row's width with one average character more; the font's average character width
// goes to `average`.
int AF_CTreeComboBoxEx::MeasureRows(HWND list, int count, int& average) {
    int width = 0;
    qv::WindowDC listDC(list);
    HDC dc = listDC.Get();
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0));
    qv::SelectedObject selectedFont(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    average = metrics.tmAveCharWidth;
    if (TreeMode()) {
        // Each node is measured once until nodes are made, the tree is emptied or the font
        // changes; the widest row is found again only when rows are shown or hidden.
        const long long stamp = m_treeList.GetContentStamp();
        if (stamp != m_widthStamp || font != m_widthFont) {
            m_nodeWidths.clear();
            m_widthStamp = stamp;
            m_widthFont = font;
            m_widestLayout = -1;
        }
        const long long layout = m_treeList.GetLayoutStamp();
        if (layout != m_widestLayout || count != m_widestRows || average != m_widestAverage) {
            m_widestRow = WidestRow(dc, m_treeList.GetRoots());
            m_widestLayout = layout;
            m_widestRows = count;
            m_widestAverage = average;
        }
        width = count > 0 ? m_widestRow + average : 0;
    } else {
        for (int text : ItemTextWidths(list, dc, font)) width = std::max(width, text + average);
    }
    return width;
}

void AF_CTreeComboBoxEx::SetupHorzScrollExtent(HWND list) {
    if (!list) return;
    const int count = std::max(0, GetCount());
    int average = 0;
    int width = MeasureRows(list, count, average);
    width += (IsListboxShowingScrollBar(list) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0) +
             4 * (::GetSystemMetrics(SM_CXBORDER) + average) + 16;

    if (m_bShowScrollbar) {
        ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
        return;
    }
    RECT r{};
    ::GetWindowRect(list, &r);
    const RECT work = qv::combos::WorkAreaNear(m_hWnd);
    const int itemHeight = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int tall = kMinDropRows * itemHeight;
    if (count >= kMinDropRows && itemHeight > 0 && r.bottom - r.top < tall) {
        // Against the edit, or the combo box itself when it has none.
        RECT anchor{};
        if (m_pTreeEdit && m_pTreeEdit->m_hWnd)
            ::GetWindowRect(m_pTreeEdit->m_hWnd, &anchor);
        else
            ::GetWindowRect(m_hWnd, &anchor);
        if (r.bottom > anchor.top) {
            if (r.top + tall >= work.bottom) {
                r.bottom = anchor.top;
                r.top = anchor.top - tall;
            } else {
                r.bottom = r.top + tall;
            }
        } else {
            r.top = r.bottom - tall;
        }
        if (r.top < work.top) {
            r.bottom += work.top - r.top;
            r.top = work.top;
        }
    }
    if (r.left + width > r.right) r.right = r.left + width;
    if (r.right > work.right) {
        const LONG excess = r.right - work.right;
        r.left -= excess;
        r.right -= excess;
    }
    qv::combos::PlaceList(list, r);
}
