// The messages the tree combo box answers from its tree in tree mode: the list texts and
// searches, the window text, the drop-down and close-up, focus and destruction.
#include <algorithm>

#include "controls/combos/tree_combo_box.h"
#include "win32/combobox.h"
#include "win32/messages.h"
#include "win32/painting.h"

// Answers a combo box's text, search and focus messages from a tree when m_bUseTree is set, and
// hands the list and text messages to Default() otherwise. List rows are read from m_treeList,
// while the window text comes from the current selection's display text. Opening the drop-down
// records that text, and closing it runs HandleOnCloseUp before the parent is notified.
// Destruction detaches the edit and the tree list from their windows.
BEGIN_MESSAGE_MAP(AF_CTreeComboBoxEx, AF_CComboBoxEx)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_CTLCOLORLISTBOX, &AF_CTreeComboBoxEx::OnCtlColorListBox)
    ON_MESSAGE(WM_CTLCOLOREDIT, &AF_CTreeComboBoxEx::OnCtlColorEdit)
    ON_MESSAGE(CB_GETLBTEXT, &AF_CTreeComboBoxEx::OnGetLBText)
    ON_MESSAGE(CB_GETLBTEXTLEN, &AF_CTreeComboBoxEx::OnGetLBTextLength)
    ON_MESSAGE(CB_FINDSTRING, &AF_CTreeComboBoxEx::OnFindString)
    ON_MESSAGE(CB_SELECTSTRING, &AF_CTreeComboBoxEx::OnSelectString)
    ON_MESSAGE(CB_FINDSTRINGEXACT, &AF_CTreeComboBoxEx::OnFindStringExact)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, &AF_CTreeComboBoxEx::OnDropDown)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, &AF_CTreeComboBoxEx::OnCloseUp)
    ON_MESSAGE(WM_GETTEXT, &AF_CTreeComboBoxEx::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &AF_CTreeComboBoxEx::OnGetTextLength)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT AF_CTreeComboBoxEx::OnGetLBText(WPARAM wParam, LPARAM lParam) {
    if (!m_bUseTree) return Default();
    if (!lParam) return CB_ERR;
    return m_treeList.m_hWnd ? m_treeList.GetChildItemText(static_cast<int>(wParam), reinterpret_cast<LPWSTR>(lParam))
                             : CB_ERR;
}

// A missing list window or a negative length becomes 0 here, whereas OnGetLBText answers CB_ERR
// when there is no list window.
LRESULT AF_CTreeComboBoxEx::OnGetLBTextLength(WPARAM wParam, LPARAM) {
    if (!m_bUseTree) return Default();
    const int length = m_treeList.m_hWnd ? m_treeList.GetChildItemTextLength(static_cast<int>(wParam)) : -1;
    return length < 0 ? 0 : length;
}

LRESULT AF_CTreeComboBoxEx::OnFindString(WPARAM, LPARAM lParam) {
    if (!m_bUseTree || !lParam) return Default();
    // The start row in the message is not used; -1 is passed instead.
    return FindStringEx(-1, reinterpret_cast<LPCWSTR>(lParam));
}

// Outside tree mode the shared handler still works, because Default() processes the message being
// handled, here CB_SELECTSTRING, and not CB_FINDSTRING.
LRESULT AF_CTreeComboBoxEx::OnSelectString(WPARAM wParam, LPARAM lParam) { return OnFindString(wParam, lParam); }

LRESULT AF_CTreeComboBoxEx::OnFindStringExact(WPARAM wParam, LPARAM lParam) { return OnFindString(wParam, lParam); }

BOOL AF_CTreeComboBoxEx::OnDropDown() {
    m_initialText = GetCurSelDisplayText();
    // FALSE lets the reflected notification go on to the parent as well.
    return FALSE;
}

BOOL AF_CTreeComboBoxEx::OnCloseUp() {
    HandleOnCloseUp();
    // Posted whatever was chosen, also after Esc or an outside click.
    NotifyParent(CBN_SELENDOK, true);
    return FALSE;
}

LRESULT AF_CTreeComboBoxEx::OnGetText(WPARAM wParam, LPARAM lParam) {
    if (!m_bUseTree) return Default();
    const CString text = GetCurSelDisplayText();
    const int capacity = static_cast<int>(wParam);
    auto* buffer = reinterpret_cast<LPWSTR>(lParam);
    if (!buffer || capacity <= 0) return 0;
    // The capacity counts the terminator: with "Hello" and a capacity of 4, three characters and
    // the null are written and 3 is returned.
    const int copied = std::min(text.GetLength(), capacity - 1);
    for (int i = 0; i < copied; ++i) buffer[i] = text[i];
    buffer[copied] = u'\0';
    return copied;
}

LRESULT AF_CTreeComboBoxEx::OnGetTextLength(WPARAM, LPARAM) {
    if (!m_bUseTree) return Default();
    return GetCurSelDisplayText().GetLength();
}

void AF_CTreeComboBoxEx::OnSetFocus(CWnd*) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    Default();
}

void AF_CTreeComboBoxEx::OnKillFocus(CWnd*) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    Default();
}

void AF_CTreeComboBoxEx::OnDestroy() {
    if (m_pTreeEdit) {
        // The edit's window still exists during WM_DESTROY, so it must get its former window
        // procedure back before the object behind it is deleted.
        if (m_pTreeEdit->m_hWnd) m_pTreeEdit->UnsubclassWindow();
        delete m_pTreeEdit;
        m_pTreeEdit = nullptr;
    }
    if (m_treeList.m_hWnd) {
        // The list object is a member, so it is only detached and loses its pointer to this combo
        // box.
        m_treeList.UnsubclassWindow();
        m_treeList.SetOwnerCombo(nullptr);
    }
    Default();
}
