#include "updown_model.h"

#include <algorithm>
#include <cstdint>

namespace win32::detail::updown {

int ProposedDelta(const Range& r, bool up, int increment) {
    bool rising = r.maximum >= r.minimum;
    return (up == rising) ? increment : -increment;
}

int Clamp(const Range& r, int position) {
    int lo = std::min(r.minimum, r.maximum);
    int hi = std::max(r.minimum, r.maximum);
    return std::clamp(position, lo, hi);
}

int Step(const Range& r, int position, int delta, bool wrap) {
    std::int64_t lo = std::min(r.minimum, r.maximum);
    std::int64_t hi = std::max(r.minimum, r.maximum);
    std::int64_t next = static_cast<std::int64_t>(position) + delta;
    if (next < lo) return static_cast<int>(wrap ? hi : lo);
    if (next > hi) return static_cast<int>(wrap ? lo : hi);
    return static_cast<int>(next);
}

std::u16string Format(int value, int base, bool thousands) {
    std::u16string out;
    if (base == 16) {
        // Hexadecimal numbers are unsigned, at least four digits after "0x".
        auto v = static_cast<std::uint32_t>(value);
        std::u16string digits;
        do {
            int d = static_cast<int>(v & 0xF);
            digits.insert(digits.begin(), static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + d - 10));
            v >>= 4;
        } while (v);
        while (digits.size() < 4) digits.insert(digits.begin(), u'0');
        return u"0x" + digits;
    }
    std::int64_t v = value;
    bool negative = v < 0;
    if (negative) v = -v;
    std::u16string digits;
    int n = 0;
    do {
        if (thousands && n && n % 3 == 0) digits.insert(digits.begin(), u',');
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
        ++n;
    } while (v);
    return negative ? u"-" + digits : digits;
}

std::optional<int> Parse(const std::u16string& text, int base) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    size_t end = text.size();
    while (end > i && text[end - 1] == u' ') --end;
    if (i == end) return std::nullopt;
    std::int64_t v = 0;
    bool any = false;
    if (base == 16) {
        if (end - i >= 2 && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) i += 2;
        for (; i < end; ++i) {
            char16_t c = text[i];
            int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                    : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                    : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                               : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
            if (v > 0xFFFFFFFFLL) return std::nullopt;
            any = true;
        }
        if (!any) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(v));
    }
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }
    for (; i < end; ++i) {
        char16_t c = text[i];
        if (c == u',') continue;
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
        if (v > 0x80000000LL) return std::nullopt;
        any = true;
    }
    if (!any) return std::nullopt;
    if (negative) v = -v;
    if (v > 0x7FFFFFFFLL) return std::nullopt;
    return static_cast<int>(v);
}

std::vector<UDACCEL> DefaultAcceleration() { return {{0, 1}, {2, 5}, {5, 20}}; }

int AcceleratedIncrement(const std::vector<UDACCEL>& accel, DWORD heldMs) {
    int inc = accel.empty() ? 1 : static_cast<int>(accel[0].nInc);
    for (const UDACCEL& a : accel)
        if (static_cast<std::uint64_t>(a.nSec) * 1000 <= heldMs) inc = static_cast<int>(a.nInc);
    return inc;
}

}  // namespace win32::detail::updown
