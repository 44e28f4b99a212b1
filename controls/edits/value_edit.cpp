/*
 * Filters a numeric edit's input one character at a time, without judging whether the text forms a
 * number: typed characters and pasted text both go through IsValidateChar, so its switch on the
 * value kind decides for both.
 */
#include "controls/edits/value_edit.h"

#include <string>

#include "win32/wide_ctype.h"

namespace {

bool IsOneOf(UINT ch, std::u16string_view set) { return set.find(static_cast<char16_t>(ch)) != std::u16string_view::npos; }

}  // namespace

// Per-character mode suits ValidateText, which judges only the first unit of its text.
Qv_CValidateValueEdit::Qv_CValidateValueEdit() : m_eDataType(eInteger) { SetCheckCompleteText(FALSE); }

Qv_CValidateValueEdit::~Qv_CValidateValueEdit() = default;

BOOL Qv_CValidateValueEdit::IsValidateChar(UINT ch) {
    // The range check must come before IsOneOf, which narrows to 16 bits: 0x1002E would otherwise
    // pass as ".".
    if (ch == u',' || ch > 0xFFFF) {
        return FALSE;
    }
    // Blank, "." and Backspace belong to every notation.
    const bool common = IsOneOf(ch, u" .\b");
    switch (m_eDataType) {
    case eFloat:
    case eExponential: return common || crt::iswdigit(ch) || IsOneOf(ch, u"+-eE");
    case eInteger: return common || crt::iswalnum(ch) || IsOneOf(ch, u"+-");
    case eHexadecimal: return common || crt::iswalnum(ch) || IsOneOf(ch, u"#+-");
    case eOctal: return common || (crt::iswalnum(ch) && ch != u'8' && ch != u'9');
    case eBinary: return common || ch == u'0' || ch == u'1';
    case eUnsigned: return common || crt::iswdigit(ch);
    default: return FALSE;
    }
}

BOOL Qv_CValidateValueEdit::ValidateText(LPCWSTR text) {
    if (!text) {
        return FALSE;
    }
    if (!text[0]) {
        return TRUE;
    }
    return IsValidateChar(text[0]);
}

// Keeps the admitted units in their order, so "1,234" becomes "1234"; the answer is TRUE even when
// nothing was removed.
BOOL Qv_CValidateValueEdit::ReplaceInvalidChar(CString& text) {
    std::u16string kept;
    const int length = text.GetLength();
    kept.reserve(static_cast<std::size_t>(length));
    const WCHAR* units = text.GetString();
    for (int i = 0; i < length; ++i) {
        if (IsValidateChar(units[i])) kept += units[i];
    }
    text = CString(kept.data(), static_cast<int>(kept.size()));
    return TRUE;
}

BOOL Qv_CValidateValueEdit::ReplaceInvalidChar(UINT&) { return FALSE; }
