// AF_CLimitBytesValidateControl: a validating edit whose text is limited to a number of bytes
// in UTF-8 (the terminator not counted against the limit). A negative limit does not limit.
#pragma once

#include "controls/edits/validating_edit.h"

class AF_CLimitBytesValidateControl : public Qv_CValidatingEditControl {
public:
    explicit AF_CLimitBytesValidateControl(int limit = -1);
    ~AF_CLimitBytesValidateControl() override;

    void SetNumBytesToLimit(int limit) { m_nNumBytesToLimit = limit; }
    int GetNumBytesToLimit() const { return m_nNumBytesToLimit; }

    // Refuses a character that would not fit; records the selection it would replace.
    bool AddCharacterToText(int ch, CString& text) override;
    bool IsValidLength(const CString& text) override;
    // Keeps the longest leading part that fits, cut between code points (never inside a
    // surrogate pair); linear in the length of the text.
    bool LimitPastedText(CString& text) override;
    // The callback when there is one; without one the length alone decides.
    BOOL ValidateText(LPCWSTR text) override;

private:
    int m_nNumBytesToLimit;
};
