// Qv_CValidatingEditControl: a look-ahead edit that refuses text it does not accept. Per
// character, each typed character is checked on its own and refused with a beep or replaced
// before it reaches the control; in complete-text mode the whole text is checked after every
// change and a refused text is replaced at once by the last accepted one, with a beep. Pasted
// text is cleaned before it stays. Derived edits decide what is acceptable; the base asks a
// callback the host supplies.
#pragma once

#include "controls/edits/look_ahead_edit.h"
#include "mfc/cstring.h"
#include "mfc/edit.h"

class Qv_CValidatingEditControl : public AF_CLookAheadEdit {
public:
    // Receives the text to judge and the complete-text flag; nonzero accepts.
    using ValidationCallback = int (*)(LPCWSTR text, int completeText);

    Qv_CValidatingEditControl();
    ~Qv_CValidatingEditControl() override;

    // TRUE: the whole text is checked after every change; FALSE: each typed character.
    void SetCheckCompleteText(BOOL completeText) { m_bCheckCompleteText = completeText; }
    BOOL IsCheckingCompleteText() const { return m_bCheckCompleteText; }
    void SetValidationCallback(ValidationCallback callback) { m_pfnValidate = callback; }
    bool HasValidationCallback() const { return m_pfnValidate != nullptr; }
    // While off the control is a plain look-ahead edit; text and selection are still recorded.
    void EnableValidation(bool enable) { m_bValidationEnabled = enable; }
    bool IsValidationEnabled() const { return m_bValidationEnabled; }

    // Whether the text may stand for its length; the base admits every length.
    virtual bool IsValidLength(const CString& text);
    // Shortens a pasted text until it fits; true when it was shortened. The base never is.
    virtual bool LimitPastedText(CString& text);
    // Whether the text (one typed character in per-character mode) is acceptable. The base
    // asks the callback; without one every text is refused.
    virtual BOOL ValidateText(LPCWSTR text);
    // Cleans a pasted text in place; TRUE when the edit has a cleaning rule.
    virtual BOOL ReplaceInvalidChar(CString& text);
    // The character that stands in for a refused one; FALSE when there is none.
    virtual BOOL ReplaceInvalidChar(UINT& ch);

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdate();

protected:
    // Set a clipboard block as the window text, cleaned while validation is on. The block
    // may come from any program: it is read within its size and up to its first terminator,
    // and a block that cannot be locked pastes nothing (0).
    LRESULT PasteUnicodeText(HGLOBAL hMem);
    LRESULT PasteNonUnicodeText(HGLOBAL hMem);

    const CString& LastValidText() const { return m_strLastValidText; }
    // The current selection becomes the one restored with the last valid text.
    void RecordSelection();

private:
    // Whether a typed character, put in place of the selection, keeps the text within its
    // length. A high surrogate is measured with the low one that will follow it.
    bool TypedCharacterFits(UINT ch);
    // The check of one typed character in per-character mode; true when it may go on.
    bool AcceptTypedCharacter(UINT ch, LPARAM lParam);
    // Refuses a typed character; the low half of a refused pair is dropped with it.
    void RefuseTypedCharacter(UINT ch, bool beep);
    void RestoreLastValidText();
    LRESULT SetPastedText(CString text);

    BOOL m_bCheckCompleteText;
    CString m_strLastValidText;
    int m_nLastValidSelStart;
    int m_nLastValidSelEnd;
    bool m_bValidationEnabled;
    bool m_bPasting;
    ValidationCallback m_pfnValidate;
    // The last valid text is seeded by the first WM_SETTEXT only.
    bool m_bSeeded;
    // The low surrogate after a refused high one is dropped too.
    bool m_bDropLowSurrogate;

    // One complete-text check at a time, across all validating edits of the process: the
    // check's own SetWindowText is not checked again.
    static BOOL s_bCheckingText;

    DECLARE_MESSAGE_MAP()
};
