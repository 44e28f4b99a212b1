// Small views of 16-bit texts the string classes share.
#pragma once

#include <cstddef>
#include <string_view>

#include "mfc/cstring.h"
#include "win32/base_types.h"

namespace qv::detail {

inline std::u16string_view ViewOf(const CString& s) {
    return std::u16string_view(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

// The units before the terminator; 0 for a null pointer.
inline int LengthOf(LPCWSTR text) {
    if (text == nullptr) return 0;
    int n = 0;
    while (text[n] != 0) ++n;
    return n;
}

}  // namespace qv::detail
