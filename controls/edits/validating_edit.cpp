/*
 * Keeps the text of an edit control valid in one of two modes. With complete-text checking on,
 * OnUpdate examines the text after a change and either records it as the last valid one or puts
 * the previous one back. With it off, OnChar examines a typed character before the base class
 * inserts it. The length check for typed characters applies in both modes. Pasted text is cleaned
 * after insertion in OnPaste, or before it in SetPastedText. The flag s_bCheckingText is shared by
 * all instances and lets the control's own changes pass unchecked.
 */
#include "controls/edits/validating_edit.h"

#include <algorithm>

#include "mfc/afxwin.h"
#include "win32/beep.h"
#include "win32/code_pages.h"
#include "win32/edit_control.h"
#include "win32/global_memory.h"
#include "win32/virtual_keys.h"

namespace {

bool IsHighSurrogate(UINT ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(UINT ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// The top bit of the returned SHORT means the key is down, which makes the value negative.
bool KeyDown(int vk) { return GetAsyncKeyState(vk) < 0; }

// A Ctrl or Alt combination is a command, not text, and is never checked. Ctrl and Alt
// together (AltGr on many keyboards) type printable characters that are checked like any
// other; only the control codes such a chord may give count as commands.
bool IsCommandCharacter(UINT ch) {
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool alt = KeyDown(VK_MENU);
    if (ctrl && alt) {
        return ch < 0x20 || ch == 0x7F;
    }
    return ctrl || alt;
}

// Characters the edit puts into its text (control codes are commands or ignored).
bool InsertsText(UINT ch) { return ch >= 0x20 && ch != 0x7F; }

}  // namespace

BOOL Qv_CValidatingEditControl::s_bCheckingText = FALSE;

BEGIN_MESSAGE_MAP(Qv_CValidatingEditControl, AF_CLookAheadEdit)
    ON_WM_CHAR()
    ON_MESSAGE(WM_PASTE, &Qv_CValidatingEditControl::OnPaste)
    ON_MESSAGE(WM_SETTEXT, &Qv_CValidatingEditControl::OnSetText)
    ON_CONTROL_REFLECT(EN_UPDATE, &Qv_CValidatingEditControl::OnUpdate)
END_MESSAGE_MAP()

Qv_CValidatingEditControl::Qv_CValidatingEditControl()
    : m_bCheckCompleteText(TRUE),
      m_nLastValidSelStart(0),
      m_nLastValidSelEnd(0),
      m_bValidationEnabled(true),
      m_bPasting(false),
      m_pfnValidate(nullptr),
      m_bSeeded(false),
      m_bDropLowSurrogate(false) {}

Qv_CValidatingEditControl::~Qv_CValidatingEditControl() = default;

bool Qv_CValidatingEditControl::IsValidLength(const CString&) { return true; }

bool Qv_CValidatingEditControl::LimitPastedText(CString&) { return false; }

BOOL Qv_CValidatingEditControl::ValidateText(LPCWSTR text) {
    if (!m_pfnValidate) {
        // Without a callback every text counts as invalid.
        return FALSE;
    }
    // The mode is passed on so that the callback can tell a whole text from a single typed
    // character.
    return m_pfnValidate(text, m_bCheckCompleteText) != 0 ? TRUE : FALSE;
}

BOOL Qv_CValidatingEditControl::ReplaceInvalidChar(CString&) { return FALSE; }

BOOL Qv_CValidatingEditControl::ReplaceInvalidChar(UINT&) { return FALSE; }

void Qv_CValidatingEditControl::RecordSelection() {
    DWORD start = 0;
    DWORD end = 0;
    // The pointers receive full 32-bit positions, while the message's return value packs each into
    // 16 bits.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    m_nLastValidSelStart = static_cast<int>(start);
    m_nLastValidSelEnd = static_cast<int>(end);
}

// Builds the text as it would be after the keystroke, with the selection replaced. Typing "X" over
// positions 1 to 3 of "abcd" gives "aXd" to measure.
bool Qv_CValidatingEditControl::TypedCharacterFits(UINT ch) {
    CString text;
    GetWindowText(text);
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CString typed(static_cast<WCHAR>(ch));
    // The two halves of a pair arrive as separate characters. A placeholder low half lets the
    // length be judged for the whole pair, so the first half is not let in when the second would
    // not fit.
    if (IsHighSurrogate(ch)) {
        typed += static_cast<WCHAR>(0xDC00);
    }
    CString result = text.Left(static_cast<int>(start)) + typed + text.Mid(static_cast<int>(end));
    return IsValidLength(result);
}

void Qv_CValidatingEditControl::RefuseTypedCharacter(UINT ch, bool beep) {
    if (beep) {
        MessageBeep(0);
    }
    // When the first half of a pair is refused, OnChar must also swallow the second half.
    m_bDropLowSurrogate = IsHighSurrogate(ch);
}

bool Qv_CValidatingEditControl::AcceptTypedCharacter(UINT ch, LPARAM lParam) {
    const WCHAR text[2] = {static_cast<WCHAR>(ch), 0};
    if (ValidateText(text)) {
        return true;
    }
    UINT replacement = ch;
    // Requiring a different character keeps the control from sending itself the same refused one
    // endlessly.
    if (ReplaceInvalidChar(replacement) && replacement != ch) {
        // The replacement passes this same check.
        SendMessage(WM_CHAR, replacement, lParam);
        // This follows the send because the nested OnChar would clear the flag that drops the
        // second half of a pair.
        RefuseTypedCharacter(ch, false);
    } else {
        RefuseTypedCharacter(ch, true);
    }
    return false;
}

void Qv_CValidatingEditControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_bValidationEnabled) {
        if (m_bDropLowSurrogate) {
            // The flag lasts for one character only. If that is not a low surrogate, it is handled
            // as usual.
            m_bDropLowSurrogate = false;
            if (IsLowSurrogate(nChar)) {
                return;
            }
        }
        // A character that would not fit is refused before it reaches the text, in either mode.
        if (InsertsText(nChar) && !(GetStyle() & ES_READONLY) && !TypedCharacterFits(nChar)) {
            RefuseTypedCharacter(nChar, true);
            return;
        }
        // Backspace and command characters skip the content check.
        if (!m_bCheckCompleteText && nChar != VK_BACK && !IsCommandCharacter(nChar)) {
            const MSG* current = GetCurrentMessage();
            if (!AcceptTypedCharacter(nChar, current ? current->lParam : 0)) {
                return;
            }
        }
    }
    AF_CLookAheadEdit::OnChar(nChar, nRepCnt, nFlags);
}

void Qv_CValidatingEditControl::RestoreLastValidText() {
    MessageBeep(0);
    // Copied first because SetWindowText passes through OnSetText, which records the selection
    // anew if no text has been seeded yet.
    const int start = m_nLastValidSelStart;
    const int end = m_nLastValidSelEnd;
    // The restoring change is not checked again.
    s_bCheckingText = TRUE;
    SetWindowText(m_strLastValidText);
    // Setting the text clears the edit's modify flag, so it is raised again.
    SendMessage(EM_SETMODIFY, TRUE);
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    SendMessage(EM_SCROLLCARET);
    m_nLastValidSelStart = start;
    m_nLastValidSelEnd = end;
}

void Qv_CValidatingEditControl::OnUpdate() {
    if (s_bCheckingText || !m_bValidationEnabled || !m_bCheckCompleteText) {
        // A nested notification uses up the flag, which is why it is set again before each text
        // change made here.
        s_bCheckingText = FALSE;
        return;
    }
    s_bCheckingText = TRUE;
    CString text;
    GetWindowText(text);
    // An overlong paste is shortened instead of being rejected as a whole; the shortened text must
    // still pass the check below.
    if (m_bPasting && LimitPastedText(text)) {
        // What fits of the paste stays, with the caret after it.
        s_bCheckingText = TRUE;
        SetWindowText(text);
        SendMessage(EM_SETMODIFY, TRUE);
        SendMessage(EM_SETSEL, static_cast<WPARAM>(text.GetLength()), text.GetLength());
        SendMessage(EM_SCROLLCARET);
    }
    if (IsValidLength(text) && ValidateText(text)) {
        m_strLastValidText = text;
        RecordSelection();
    } else {
        RestoreLastValidText();
    }
    // Cleared even if setting the text raised no notification, otherwise the next user change
    // would go unchecked.
    s_bCheckingText = FALSE;
}

LRESULT Qv_CValidatingEditControl::OnSetText(WPARAM wParam, LPARAM lParam) {
    if (!m_bSeeded) {
        // Seeded once: a text refused later never becomes the one restored, even when the
        // user had emptied the control in between.
        m_bSeeded = true;
        m_strLastValidText = reinterpret_cast<LPCWSTR>(lParam);
        RecordSelection();
    }
    return DefWindowProc(WM_SETTEXT, wParam, lParam);
}

LRESULT Qv_CValidatingEditControl::OnPaste(WPARAM wParam, LPARAM lParam) {
    if (GetStyle() & ES_READONLY) {
        return 0;
    }
    // The edit sends EN_UPDATE from within the paste, so the flag must be up before the call for
    // OnUpdate to see it.
    m_bPasting = true;
    // If OnUpdate rejects the paste, the selection goes back to where it was before it.
    RecordSelection();
    DefWindowProc(WM_PASTE, wParam, lParam);
    RecordSelection();
    m_bPasting = false;
    if (m_bValidationEnabled) {
        CString text;
        GetWindowText(text);
        CString cleaned = text;
        // The cleaning covers the whole field, not just the pasted part. In complete-text mode
        // OnUpdate has already run, so a rejected paste is gone by now.
        ReplaceInvalidChar(cleaned);
        LimitPastedText(cleaned);
        // Text that needed no cleaning is not written again, which keeps the caret and the undo
        // state of the paste.
        if (cleaned != text) {
            SetWindowText(cleaned);
            SendMessage(EM_SETMODIFY, TRUE);
            SendMessage(EM_SETSEL, static_cast<WPARAM>(cleaned.GetLength()), cleaned.GetLength());
            SendMessage(EM_SCROLLCARET);
        }
    }
    RecordSelection();
    return 1;
}

// Replaces the whole content of the field, not just the selection.
LRESULT Qv_CValidatingEditControl::SetPastedText(CString text) {
    if (m_bValidationEnabled) {
        ReplaceInvalidChar(text);
    }
    SetWindowText(text);
    SendMessage(EM_SETMODIFY, TRUE);
    return 1;
}

LRESULT Qv_CValidatingEditControl::PasteUnicodeText(HGLOBAL hMem) {
    const SIZE_T units = hMem ? GlobalSize(hMem) / sizeof(WCHAR) : 0;
    const auto* data = hMem ? static_cast<const WCHAR*>(GlobalLock(hMem)) : nullptr;
    if (!data) {
        return 0;
    }
    // A global block may be larger than its text, so the text ends at the first null or, without
    // one, at the end of the block. A 64-byte block holding "ab" gives 32 units and length 2.
    const SIZE_T length = static_cast<SIZE_T>(std::find(data, data + units, WCHAR{0}) - data);
    const CString text(data, static_cast<int>(std::min<SIZE_T>(length, 0x7FFFFFFF)));
    // The text has been copied by now, so the block can be unlocked before the field changes.
    GlobalUnlock(hMem);
    return SetPastedText(text);
}

LRESULT Qv_CValidatingEditControl::PasteNonUnicodeText(HGLOBAL hMem) {
    const SIZE_T bytes = hMem ? GlobalSize(hMem) : 0;
    const auto* data = hMem ? static_cast<const char*>(GlobalLock(hMem)) : nullptr;
    if (!data) {
        return 0;
    }
    // The length is counted in bytes here; the CString constructor turns the char data into
    // UTF-16.
    const SIZE_T length = static_cast<SIZE_T>(std::find(data, data + bytes, '\0') - data);
    const CString text(data, static_cast<int>(std::min<SIZE_T>(length, 0x7FFFFFFF)));
    GlobalUnlock(hMem);
    return SetPastedText(text);
}
