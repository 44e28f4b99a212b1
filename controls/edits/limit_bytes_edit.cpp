/*
 * Measures the text in UTF-8 bytes along two paths: a typed character is first inserted and the
 * resulting text then checked as a whole, while pasted text is shortened to its longest fitting
 * part.
 */
#include "controls/edits/limit_bytes_edit.h"

#include <string_view>

#include "controls/edits/utf8_length.h"
#include "win32/code_pages.h"

AF_CLimitBytesValidateControl::AF_CLimitBytesValidateControl(int limit) : m_nNumBytesToLimit(limit) {}

AF_CLimitBytesValidateControl::~AF_CLimitBytesValidateControl() = default;

bool AF_CLimitBytesValidateControl::AddCharacterToText(int ch, CString& text) {
    // Taken before the base class puts the character into text.
    RecordSelection();
    Qv_CValidatingEditControl::AddCharacterToText(ch, text);
    return IsValidLength(text);
}

bool AF_CLimitBytesValidateControl::IsValidLength(const CString& text) {
    if (m_nNumBytesToLimit < 0) {
        return true;
    }
    // The count includes the terminator.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), -1, nullptr, 0, nullptr, nullptr);
    // The one is added in 64 bits, so a limit of the largest int cannot overflow. With limit 3,
    // two ASCII letters and a terminator give 3 <= 4 and pass.
    return static_cast<long long>(bytes) <= static_cast<long long>(m_nNumBytesToLimit) + 1;
}

bool AF_CLimitBytesValidateControl::LimitPastedText(CString& text) {
    if (m_nNumBytesToLimit < 0) {
        return false;
    }
    const std::u16string_view units(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    const std::size_t keep = qv::detail::Utf8FittingPrefix(units, static_cast<std::size_t>(m_nNumBytesToLimit));
    if (keep == units.size()) {
        return false;
    }
    text.Truncate(static_cast<int>(keep));
    // TRUE only when something was cut off.
    return true;
}

BOOL AF_CLimitBytesValidateControl::ValidateText(LPCWSTR text) {
    if (!HasValidationCallback()) {
        return TRUE;
    }
    return Qv_CValidatingEditControl::ValidateText(text);
}
