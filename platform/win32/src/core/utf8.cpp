#include "win32/detail/utf8.h"

namespace win32::detail {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool IsLoneSurrogate(std::u16string_view s, std::size_t i) {
    char16_t u = s[i];
    if (IsHigh(u)) return i + 1 >= s.size() || !IsLow(s[i + 1]);
    if (IsLow(u)) return i == 0 || !IsHigh(s[i - 1]);
    return false;
}

std::size_t AppendUtf8(std::string& out, std::u16string_view s, std::size_t i) {
    char32_t cp = s[i];
    std::size_t used = 1;
    if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
        cp = 0x10000 + ((static_cast<char32_t>(s[i]) - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00);
        used = 2;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return used;
}

bool DecodeUtf8(std::string_view text, std::size_t& pos, std::u16string& out) {
    if (pos >= text.size()) return false;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    std::size_t length;
    char32_t cp;
    if (lead < 0x80) {
        length = 1;
        cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return false;
    }
    if (text.size() - pos < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char c = byte(pos + k);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past the last plane are refused.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
    pos += length;
    return true;
}

bool ToUtf8(std::u16string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        if (IsLoneSurrogate(text, i)) return false;
        i += AppendUtf8(out, text, i);
    }
    return true;
}

bool FromUtf8(std::string_view text, std::u16string& out) {
    out.clear();
    for (std::size_t pos = 0; pos < text.size();)
        if (!DecodeUtf8(text, pos, out)) return false;
    return true;
}

}  // namespace win32::detail
