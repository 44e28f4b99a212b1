#include "controls/lists/short_string.h"

#include <vector>

namespace qv::lists {
namespace {

constexpr std::u16string_view kDots = u"...";

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The end of every code point, in units.
std::vector<std::size_t> CodePointEnds(std::u16string_view text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) {
        i += (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ? 2 : 1;
        ends.push_back(i);
    }
    return ends;
}

}  // namespace

std::u16string ShortenToWidth(std::u16string_view text, int columnWidth, int offset, const MeasureText& measure) {
    if (text.empty() || measure(text) + offset <= columnWidth) return std::u16string(text);
    const std::vector<std::size_t> ends = CodePointEnds(text);
    const int dots = measure(kDots);
    auto fits = [&](std::size_t points) { return measure(text.substr(0, ends[points - 1])) + offset + dots <= columnWidth; };
    // The longest count of code points, from 1 up, whose prefix fits with the dots.
    std::size_t lo = 0;  // fits (0 stands for "none yet")
    std::size_t hi = ends.size();  // the whole text does not fit even without the dots
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    if (lo >= 1) return std::u16string(text.substr(0, ends[lo - 1])) + std::u16string(kDots);
    const std::u16string_view first = text.substr(0, ends[0]);
    if (measure(first) + offset > columnWidth) return std::u16string(first);
    return std::u16string(first) + std::u16string(kDots);
}

}  // namespace qv::lists
