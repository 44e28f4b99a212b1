// The tree list box's keyboard and mouse: expand boxes and double clicks open and close
// nodes, the arrow keys open, close and climb the tree, and the selection is kept off header
// and separator rows. Everything else is the list box's own handling.
#include "controls/trees/tree_list_box.h"
#include "controls/trees/tree_row_layout.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"

BEGIN_MESSAGE_MAP(QV_CTreeListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(LB_GETTEXT, &QV_CTreeListBox::OnGetText)
    ON_MESSAGE(LB_GETTEXTLEN, &QV_CTreeListBox::OnGetTextLength)
    ON_MESSAGE(LB_FINDSTRING, &QV_CTreeListBox::OnFindString)
    ON_MESSAGE(LB_SELECTSTRING, &QV_CTreeListBox::OnSelectString)
    ON_MESSAGE(LB_FINDSTRINGEXACT, &QV_CTreeListBox::OnFindStringExact)
    ON_WM_CREATE()
    ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &QV_CTreeListBox::OnToolTipText)
    ON_NOTIFY_EX(TTN_SHOW, 0, &QV_CTreeListBox::OnToolTipShow)
END_MESSAGE_MAP()

// ---- geometry -------------------------------------------------------------------------------

int QV_CTreeListBox::GetItemFromPoint(const CPoint& point) {
    int rows = RowCount();
    if (rows == 0) return -1;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (!::PtInRect(&client, point)) return -1;
    const int height = GetItemHeight(0);
    if (height <= 0) return -1;
    const int top = GetTopIndex();
    int row = top + point.y / height;
    return row < rows ? row : -1;
}

BOOL QV_CTreeListBox::IsVerticalScrollbarVisible() {
    int rows = RowCount();
    if (rows == 0) return FALSE;
    RECT item{};
    if (GetItemRect(0, &item) == LB_ERR) return FALSE;
    int height = item.bottom - item.top;
    if (height <= 0) return FALSE;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return rows > (client.bottom - client.top) / height;
}

BOOL QV_CTreeListBox::IsPointOnScrollbar(const CPoint& point) {
    if (!IsVerticalScrollbarVisible()) return FALSE;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return point.x >= client.right - ::GetSystemMetrics(SM_CXVSCROLL);
}

BOOL QV_CTreeListBox::IsPointOnDropDown(const CPoint& point) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return point.x >= client.left && point.x <= client.right && point.y >= client.top && point.y <= client.bottom;
}

// ---- mouse ----------------------------------------------------------------------------------

void QV_CTreeListBox::OnLButtonDown(UINT, CPoint point) {
    if (!IsPointOnScrollbar(point)) {
        int row = GetItemFromPoint(point);
        if (CTreeNode* node = NodeAt(row)) {
            if (qv::trees::LayoutTreeRow(0, m_nLeftGutter, node->GetLevel(), false).InExpandBox(point.x)) {
                if (node->IsExpanded())
                    Collapse(row);
                else
                    Expand(row);
            }
        }
    }
    // The click also selects the row.
    Default();
}

void QV_CTreeListBox::OnLButtonDblClk(UINT, CPoint point) {
    if (!IsPointOnScrollbar(point)) {
        int row = GetItemFromPoint(point);
        if (row == -1) return;
        CTreeNode* node = NodeAt(row);
        if (node && node->GetNumberOfChildren() > 0 &&
            point.x >= qv::trees::LayoutTreeRow(0, m_nLeftGutter, node->GetLevel(), false).boxLeft) {
            // Toggling replaces the list box's double click.
            if (node->IsExpanded())
                Collapse(row);
            else
                Expand(row);
            return;
        }
    }
    Default();
}

// ---- keyboard -------------------------------------------------------------------------------

void QV_CTreeListBox::NotifyParent(WORD code) {
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    WORD id = static_cast<WORD>(::GetDlgCtrlID(m_hWnd));
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(m_hWnd));
}

bool QV_CTreeListBox::IsSkippedRow(int row) {
    CTreeNode* node = NodeAt(row);
    return node && (node->IsHeader() || node->IsSeparator());
}

// From the selected row, one row on in `step`'s direction: the list box moves the selection
// there when it is a normal row; over header and separator rows it moves onto the first
// normal row beyond them; with none beyond them nothing moves.
void QV_CTreeListBox::StepOverSkippedRows(int from, int step) {
    int rows = RowCount();
    int next = from + step;
    if (next < 0 || next >= rows || !IsSkippedRow(next)) {
        Default();
        return;
    }
    int target = next;
    while (target >= 0 && target < rows && IsSkippedRow(target)) target += step;
    if (target < 0 || target >= rows) return;
    // The list box's own step lands on the normal row from the one just before it.
    SetCurSel(target - step);
    Default();
}

void QV_CTreeListBox::OnKeyDown(UINT key, UINT, UINT) {
    const int selected = GetCurSel();
    if (selected < 0 || RowCount() == 0) {
        if (key != VK_SPACE) Default();
        return;
    }
    switch (key) {
    case VK_ADD:
        Expand(selected);
        Default();
        break;
    case VK_RIGHT: Expand(selected); break;
    case VK_SUBTRACT:
        Collapse(selected);
        Default();
        break;
    case VK_LEFT: {
        CTreeNode* node = NodeAt(selected);
        if (!node) break;
        if (node->GetNumberOfChildren() > 0 && (!node->GetParent() || node->IsExpanded())) {
            Collapse(selected);
            break;
        }
        int parentRow = GetListboxIndex(node->GetParent());
        if (parentRow < 0) break;
        SetCurSel(parentRow);
        NotifyParent(LBN_SELCHANGE);
        break;
    }
    case VK_DOWN: StepOverSkippedRows(selected, 1); break;
    case VK_UP: StepOverSkippedRows(selected, -1); break;
    case VK_SPACE: break;
    case VK_PRIOR:
    case VK_NEXT: {
        Default();
        // A page must not leave the selection on a header or separator: one more step back.
        const int now = GetCurSel();
        if (now >= 0 && IsSkippedRow(now))
            ::PostMessageW(m_hWnd, WM_KEYDOWN, key == VK_PRIOR ? VK_DOWN : VK_UP, 0);
        break;
    }
    default: Default(); break;
    }
}

// ---- focus ----------------------------------------------------------------------------------

// The selection colours depend on the focus.
void QV_CTreeListBox::OnSetFocus(CWnd*) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    Default();
}

void QV_CTreeListBox::OnKillFocus(CWnd*) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    Default();
}
