#include "win32/detail/name_fold.h"

#include <unicode/uchar.h>

namespace win32::detail {

std::u16string_view TextView(LPCWSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

std::u16string FoldName(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates stay as they are
        UChar32 upper = u_toupper(static_cast<UChar32>(c));
        if (upper <= 0xFFFF) c = static_cast<char16_t>(upper);
    }
    return out;
}

bool NamesEqual(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && FoldName(a) == FoldName(b);
}

ATOM IntegerAtomFromName(std::u16string_view name) {
    if (name.size() < 2 || name[0] != u'#' || name.size() > 6) return 0;
    unsigned value = 0;
    for (char16_t c : name.substr(1)) {
        if (c < u'0' || c > u'9') return 0;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    // Integer atoms lie below 0xC000.
    return value > 0 && value < 0xC000 ? static_cast<ATOM>(value) : 0;
}

}  // namespace win32::detail
