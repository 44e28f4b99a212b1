/*
 * Measures UTF-16 text in UTF-8 bytes without converting it. The whole-text functions advance by
 * the units Utf8CodePointBytes reports, so a surrogate pair is counted or kept as a whole.
 */
#include "controls/edits/utf8_length.h"

namespace qv::detail {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

// The caller must make sure that i is below text.size().
std::size_t Utf8CodePointBytes(std::u16string_view text, std::size_t i, std::size_t& units) {
    const char16_t u = text[i];
    units = 1;
    if (u < 0x80) return 1;
    if (u < 0x800) return 2;
    if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
        units = 2;
        return 4;
    }
    // Other BMP characters, and a lone surrogate as the replacement character.
    return 3;
}

std::size_t Utf8Length(std::u16string_view text) {
    std::size_t bytes = 0;
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); i += units) bytes += Utf8CodePointBytes(text, i, units);
    return bytes;
}

std::size_t Utf8FittingPrefix(std::u16string_view text, std::size_t maxBytes) {
    std::size_t bytes = 0;
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t next = Utf8CodePointBytes(text, i, units);
        // With maxBytes 3, "a" followed by a three-byte character stops here, since 1 + 3 exceeds
        // 3, and the result is 1.
        if (bytes + next > maxBytes) break;
        bytes += next;
        i += units;
    }
    return i;
}

}  // namespace qv::detail
