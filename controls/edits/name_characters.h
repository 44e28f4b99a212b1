// The cleaning rule of pasted names: every blank becomes an underscore, every other character
// the name rule refuses is removed.
#pragma once

#include <string>

#include "mfc/cstring.h"

namespace qv::detail {

template <class IsValid>
void CleanNameText(CString& text, IsValid isValid) {
    std::u16string cleaned;
    const int length = text.GetLength();
    cleaned.reserve(static_cast<std::size_t>(length));
    const WCHAR* units = text.GetString();
    for (int i = 0; i < length; ++i) {
        const WCHAR ch = units[i];
        if (ch == u' ') {
            cleaned += u'_';
        } else if (isValid(ch)) {
            cleaned += ch;
        }
    }
    text = CString(cleaned.data(), static_cast<int>(cleaned.size()));
}

}  // namespace qv::detail
