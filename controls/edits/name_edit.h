// Qv_CValidatNameControl: a validating edit for tag and other names. Each typed character is
// checked against the host's name rule; a blank becomes an underscore.
#pragma once

#include "controls/edits/validating_edit.h"

class Qv_CValidatNameControl : public Qv_CValidatingEditControl {
public:
    Qv_CValidatNameControl();
    ~Qv_CValidatNameControl() override;

    // FALSE for null, TRUE for the empty text, else the name rule of the first character.
    BOOL ValidateText(LPCWSTR text) override;
    // Blanks become underscores, other refused characters are removed.
    BOOL ReplaceInvalidChar(CString& text) override;
    // A blank becomes an underscore; nothing else has a replacement.
    BOOL ReplaceInvalidChar(UINT& ch) override;
};
