// The tree combo box itself: its modes, the attaching of its tree and edit, its items and its
// selection. Its messages, drawing, drop-down sizing and control-state XML have files of their own.
#include "controls/combos/tree_combo_box.h"

#include "win32/combobox.h"
#include "win32/coordinates.h"
#include "win32/edit_control.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/version_info.h"
#include "win32/window_position.h"

namespace {

// A child window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    // For a top-level window GetParent may give the owner, so WS_CHILD is tested too; without that
    // style the rectangle stays in screen coordinates, as SetWindowPos wants for such a window.
    if (HWND parent = ::GetParent(hwnd); parent && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

POINT ScreenToParent(HWND hwnd, POINT screen) {
    if (HWND parent = ::GetParent(hwnd); parent && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        ::ScreenToClient(parent, &screen);
    return screen;
}

}  // namespace

AF_CTreeComboBoxEx::AF_CTreeComboBoxEx()
    : m_pTreeEdit(nullptr), m_bUseTree(TRUE), m_nLastAllowedTreeSel(-1), m_widthStamp(-1),
      m_widthFont(nullptr),
      m_widestRow(0),
      m_widestLayout(-1),
      m_widestRows(-1),
      m_widestAverage(-1) {
    m_bNoAutoAttach = TRUE;
}

AF_CTreeComboBoxEx::~AF_CTreeComboBoxEx() {
    // The edit must be detached before its object is deleted; otherwise the window would keep
    // calling a dead object, and CWnd's destructor would destroy the window itself.
    if (m_pTreeEdit && m_pTreeEdit->m_hWnd) m_pTreeEdit->UnsubclassWindow();
    delete m_pTreeEdit;
    if (m_treeList.m_hWnd) m_treeList.UnsubclassWindow();
}

BOOL AF_CTreeComboBoxEx::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id, CCreateContext* context) {
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

// ---- attaching the tree and the edit ----------------------------------------------------

void AF_CTreeComboBoxEx::AttachList(HWND list) {
    if (!list || m_treeList.m_hWnd || !m_bUseTree) return;
    if (!m_treeList.SubclassWindow(list)) return;
    m_treeList.SetOwnerCombo(this);
    ::SetWindowLongW(list, GWL_STYLE, ::GetWindowLongW(list, GWL_STYLE) | LBS_OWNERDRAWFIXED);
}

void AF_CTreeComboBoxEx::AttachEdit(HWND edit) {
    // CBS_SIMPLE is 1 and CBS_DROPDOWN is 2, so a simple combo box (1 & 2 = 0) stops here and its
    // edit stays plain.
    if (!edit || m_pTreeEdit || (GetStyle() & CBS_DROPDOWN) == 0) return;
    m_pTreeEdit = GetEditControl();
    if (!m_pTreeEdit) return;
    m_pTreeEdit->SetParentCombo(this);
    if (!m_pTreeEdit->SubclassWindow(edit)) {
        // Clearing the pointer lets the next colour request try again; left set, it would fail the
        // test at the top of this method.
        delete m_pTreeEdit;
        m_pTreeEdit = nullptr;
    }
}

HBRUSH AF_CTreeComboBoxEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The combo box makes its list and edit windows itself, so their colour requests are where
    // this class learns the handles. Attaching comes first, then the usual colour handling.
    if (nCtlColor == CTLCOLOR_LISTBOX && pWnd) AttachList(pWnd->m_hWnd);
    if (nCtlColor == CTLCOLOR_EDIT && pWnd) AttachEdit(pWnd->m_hWnd);
    return AF_CComboBoxEx::OnCtlColor(pDC, pWnd, nCtlColor);
}

LRESULT AF_CTreeComboBoxEx::OnCtlColorListBox(WPARAM wParam, LPARAM lParam) {
    AttachList(reinterpret_cast<HWND>(lParam));
    return AF_CComboBoxEx::OnCtlColorListBox(wParam, lParam);
}

LRESULT AF_CTreeComboBoxEx::OnCtlColorEdit(WPARAM, LPARAM lParam) {
    AttachEdit(reinterpret_cast<HWND>(lParam));
    return Default();
}

bool AF_CTreeComboBoxEx::MakeListWindow() {
    if (m_treeList.m_hWnd) return true;
    if (!m_hWnd) return false;
    // Dropping the list makes it ask for its colours, which subclasses it.
    ShowDropDown(TRUE);
    ShowDropDown(FALSE);
    // The handle decides, not the drop itself: with tree mode off AttachList refuses the list, so
    // GetListBox then returns null.
    return m_treeList.m_hWnd != nullptr;
}

QV_CTreeComboBoxListBox* AF_CTreeComboBoxEx::GetListBox() {
    return MakeListWindow() ? &m_treeList : nullptr;
}

void AF_CTreeComboBoxEx::UseTree(BOOL use) {
    // Must be set before the drop below, because AttachList does nothing while the flag is off.
    // Without a window just the flag changes, and a later colour request attaches the list.
    m_bUseTree = use;
    if (!m_hWnd) return;
    if (use) {
        // GetVersion holds the major number in the lowest byte and the minor in the next: 0x0206
        // reads as 6.2, which hides at screen (0, 0), while 0x0106 reads as 6.1 and hides at
        // (-1000, -1000). On 5.0 the combo box is not moved.
        const DWORD version = ::GetVersion();
        const int major = LOBYTE(LOWORD(version));
        const int minor = HIBYTE(LOWORD(version));
        // The combo box is out of sight while its list flashes open and shut.
        const bool hide = major > 5 || (major == 5 && minor >= 1);
        const RECT old = PlaceInParent(m_hWnd);
        if (hide) {
            const POINT away = minor == 2 ? POINT{0, 0} : POINT{-1000, -1000};
            const POINT at = ScreenToParent(m_hWnd, away);
            ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ShowDropDown(TRUE);
        ShowDropDown(FALSE);
        if (hide) ::SetWindowPos(m_hWnd, nullptr, old.left, old.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_treeList.m_hWnd) {
        HWND list = m_treeList.m_hWnd;
        ::SetWindowLongW(list, GWL_STYLE, ::GetWindowLongW(list, GWL_STYLE) & ~static_cast<LONG>(LBS_OWNERDRAWFIXED));
        // Releasing the window clears m_treeList's handle, which is what lets AttachList take the
        // list again after a later UseTree(TRUE).
        m_treeList.UnsubclassWindow();
        m_treeList.SetOwnerCombo(nullptr);
    }
    InvalidateItemWidths();
    m_nodeWidths.clear();
}

void AF_CTreeComboBoxEx::ResetComboBoxContents() {
    if (m_treeList.m_hWnd) m_treeList.ResetTreeContents();
    // The map is keyed by node address, so entries must not outlive their nodes: a new node at a
    // reused address would get the old one's width.
    m_nodeWidths.clear();
}

void AF_CTreeComboBoxEx::Expand(int row) { m_treeList.Expand(row); }

void AF_CTreeComboBoxEx::Collapse(int row) { m_treeList.Collapse(row); }

// ---- items ------------------------------------------------------------------------------

int AF_CTreeComboBoxEx::AddItem(CString& text, QV_CImageIndexArray& images, DWORD data, int parent) {
    // MakeListWindow is tested last because it may drop and close the list; once the tree is
    // attached it returns at once. The -1 here covers a missing window, plain mode and a list that
    // could not be made.
    if (!m_hWnd || !m_bUseTree || !MakeListWindow()) return -1;
    return m_treeList.AddItemByIndex(text, images, data, parent, nullptr, false);
}

int AF_CTreeComboBoxEx::AddItem(CString& text, int image, int selectedImage, DWORD data, int parent) {
    QV_CImageIndexArray images;
    // Order matters: the tree's GetItemIcon takes image 0 of a node for the combo box's face.
    images.Add(image);
    images.Add(selectedImage);
    return AddItem(text, images, data, parent);
}

int AF_CTreeComboBoxEx::InsertItem(CString& text, int image, int selectedImage, DWORD data, int parent, int index) {
    if (!m_hWnd || !m_bUseTree || !MakeListWindow()) return -1;
    return m_treeList.InsertItemByIndex(text, image, selectedImage, data, parent, index, nullptr, false);
}

CTreeNode* AF_CTreeComboBoxEx::FindNode(int handle) { return m_bUseTree ? m_treeList.FindNode(handle) : nullptr; }

int AF_CTreeComboBoxEx::GetItemCount() { return m_bUseTree ? m_treeList.GetNodeCount() : GetCount(); }

DWORD AF_CTreeComboBoxEx::GetIndexItemData(int row) {
    if (!m_hWnd) return 0;
    if (m_bUseTree) return m_treeList.GetItemData(row);
    // The cast keeps the low 32 bits, so a 64-bit pointer does not survive it. An invalid row
    // gives CB_ERR, which arrives as 0xFFFFFFFF and not as 0.
    return static_cast<DWORD>(CComboBox::GetItemData(row));
}

DWORD AF_CTreeComboBoxEx::GetCurSelItemData() {
    if (!m_hWnd) return 0;
    if (m_bUseTree) return m_treeList.m_hWnd ? m_treeList.GetCurSelItemData() : 0;
    const int selection = GetCurSel();
    return selection == CB_ERR ? 0 : static_cast<DWORD>(CComboBox::GetItemData(selection));
}

int AF_CTreeComboBoxEx::GetLBItemText(int row, CString& text) {
    text.Empty();
    if (!m_hWnd) return 0;
    if (m_bUseTree) {
        CTreeNode* node = m_treeList.m_hWnd ? m_treeList.RowNode(row) : nullptr;
        if (!node) return -1;
        text = node->GetDisplayText();
        return text.GetLength();
    }
    CComboBox::GetLBText(row, text);
    return text.GetLength();
}

// The tree makes a new icon with ImageList_GetIcon on each successful call, so the caller owns it
// and must destroy it, as DrawItem does.
HICON AF_CTreeComboBoxEx::GetItemIcon(int row) { return m_bUseTree ? m_treeList.GetItemIcon(row) : nullptr; }

// ---- selection and text -----------------------------------------------------------------

void AF_CTreeComboBoxEx::NotifyParent(UINT code, bool post) {
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code));
    if (post)
        ::PostMessageW(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_hWnd));
    else
        ::SendMessageW(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_hWnd));
}

void AF_CTreeComboBoxEx::MoveTreeCaret(int row) {
    if (m_treeList.m_hWnd) m_treeList.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(row));
}

int AF_CTreeComboBoxEx::SelectItemFromItemData(DWORD data, bool notify) {
    if (!m_hWnd) return -1;
    int row = -1;
    if (m_bUseTree) {
        if (!MakeListWindow()) return -1;
        row = m_treeList.SelectItemFromItemData(data, false);
    } else {
        const int count = GetCount();
        for (int i = 0; i < count && row == -1; ++i)
            if (static_cast<DWORD>(CComboBox::GetItemData(i)) == data) row = i;
    }
    if (row < 0) return -1;
    SetCurSel(row);
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the parent is told here if the caller
    // asks for it. Its handler runs with the new row already selected but before the tree's caret
    // moves.
    if (notify) NotifyParent(CBN_SELCHANGE);
    if (m_bUseTree) MoveTreeCaret(row);
    return row;
}

int AF_CTreeComboBoxEx::SelectItemFromString(const CString& text, bool notify) {
    if (!m_hWnd) return -1;
    int row = -1;
    if (m_bUseTree) {
        if (!MakeListWindow()) return -1;
        row = m_treeList.SelectItemFromString(text, false);
    } else {
        row = FindString(-1, text);
    }
    if (row < 0) return -1;
    SetCurSel(row);
    if (notify) NotifyParent(CBN_SELCHANGE);
    if (m_bUseTree) MoveTreeCaret(row);
    return row;
}

// Only a row can be selected: a node hidden under a collapsed parent has none, so the guard is
// the number of rows, not of nodes.
int AF_CTreeComboBoxEx::SelectItemFromIndex(int row, bool notify) {
    if (!m_hWnd || row < 0 || row >= GetCount()) return -1;
    SetCurSel(row);
    if (notify) NotifyParent(CBN_SELCHANGE);
    if (m_bUseTree) MoveTreeCaret(row);
    return row;
}

CString AF_CTreeComboBoxEx::GetCurSelDisplayText() {
    if (!m_hWnd) return CString();
    if (!m_bUseTree) {
        CString text;
        GetWindowText(text);
        return text;
    }
    if (!m_treeList.m_hWnd || GetCurSel() == CB_ERR) return CString();
    return m_treeList.GetCurSelDisplayText();
}

// While the tree is dropped, the edit's OnSetText swaps any other text for the selected row's
// display text, so change the selection before calling this.
void AF_CTreeComboBoxEx::SetEditText(const CString& text) {
    if (!m_pTreeEdit || !m_pTreeEdit->m_hWnd) return;
    m_pTreeEdit->SetWindowText(text);
    m_pTreeEdit->SendMessage(EM_SETSEL, 0, -1);
    m_pTreeEdit->SendMessage(EM_SCROLLCARET);
    // Setting the text clears the edit's modified flag, so this has to come after it.
    m_pTreeEdit->SendMessage(EM_SETMODIFY, TRUE);
}

int AF_CTreeComboBoxEx::FindStringEx(int start, LPCWSTR text) const {
    if (!m_bUseTree) return FindString(start, text);
    // The search can move the tree's caret, hence the cast in a const method. In tree mode `start`
    // has no effect.
    auto& tree = const_cast<QV_CTreeComboBoxListBox&>(m_treeList);
    if (!tree.m_hWnd) return -1;
    const CString prefix(text);
    return tree.FindNoCaseChildString(prefix, prefix.GetLength(), 1, 0, 1);
}

int AF_CTreeComboBoxEx::FindNoCaseChildString(CString& text, int length, int wholeFirstColumn, int select) {
    if (!m_bUseTree) return FindString(-1, text);
    if (!m_treeList.m_hWnd) return -1;
    return m_treeList.FindNoCaseChildString(text, length, 1, wholeFirstColumn, select);
}

int AF_CTreeComboBoxEx::FindNoCaseChildStringItem(CString& prefix, CString& text, int length, int row, int isLeaf) {
    if (!m_bUseTree) return FindString(-1, prefix);
    return m_treeList.FindNoCaseChildStringItem(prefix, text, length, row, isLeaf);
}

// CB_ERR (-1) is refused by the lower bound. The tree asks here after ruling out headers and
// separators, so an override narrows the choice for clicks and for closing alike.
bool AF_CTreeComboBoxEx::IsItemAllowedToBeSelected(int row) { return row >= 0 && row < GetCount(); }

QV_CTreeComboBoxEditControl* AF_CTreeComboBoxEx::GetEditControl() { return new QV_CTreeComboBoxEditControl; }

void AF_CTreeComboBoxEx::HandleOnCloseUp() {
    const int selection = GetCurSel();
    // In tree mode header and separator rows are never a choice either.
    const bool allowed = m_bUseTree && m_treeList.m_hWnd ? m_treeList.IsItemAllowedToBeSelected(selection)
                                                         : IsItemAllowedToBeSelected(selection);
    // With row 4 as the last allowed choice, closing on a header in row 2 leaves 4 remembered and
    // selects it again.
    if (allowed) {
        m_nLastAllowedTreeSel = selection;
    } else if (m_nLastAllowedTreeSel != -1) {
        SetCurSel(m_nLastAllowedTreeSel);
    } else if (selection != CB_ERR) {
        // Nothing allowed was ever chosen: no row stays selected that may not be.
        SetCurSel(-1);
    }
    // Tests the row found on entry, while the text is read after any correction: if the selection
    // was just cleared, the edit is emptied.
    if (m_bUseTree && selection != CB_ERR) SetEditText(GetCurSelDisplayText());
}

