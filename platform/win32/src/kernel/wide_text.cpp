#include "wide_text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace win32::detail {
namespace {

// Windows-1252 assigns 0x80-0x9F to these characters; unassigned bytes map to themselves,
// and 0xA0-0xFF coincide with Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::size_t WideLength(LPCWSTR text) {
    if (!text) return 0;
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

std::u16string_view WideView(LPCWSTR text) { return text ? std::u16string_view(text, WideLength(text)) : std::u16string_view(); }

std::u16string FoldCase(std::u16string_view text) {
    if (text.empty()) return {};
    // Full folding can lengthen a text (e.g. U+00DF folds to "ss"); three times is enough.
    std::u16string out(text.size() * 3, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(), static_cast<int32_t>(text.size()),
                              U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) return std::u16string(text);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

int CompareFolded(std::u16string_view a, std::u16string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t r = u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                                 U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &status);
    if (U_FAILURE(status)) return a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) { return CompareFolded(a, b) == 0; }

std::u16string AnsiToWide(const char* text) {
    std::u16string out;
    if (!text) return out;
    for (const char* p = text; *p; ++p) {
        auto byte = static_cast<unsigned char>(*p);
        out.push_back(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte));
    }
    return out;
}

}  // namespace win32::detail
