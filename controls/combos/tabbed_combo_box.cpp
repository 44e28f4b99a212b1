/*
 * Takes over the list and edit of a combo box lazily, when each first asks its parent for colours,
 * so before that both wrapper objects are unattached. Items are added and searched by messages
 * straight to the list window. SetupHorzScrollExtent measures the items with their tab stops and
 * sizes the dropped list to fit. Text set on the edit is routed through the combo and comes back
 * under the g_bInSetText flag. OnDestroy detaches both wrappers while the combo goes away.
 */
#include "controls/combos/tabbed_combo_box.h"

#include <algorithm>
#include <vector>

#include "controls/combos/drop_down_placement.h"
#include "controls/combos/tabbed_drop_down.h"
#include "win32/combobox.h"
#include "win32/listbox.h"
#include "win32/text_output.h"
#include "win32/user.h"

namespace {

constexpr UINT kEnter = 13;
constexpr UINT kEscape = 27;

// One flag for the process: the combo's own text change reaches the edit as WM_SETTEXT again.
bool g_bInSetText = false;

}  // namespace

// ---- the list --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(QV_CTabbedComboBoxListBox, AF_CTabbedListBox)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void QV_CTabbedComboBoxListBox::OnKeyDown(UINT, UINT, UINT) { Default(); }

// ---- the edit --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(QV_CTabbedComboBoxEditControl, AF_CLookAheadEdit)
    ON_WM_CHAR()
    ON_MESSAGE(WM_SETTEXT, &QV_CTabbedComboBoxEditControl::OnSetText)
END_MESSAGE_MAP()

void QV_CTabbedComboBoxEditControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == kEnter || nChar == kEscape) {
        if (m_pCombo) m_pCombo->OnEditReturn(nChar);
        return;
    }
    AF_CLookAheadEdit::OnChar(nChar, nRepCnt, nFlags);
}

LRESULT QV_CTabbedComboBoxEditControl::OnSetText(WPARAM, LPARAM) {
    // SetEditText below sets the combo's text, which sends WM_SETTEXT to this edit again. That
    // nested call ends here and stores the text by default handling; without the flag the two
    // would call each other without end.
    if (g_bInSetText || !m_pCombo) return Default();
    g_bInSetText = true;
    const MSG* current = GetCurrentMessage();
    // The text is taken from the message being handled, and a null pointer counts as empty text.
    const auto* text = current ? reinterpret_cast<LPCWSTR>(current->lParam) : nullptr;
    m_pCombo->SetEditText(CString(text ? text : u""));
    g_bInSetText = false;
    return TRUE;
}

BOOL QV_CTabbedComboBoxEditControl::Lookup(CString& text) {
    if (!m_pCombo) return FALSE;
    const int found = m_pCombo->FindString(-1, text);
    if (found == LB_ERR) return FALSE;
    // The match is selected in the combo; the caller's text is not changed here.
    m_pCombo->SetCurSel(found);
    return TRUE;
}

// ---- the combo box ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CTabbedComboBoxEx, AF_CLookAheadEditComboBox)
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

AF_CTabbedComboBoxEx::AF_CTabbedComboBoxEx() : m_pTabbedEdit(nullptr) { m_bNoAutoAttach = TRUE; }

AF_CTabbedComboBoxEx::~AF_CTabbedComboBoxEx() {
    if (m_pTabbedEdit && m_pTabbedEdit->m_hWnd) m_pTabbedEdit->UnsubclassWindow();
    delete m_pTabbedEdit;
    if (m_List.m_hWnd) m_List.UnsubclassWindow();
}

BOOL AF_CTabbedComboBoxEx::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                                  CWnd* parent, UINT id, CCreateContext* context) {
    // Goes straight to CWnd and skips the base's attachment step, as the edit is taken over in
    // OnCtlColor.
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

HWND AF_CTabbedComboBoxEx::ListWindow() const {
    // The attached list is preferred; before OnCtlColor has attached it, the system is asked for
    // the handle, so items can be added before the first drop.
    if (m_List.m_hWnd) return m_List.m_hWnd;
    if (!m_hWnd) return nullptr;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return ::GetComboBoxInfo(m_hWnd, &info) ? info.hwndList : nullptr;
}

int AF_CTabbedComboBoxEx::AddString(LPCWSTR text) {
    HWND list = ListWindow();
    return list ? static_cast<int>(::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))) : 0;
}

int AF_CTabbedComboBoxEx::InsertString(int index, LPCWSTR text) {
    HWND list = ListWindow();
    return list ? static_cast<int>(::SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(index),
                                                  reinterpret_cast<LPARAM>(text)))
                : 0;
}

int AF_CTabbedComboBoxEx::FindString(int start, LPCWSTR text) const {
    HWND list = ListWindow();
    return list ? static_cast<int>(::SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(start),
                                                  reinterpret_cast<LPARAM>(text)))
                : 0;
}

CString AF_CTabbedComboBoxEx::GetCurSelDisplayText() const {
    CString text;
    GetWindowText(text);
    return text;
}

bool AF_CTabbedComboBoxEx::SetEditText(const CString& text) {
    SetWindowText(text);
    // Start 0 and end -1 select the whole text. CB_ERR comes back when the combo has no edit, and
    // the result is then false.
    return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1))) != CB_ERR;
}

void AF_CTabbedComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT) {}

QV_CTabbedComboBoxEditControl* AF_CTabbedComboBoxEx::GetEditControl() { return new QV_CTabbedComboBoxEditControl; }

void AF_CTabbedComboBoxEx::SetupHorzScrollExtent() { SetupHorzScrollExtent(m_List.m_hWnd); }

void AF_CTabbedComboBoxEx::SetupHorzScrollExtent(HWND list) {
    if (!list || GetCount() <= 0) return;
    HDC dc = ::GetDC(list);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0));
    // A fresh device context holds the system font, so the list's own is selected to measure what
    // is drawn; the old one goes back before the context is released.
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    CWordArray stopWords;
    m_List.GetTabStops(&stopWords);
    std::vector<INT> stops;
    for (INT_PTR i = 0; i < stopWords.GetSize(); ++i) stops.push_back(stopWords[i]);
    // Room for one average character, the vertical scroll bar and two pixels: with 6 and 17 the
    // margin is 25, so a text 200 wide asks for 225.
    const int margin = static_cast<int>(tm.tmAveCharWidth) + ::GetSystemMetrics(SM_CXVSCROLL) + 2;
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    int widest = 0;
    std::vector<WCHAR> buffer;
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
        // A negative length is an error for that item, which is left out of the width.
        if (length < 0) continue;
        // LB_GETTEXT also writes a terminating zero, hence the extra element.
        buffer.assign(static_cast<std::size_t>(length) + 1, 0);
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        const DWORD extent = ::GetTabbedTextExtentW(dc, buffer.data(), length, static_cast<int>(stops.size()), stops.data());
        widest = std::max(widest, static_cast<short>(LOWORD(extent)) + margin);
    }
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);

    qv::combos::TabbedDropDown in;
    ::GetWindowRect(list, &in.list);
    // Without an attached edit, in.edit keeps the value it was constructed with.
    if (m_pTabbedEdit && m_pTabbedEdit->m_hWnd) ::GetWindowRect(m_pTabbedEdit->m_hWnd, &in.edit);
    in.itemCount = count;
    in.itemHeight = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    in.width = widest;
    in.limit = qv::combos::WorkAreaNear(m_hWnd);
    const RECT r = qv::combos::PlaceTabbedDropDown(in);
    ::MoveWindow(list, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // The combo is told the width too, so that it uses it when it drops the list itself.
    SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(r.right - r.left));
}

HBRUSH AF_CTabbedComboBoxEx::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HWND window = wnd ? wnd->m_hWnd : nullptr;
    // The colour request carries the list's window handle, and the test for an unattached m_List
    // makes this run once per attachment.
    if (ctlColor == CTLCOLOR_LISTBOX && window && !m_List.m_hWnd) {
        if (m_List.SubclassWindow(window)) {
            m_List.ModifyStyle(0, LBS_OWNERDRAWFIXED);
            // Sizing comes after the subclassing and the style change, and receives the handle
            // directly.
            SetupHorzScrollExtent(window);
        }
    } else if (ctlColor == CTLCOLOR_EDIT && window && !m_pTabbedEdit && (GetStyle() & CBS_DROPDOWN)) {
        m_pTabbedEdit = GetEditControl();
        // Set before subclassing, so that a message arriving as soon as the edit is attached
        // already finds its combo.
        m_pTabbedEdit->SetParentCombo(this);
        if (!m_pTabbedEdit->SubclassWindow(window)) {
            delete m_pTabbedEdit;
            // Back to null after a failure, so the next colour request tries again.
            m_pTabbedEdit = nullptr;
        }
    }
    return CWnd::OnCtlColor(dc, wnd, ctlColor);
}

void AF_CTabbedComboBoxEx::OnDestroy() {
    CWnd::OnDestroy();
    // A parent gets WM_DESTROY before its children do, so the list and edit windows still exist
    // and can be given back their own procedures.
    if (m_List.m_hWnd) m_List.UnsubclassWindow();
    if (m_pTabbedEdit) {
        if (m_pTabbedEdit->m_hWnd) m_pTabbedEdit->UnsubclassWindow();
        delete m_pTabbedEdit;
        // Null again, so the destructor does not delete it twice and a window created later can
        // get a new edit.
        m_pTabbedEdit = nullptr;
    }
}
