/*
 * Drops refused WM_CHAR messages before the edit sees them; digits, "?", spaces, control
 * characters such as Backspace and everything above ASCII go on to the default handling.
 */
#include "controls/edits/integer_edit.h"

BEGIN_MESSAGE_MAP(QV_CIntegerEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

bool QV_CIntegerEdit::IsRefused(UINT ch) {
    if (ch >= u'A' && ch <= u'Z') return true;
    if (ch >= u'a' && ch <= u'z') return true;
    // Printable ASCII punctuation: !"#$%&'()*+,-./ :;<=>@ [\]^_` {|}~ — all but "?".
    bool punctuation = (ch >= 0x21 && ch <= 0x2F) || (ch >= 0x3A && ch <= 0x40) || (ch >= 0x5B && ch <= 0x60) ||
                       (ch >= 0x7B && ch <= 0x7E);
    return punctuation && ch != u'?';
}

void QV_CIntegerEdit::OnChar(UINT nChar, UINT, UINT) {
    if (IsRefused(nChar)) return;
    Default();
}
