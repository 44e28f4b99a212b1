// The tree combo box's drop-down tree: it takes over the combo box's list window and turns
// clicks and selection changes in it into branch toggling and choices.
#include "controls/combos/tree_combo_box_parts.h"

#include "controls/combos/tree_combo_box.h"
#include "controls/trees/tree_row_layout.h"
#include "win32/combobox.h"
#include "win32/coordinates.h"
#include "win32/edit_control.h"
#include "win32/hit_testing.h"
#include "win32/image_lists.h"
#include "win32/listbox.h"
#include "win32/rect_functions.h"
#include "win32/virtual_keys.h"

namespace {

int CopyText(const CString& text, LPWSTR buffer) {
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) buffer[i] = text[i];
    buffer[length] = u'\0';
    return length;
}

}  // namespace

BEGIN_MESSAGE_MAP(QV_CTreeComboBoxListBox, QV_CTreeListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_REFLECT(LBN_SELCHANGE, &QV_CTreeComboBoxListBox::OnSelchange)
    ON_WM_KEYDOWN()
    ON_MESSAGE(LB_GETTEXT, &QV_CTreeComboBoxListBox::OnGetText)
    ON_MESSAGE(LB_GETTEXTLEN, &QV_CTreeComboBoxListBox::OnGetTextLen)
    ON_MESSAGE(LB_RESETCONTENT, &QV_CTreeComboBoxListBox::OnResetContent)
END_MESSAGE_MAP()

QV_CTreeComboBoxListBox::QV_CTreeComboBoxListBox() : m_pOwner(nullptr), m_bButtonUp(FALSE), m_bPressConsumed(false), m_resets(0), m_layoutChanges(0) {}

QV_CTreeComboBoxListBox::~QV_CTreeComboBoxListBox() = default;

int QV_CTreeComboBoxListBox::GetChildItemText(int row, LPWSTR buffer) {
    CTreeNode* node = NodeAt(row);
    if (!node) return -1;
    const CString text = node->GetDisplayText();
    if (!buffer) return text.GetLength();
    return CopyText(text, buffer);
}

int QV_CTreeComboBoxListBox::GetChildItemTextLength(int row) {
    CTreeNode* node = NodeAt(row);
    return node ? node->GetDisplayText().GetLength() : -1;
}

HICON QV_CTreeComboBoxListBox::GetItemIcon(int row) {
    if (row < 0 || row >= RowCount() || !m_pImageList || !m_pImageList->GetSafeHandle()) return nullptr;
    CTreeNode* node = NodeAt(row);
    if (!node) return nullptr;
    const int image = node->GetImageIndex(0);
    if (image == -1) return nullptr;
    return ::ImageList_GetIcon(*m_pImageList, image, ILD_NORMAL);
}

bool QV_CTreeComboBoxListBox::IsItemAllowedToBeSelected(int row) {
    if (CTreeNode* node = NodeAt(row); node && (node->IsHeader() || node->IsSeparator())) return false;
    return m_pOwner ? m_pOwner->IsItemAllowedToBeSelected(row) : true;
}

void QV_CTreeComboBoxListBox::Expand(int row) {
    QV_CTreeListBox::Expand(row);
    ++m_layoutChanges;
    if (m_pOwner && m_hWnd) m_pOwner->SetupHorzScrollExtent(m_hWnd);
}

void QV_CTreeComboBoxListBox::Collapse(int row) {
    QV_CTreeListBox::Collapse(row);
    ++m_layoutChanges;
    if (m_pOwner && m_hWnd) m_pOwner->SetupHorzScrollExtent(m_hWnd);
}

BOOL QV_CTreeComboBoxListBox::PreTranslateMessage(MSG* msg) { return QV_CTreeListBox::PreTranslateMessage(msg); }

void QV_CTreeComboBoxListBox::Toggle(int row, CTreeNode* node) {
    if (node->IsExpanded())
        Collapse(row);
    else
        Expand(row);
}

bool QV_CTreeComboBoxListBox::OnScrollBar(const CPoint& point) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (::PtInRect(&client, point)) return IsPointOnScrollbar(point) != FALSE;
    // The dropped list holds the capture: a press on its frame arrives here too.
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    const LRESULT hit =
        ::SendMessageW(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return hit == HTVSCROLL || hit == HTHSCROLL;
}

void QV_CTreeComboBoxListBox::OnLButtonDown(UINT flags, CPoint point) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const bool onScrollBar = OnScrollBar(point);
    m_bPressConsumed = false;
    if (!::PtInRect(&client, point) && !onScrollBar && m_pOwner && !m_pOwner->GetInitialText().IsEmpty()) {
        // Closing by an outside click leaves the choice the list had when it dropped. The combo
        // box takes that row as its own choice too: its cancel, which follows, puts back the
        // last row it was told of, and that must be this one, not a row moved to since.
        const int initial = SelectItemFromString(m_pOwner->GetInitialText(), false);
        if (initial >= 0) m_pOwner->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(initial));
    }
    if (!onScrollBar) {
        const int row = GetItemFromPoint(point);
        if (row != -1) {
            CTreeNode* node = NodeAt(row);
            if (node && node->GetNumberOfChildren() > 0 && qv::trees::InDropDownExpandBox(node->GetLevel(), point.x)) {
                m_bPressConsumed = true;
                Toggle(row, node);
                return;
            }
            if (!IsItemAllowedToBeSelected(row)) {
                m_bPressConsumed = true;
                return;
            }
        }
    }
    QV_CTreeListBox::OnLButtonDown(flags, point);
}

void QV_CTreeComboBoxListBox::OnLButtonUp(UINT, CPoint point) {
    if (m_bPressConsumed) {
        m_bPressConsumed = false;
        return;
    }
    if (!OnScrollBar(point)) {
        const int row = GetItemFromPoint(point);
        // A release on a row that may not be chosen is as ignored as the press on it.
        if (row != -1 && !IsItemAllowedToBeSelected(row)) return;
        CTreeNode* node = NodeAt(row);
        if (node && node->GetNumberOfChildren() > 0 && m_pOwner && m_pOwner->GetDroppedState()) {
            // A branch row becomes the tree's current row; the drop-down stays open, as only
            // a leaf is a choice that closes it.
            SetCurSel(row);
            return;
        }
    }
    m_bButtonUp = TRUE;
    Default();
    m_bButtonUp = FALSE;
}

void QV_CTreeComboBoxListBox::OnLButtonDblClk(UINT, CPoint point) {
    if (OnScrollBar(point)) {
        Default();
        return;
    }
    const int row = GetItemFromPoint(point);
    if (row == -1) return;
    CTreeNode* node = NodeAt(row);
    if (node && node->GetNumberOfChildren() > 0) {
        Toggle(row, node);
        return;
    }
    if (!IsItemAllowedToBeSelected(row)) return;
    if (m_pOwner) ::PostMessageW(m_pOwner->m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
    Default();
}

void QV_CTreeComboBoxListBox::OnMouseMove(UINT, CPoint) { Default(); }

void QV_CTreeComboBoxListBox::OnSelchange() {
    AF_CTreeComboBoxEx* owner = m_pOwner;
    if (!owner || !owner->m_hWnd) {
        m_bButtonUp = FALSE;
        return;
    }
    if (IsChildNodeSelected()) {
        const int row = GetCurSel();
        owner->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(row));
        owner->SetEditText(GetDisplayText(row));
        if (m_bButtonUp) {
            owner->ShowDropDown(FALSE);
            owner->NotifyParent(CBN_SELENDOK, true);
            m_bButtonUp = FALSE;
            return;
        }
    }
    m_bButtonUp = FALSE;
    // Choosing a branch row with the keyboard in the closed combo box opens the tree.
    if ((owner->GetStyle() & (CBS_SIMPLE | CBS_DROPDOWN)) && !owner->GetDroppedState()) owner->ShowDropDown(TRUE);
}

void QV_CTreeComboBoxListBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    QV_CTreeListBox::OnKeyDown(key, repeat, flags);
}

LRESULT QV_CTreeComboBoxListBox::OnGetText(WPARAM row, LPARAM buffer) {
    CTreeNode* node = NodeAt(static_cast<int>(row));
    if (!node) return LB_ERR;
    const CString text = node->GetDisplayText();
    if (!buffer) return text.GetLength();
    return CopyText(text, reinterpret_cast<LPWSTR>(buffer));
}

LRESULT QV_CTreeComboBoxListBox::OnGetTextLen(WPARAM row, LPARAM) {
    CTreeNode* node = NodeAt(static_cast<int>(row));
    return node ? node->GetDisplayText().GetLength() : LB_ERR;
}

LRESULT QV_CTreeComboBoxListBox::OnResetContent(WPARAM, LPARAM) {
    ++m_resets;
    return Default();
}
