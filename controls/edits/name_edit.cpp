/*
 * Applies the host's JmIsValidCharacter at two scales: ValidateText judges just the first
 * character of its text, while the CString overload of ReplaceInvalidChar runs the rule over a
 * whole text.
 */
#include "controls/edits/name_edit.h"

#include "controls/edits/name_characters.h"
#include "host/services.h"

Qv_CValidatNameControl::Qv_CValidatNameControl() { SetCheckCompleteText(FALSE); }

Qv_CValidatNameControl::~Qv_CValidatNameControl() = default;

BOOL Qv_CValidatNameControl::ValidateText(LPCWSTR text) {
    if (!text) {
        return FALSE;
    }
    if (!text[0]) {
        return TRUE;
    }
    return JmIsValidCharacter(text[0]) ? TRUE : FALSE;
}

BOOL Qv_CValidatNameControl::ReplaceInvalidChar(CString& text) {
    qv::detail::CleanNameText(text, [](WCHAR ch) { return JmIsValidCharacter(ch) != FALSE; });
    // TRUE even when the text needed no change.
    return TRUE;
}

BOOL Qv_CValidatNameControl::ReplaceInvalidChar(UINT& ch) {
    if (ch != u' ') {
        return FALSE;
    }
    ch = u'_';
    return TRUE;
}
