// Radix numbers, thousands commas and the older brace notation.
#include <cmath>
#include <cstdint>

#include "foundation/operand_text.h"

namespace {

// Classification as the runtime's wide-character functions do it in the C locale.
bool IsDigit(WCHAR ch) { return ch >= u'0' && ch <= u'9'; }
bool IsAlpha(WCHAR ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
bool IsAlnum(WCHAR ch) { return IsDigit(ch) || IsAlpha(ch); }
bool IsSpace(WCHAR ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }
WCHAR ToUpper(WCHAR ch) { return ch >= u'a' && ch <= u'z' ? static_cast<WCHAR>(ch - u'a' + u'A') : ch; }

bool StartsWith(const CString& text, LPCWSTR prefix) {
    int i = 0;
    for (; prefix[i] != 0; ++i)
        if (i >= text.GetLength() || text[i] != prefix[i]) return false;
    return true;
}

enum class NumberKind { Hex, Binary, Octal, Real, Decimal };

// The value of one unit as a digit of the radix; -1 when it is none.
int DigitValue(WCHAR ch, int radix) {
    int v = -1;
    if (IsDigit(ch)) v = ch - u'0';
    else if (IsAlpha(ch)) v = ToUpper(ch) - u'A' + 10;
    return v < radix ? v : -1;
}

// Unsigned conversion with the runtime's wcstoul rules for a 32-bit unsigned long: leading
// white space, an optional sign, "0x"/"0X" in radix 16, digits up to the first non-digit;
// 0xFFFFFFFF on overflow, the 32-bit negation for a "-".
DWORD WideToUnsigned(const CString& text, int radix) {
    const int length = text.GetLength();
    int i = 0;
    while (i < length && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < length && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (radix == 16 && i + 1 < length && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X'))
        i += 2;  // a "0x" not followed by a digit reads as 0 either way
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < length; ++i) {
        const int digit = DigitValue(text[i], radix);
        if (digit < 0) break;
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (overflow) return 0xFFFFFFFFu;
    const DWORD result = static_cast<DWORD>(value);
    return negative ? static_cast<DWORD>(0u - result) : result;
}

// Writes an optional "-" and the digits of magnitude with commas between groups of three.
WCHAR* WriteWithCommas(bool negative, std::uint64_t magnitude, WCHAR* buffer) {
    WCHAR reversed[32];
    int n = 0, digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed[n++] = u',';
        reversed[n++] = static_cast<WCHAR>(u'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    int out = 0;
    if (negative) buffer[out++] = u'-';
    while (n > 0) buffer[out++] = reversed[--n];
    buffer[out] = 0;
    return buffer;
}

}  // namespace

extern "C" BOOL QvIsNumeric(const CString& text, BOOL allowUnderscore) {
    const int length = text.GetLength();
    if (length == 0) return FALSE;
    NumberKind kind = NumberKind::Decimal;
    if (StartsWith(text, u"16#")) {
        if (length <= 3) return FALSE;
        kind = NumberKind::Hex;
    } else if (StartsWith(text, u"2#")) {
        if (length <= 2) return FALSE;
        kind = NumberKind::Binary;
    } else if (StartsWith(text, u"8#")) {
        if (length <= 2) return FALSE;
        kind = NumberKind::Octal;
    } else if (text.Find(u'e') >= 0 || text.Find(u'E') >= 0 || text.Find(u'.') >= 0) {
        if (length <= 1) return FALSE;
        kind = NumberKind::Real;
    }

    int specials = 0;
    bool sign = false, point = false;
    for (int i = 0; i < length; ++i) {
        const WCHAR ch = text[i];
        if (IsDigit(ch)) {
            if (i > 1 && kind == NumberKind::Octal && ch >= u'8') return FALSE;
            if (i > 1 && kind == NumberKind::Binary && ch > u'1') return FALSE;
            continue;
        }
        if (ch == u' ') continue;
        if (ch == u'+' || ch == u'-' || ch == u'#') {
            if (ch != u'#') sign = true;
            if (specials > (sign ? 1 : 0) || length == 1) return FALSE;
            ++specials;
            continue;
        }
        if (ch == u'_' && i > 0 && allowUnderscore) continue;
        const int allowed = sign ? 1 : 0;
        switch (kind) {
            case NumberKind::Binary:
            case NumberKind::Octal:
            case NumberKind::Decimal:
                return FALSE;
            case NumberKind::Real:
                if (ch == u'.' && specials <= allowed) {
                    point = true;
                    ++specials;
                } else if ((ch == u'e' || ch == u'E') && specials <= allowed + 1 && point) {
                    ++specials;
                } else {
                    return FALSE;
                }
                break;
            case NumberKind::Hex:
                if (!IsAlnum(ch) || ToUpper(ch) < u'A' || ToUpper(ch) > u'F') return FALSE;
                break;
        }
    }
    return TRUE;
}

extern "C" DWORD QvGetDecimalValueFromString(const CString& text) {
    CString number = text;
    number.Trim();
    number.Remove(u'_');
    int radix = 10;
    if (number.Find(u'#') < 0) {
        if (StartsWith(number, u"0x")) {
            number = number.Mid(2);
            radix = 16;
        }
    } else {
        static const struct {
            LPCWSTR prefix;
            int length;
            int radix;
        } prefixes[] = {{u"16#", 3, 16}, {u"10#", 3, 10}, {u"2#", 2, 2}, {u"8#", 2, 8}};
        radix = 0;
        for (const auto& p : prefixes) {
            if (StartsWith(number, p.prefix)) {
                number = number.Mid(p.length);
                radix = p.radix;
                break;
            }
        }
        if (radix == 0) return 0xFFFFFFFFu;
    }
    return WideToUnsigned(number, radix);
}

extern "C" void QvMakeFloatIfNeeded(CString& text) {
    if (!QvIsNumeric(text, FALSE)) return;
    // Only a plain decimal integer becomes real: a radix number has no fraction.
    if (text.FindOneOf(u".eE#") < 0) text += u".0";
    if (text.GetLength() > 2 && text[0] == u'.') text.Insert(0, u'0');
}

extern "C" int ConvertOctStringToDec(CString& text) {
    std::int64_t value = 0;
    const int length = text.GetLength();
    for (int place = 0; place < length; ++place) {
        const WCHAR ch = text[length - 1 - place];
        const int digit = IsDigit(ch) ? ch - u'0' : 0;  // as _wtoi of the single unit
        if (digit == 0) continue;
        if (place > 10) return -1;  // 8 to the 11th alone exceeds the range
        value += digit * static_cast<std::int64_t>(std::pow(8.0, place));
        if (value > 0x7FFFFFFF) return -1;
    }
    return static_cast<int>(value);
}

extern "C" WCHAR* QvToStrWithCommas(int value, WCHAR* buffer) {
    const std::int64_t wide = value;
    return WriteWithCommas(wide < 0, static_cast<std::uint64_t>(wide < 0 ? -wide : wide), buffer);
}

void ConvertDWORDToBytes(DWORD wordCount, CString& text) {
    WCHAR buffer[32];
    text = WriteWithCommas(false, static_cast<std::uint64_t>(wordCount) * 4u, buffer);
}

extern "C" int QvConvertNeutralTextStringToDunmoreString(CString& text) {
    enum class State { Outside, Parens, Quote } state = State::Outside;
    int depth = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR ch = text[i];
        switch (state) {
            case State::Outside:
                if (ch == u'(') {
                    text.SetAt(i, u'{');
                    depth = 1;
                    state = State::Parens;
                }
                break;
            case State::Parens:
                if (ch == u'"') {
                    state = State::Quote;
                } else if (ch == u'(') {
                    ++depth;
                } else if (ch == u')' && --depth == 0) {
                    text.SetAt(i, u'}');
                    state = State::Outside;
                }
                break;
            case State::Quote:
                if (ch == u'"') state = State::Parens;
                break;
        }
    }
    return text.GetLength();
}

extern "C" void QvConvertNeutralTextStringFromDunmoreString(CString& text) {
    QvReplaceChar(u'{', u'(', text);
    QvReplaceChar(u'}', u')', text);
}

void QvReplaceChar(WCHAR from, WCHAR to, CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == from) text.SetAt(i, to);
}
