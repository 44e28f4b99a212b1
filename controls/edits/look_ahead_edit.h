// AF_CLookAheadEdit: the single-line edit that completes what the user types. After each
// printable character it asks the virtual Lookup for a completion of the text as it will be
// with that character, writes the completed text and selects the proposed tail, so that the
// next keystroke either continues the match or overwrites the proposal. The base finds no
// completions; derived edits supply the lookup.
#pragma once

#include "foundation/gstring.h"
#include "mfc/cstring.h"
#include "mfc/edit.h"

// Every completion is made only while this is nonzero; the host writes it, QvLib reads it.
extern int g_bAllowLookAheadInProduct;

// Sent to the parent when Up or Down is pressed: wParam the control's id, lParam the key.
inline constexpr UINT WM_AF_LOOKAHEAD_ARROWKEY = 0x0921;

class AF_CLookAheadEdit : public CEdit {
public:
    AF_CLookAheadEdit();
    ~AF_CLookAheadEdit() override;

    // The completion of text (in and out). selectionEnd (out) is where the selection made
    // afterwards ends; -1 is the end of the text. The base presets -1 and asks Lookup(text).
    virtual BOOL Lookup(CString& text, int& selectionEnd);
    // Replaces text by its completion and answers TRUE; the text arrives as it will be once
    // the typed character has replaced the selection. The base completes nothing.
    virtual BOOL Lookup(CString& text);
    // The completion step for one character; TRUE when it has written the text itself.
    // allowCompletion FALSE lets a completion be looked up but not applied.
    virtual BOOL HandleCharacterAddition(int ch, BOOL allowCompletion);
    // Puts ch in place of the control's selection in text; false refuses the character.
    virtual bool AddCharacterToText(int ch, CString& text);

    // The TrkEdit fragment of the control-state XML: the window text and the read-only state.
    AF_GString XmlGetString();

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    // Puts the caret just after the typed character, measured from the first visible one.
    void PlaceCaretAfterTypedCharacter();

    // Set while the caret is hidden because a completion was just written; the next key-up
    // places the caret and shows it again. The caret is hidden once however many completions
    // come before that key-up, so the hide count stays balanced.
    BOOL m_bCaretHidden;
    // The selection start at the last key-down other than Up and Down.
    int m_nSavedSelStart;

    DECLARE_MESSAGE_MAP()
};
