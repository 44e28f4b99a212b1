#include "controls/edits/look_ahead_edit.h"

#include "controls/trees/trk_writer.h"
#include "mfc/afxwin.h"
#include "win32/caret.h"
#include "win32/edit_control.h"
#include "win32/system_metrics.h"
#include "win32/virtual_keys.h"
#include "win32/wide_ctype.h"

int g_bAllowLookAheadInProduct = 1;

BEGIN_MESSAGE_MAP(AF_CLookAheadEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

AF_CLookAheadEdit::AF_CLookAheadEdit() : m_bCaretHidden(FALSE), m_nSavedSelStart(-1) {}

AF_CLookAheadEdit::~AF_CLookAheadEdit() = default;

BOOL AF_CLookAheadEdit::Lookup(CString& text, int& selectionEnd) {
    selectionEnd = -1;
    return Lookup(text);
}

BOOL AF_CLookAheadEdit::Lookup(CString&) { return FALSE; }

bool AF_CLookAheadEdit::AddCharacterToText(int ch, CString& text) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    text = text.Left(static_cast<int>(start)) + static_cast<WCHAR>(ch) + text.Mid(static_cast<int>(end));
    return true;
}

BOOL AF_CLookAheadEdit::HandleCharacterAddition(int ch, BOOL allowCompletion) {
    if (!crt::iswprint(static_cast<UINT>(ch)) || g_bAllowLookAheadInProduct == 0) {
        return FALSE;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CString old;
    GetWindowText(old);
    CString working = old;
    if (!AddCharacterToText(ch, working)) {
        return FALSE;
    }
    // The character replaced a selection of two or more characters.
    const bool shortened = working.GetLength() < old.GetLength();
    // A derived edit or a caller passes on another character than the one typed.
    const MSG* current = GetCurrentMessage();
    const bool substituted =
        current && current->message == WM_CHAR && current->wParam != static_cast<WPARAM>(static_cast<UINT>(ch));

    const CString typed = working;
    int selectionEnd = -1;
    const BOOL found = Lookup(working, selectionEnd);
    const bool complete =
        found && allowCompletion && (working.GetLength() >= old.GetLength() || shortened);
    if (complete || substituted) {
        // A substituted character without a completion stands as typed, with the caret just
        // after it; the rest of the text is not a proposal and stays unselected.
        SetWindowText(complete ? working : typed);
        SendMessage(EM_SETMODIFY, TRUE);
        const int caret = static_cast<int>(start) + 1;
        SendMessage(EM_SETSEL, static_cast<WPARAM>(caret), complete ? static_cast<LPARAM>(selectionEnd) : caret);
        SendMessage(EM_SCROLLCARET);
        return TRUE;
    }
    SendMessage(EM_SETSEL, start, static_cast<LPARAM>(end));
    SendMessage(EM_SCROLLCARET);
    return FALSE;
}

AF_GString AF_CLookAheadEdit::XmlGetString() {
    CString text;
    GetWindowText(text);
    QV_CTrkWriter writer;
    return writer.GetEditXml(AF_GString(text), (GetStyle() & ES_READONLY) != 0);
}

void AF_CLookAheadEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!(GetStyle() & ES_READONLY) && HandleCharacterAddition(static_cast<int>(nChar), TRUE)) {
        // Auto-repeated characters can complete several times before one key-up: the caret
        // is hidden only by the first of them.
        if (!m_bCaretHidden) {
            ::HideCaret(m_hWnd);
            m_bCaretHidden = TRUE;
        }
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void AF_CLookAheadEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_UP || nChar == VK_DOWN) {
        ::SendMessageW(::GetParent(m_hWnd), WM_AF_LOOKAHEAD_ARROWKEY,
                       static_cast<WPARAM>(::GetWindowLongW(m_hWnd, GWL_ID)), static_cast<LPARAM>(nChar));
    } else {
        m_nSavedSelStart = LOWORD(SendMessage(EM_GETSEL));
    }
    if (crt::iswalnum(nChar)) {
        CString text;
        GetWindowText(text);
        if (!AddCharacterToText(static_cast<int>(nChar), text)) {
            return;
        }
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void AF_CLookAheadEdit::PlaceCaretAfterTypedCharacter() {
    const int firstVisible = static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE));
    if (m_nSavedSelStart < firstVisible && (GetStyle() & ES_AUTOHSCROLL)) {
        return;
    }
    m_nSavedSelStart -= firstVisible;
    CString text;
    GetWindowText(text);
    const CString visible = text.Mid(firstVisible, m_nSavedSelStart + 1);

    CClientDC dc(this);
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ previous = font ? dc.SelectObject(font) : nullptr;
    const CSize extent = dc.GetTextExtent(visible);
    if (previous) {
        dc.SelectObject(previous);
    }
    POINT caret{0, 0};
    ::GetCaretPos(&caret);
    ::SetCaretPos(::GetSystemMetrics(SM_CXBORDER) + extent.cx, caret.y);
}

void AF_CLookAheadEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_bCaretHidden) {
        // The completed tail stays selected; the caret stands just after the typed character.
        PlaceCaretAfterTypedCharacter();
    } else {
        bool refused = false;
        if (crt::iswalnum(nChar)) {
            CString text;
            GetWindowText(text);
            refused = !AddCharacterToText(static_cast<int>(nChar), text);
        }
        if (!refused) {
            CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
        }
        // Only what this control hid is shown again: a caret hidden by someone else stays so.
        return;
    }
    ::ShowCaret(m_hWnd);
    m_bCaretHidden = FALSE;
}
