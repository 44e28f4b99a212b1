// Names of resources and modules are compared upper-cased, one text unit at a time, as the
// original's loader and resource compiler do.
#include <unicode/uchar.h>

#include "win32/detail/resource_image.h"

namespace win32::detail {

std::u16string FoldName(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) {
        if (c < 0x80) {
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        } else if (c < 0xD800 || c > 0xDFFF) {
            UChar32 upper = u_toupper(c);
            if (upper <= 0xFFFF) c = static_cast<char16_t>(upper);
        }
    }
    return out;
}

}  // namespace win32::detail
