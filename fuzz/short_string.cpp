// Shortening with "..." on any text, column width and offset. Input: a 2-byte signed width and
// a 2-byte signed offset, then UTF-16 text (surrogates included). Every unit measures from 1 to
// 13 pixels by its value; a surrogate pair measures as one code point.
//
// The result is the text itself (empty, or fitting with the offset), or a prefix of one or more
// whole code points followed by "..." (the longest that fits with the offset and the dots, or
// the first code point when none does but it fits alone), or the first code point alone (which
// is wider than the width with the offset). A surrogate pair is never split.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/lists/short_string.h"
#include "unit_reader.h"

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int Measure(std::u16string_view s) {
    int width = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
            width += 9;
            ++i;
            continue;
        }
        width += 1 + s[i] % 13;
    }
    return width;
}

// The end of the code point starting at i.
std::size_t NextEnd(std::u16string_view s, std::size_t i) {
    return i + ((IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) ? 2 : 1);
}

bool OnBoundary(std::u16string_view s, std::size_t n) {
    return n == 0 || n >= s.size() || !(IsLow(s[n]) && IsHigh(s[n - 1]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzUnitReader in(data, size);
    const int width = static_cast<std::int16_t>(in.Byte() | (in.Byte() << 8));
    const int offset = static_cast<std::int16_t>(in.Byte() | (in.Byte() << 8)) % 512;
    std::u16string text;
    while (!in.AtEnd() && text.size() < 4096) text.push_back(static_cast<char16_t>(in.NextUnit()));

    const std::u16string result = qv::lists::ShortenToWidth(text, width, offset, &Measure);
    const std::u16string_view view(text);
    if (text.empty() || Measure(text) + offset <= width) {
        if (result != text) std::abort();
        return 0;
    }
    const std::u16string_view first = view.substr(0, NextEnd(view, 0));
    const int dots = Measure(u"...");
    if (result == first) {
        if (Measure(first) + offset <= width) std::abort();
        return 0;
    }
    if (result.size() < 4 || result.substr(result.size() - 3) != u"...") std::abort();
    const std::size_t n = result.size() - 3;
    if (n == 0 || n > text.size() || view.substr(0, n) != std::u16string_view(result).substr(0, n)) std::abort();
    if (!OnBoundary(view, n)) std::abort();
    const bool fits = Measure(view.substr(0, n)) + offset + dots <= width;
    if (!fits && n != first.size()) std::abort();
    if (!fits && Measure(first) + offset > width) std::abort();
    // The longest: one more code point would not fit.
    if (fits && n < text.size() && Measure(view.substr(0, NextEnd(view, n))) + offset + dots <= width) std::abort();
    return 0;
}
