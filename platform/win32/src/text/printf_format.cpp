// The printf-style formatter over UTF-16. Numbers are converted here (integers) or by the
// C library on narrow buffers (floating point); text never goes through wchar_t functions.
#include "win32/detail/printf_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "win32/code_pages.h"

namespace win32::detail {
namespace {

using Size = ConversionSpec::Size;

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// Reads a decimal field; false when it does not fit an int.
bool ReadNumber(std::u16string_view text, std::size_t& pos, int& value) {
    long long v = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        v = v * 10 + (text[pos] - u'0');
        if (v > 0x7FFFFFFF) return false;
        ++pos;
    }
    value = static_cast<int>(v);
    return true;
}

bool Peek(std::u16string_view text, std::size_t pos, std::u16string_view what) {
    return text.substr(pos, what.size()) == what;
}

void ReadSize(std::u16string_view text, std::size_t& pos, Size& size) {
    if (pos >= text.size()) return;
    switch (text[pos]) {
        case u'h':
            ++pos;
            size = Size::Short;
            if (pos < text.size() && text[pos] == u'h') {
                ++pos;
                size = Size::Char;
            }
            return;
        case u'l':
            ++pos;
            size = Size::Long;
            if (pos < text.size() && text[pos] == u'l') {
                ++pos;
                size = Size::Int64;
            }
            return;
        case u'I':
            ++pos;
            if (Peek(text, pos, u"64")) {
                pos += 2;
                size = Size::Int64;
            } else if (Peek(text, pos, u"32")) {
                pos += 2;
                size = Size::Int32;
            } else {
                size = Size::Int64;  // pointer-sized
            }
            return;
        case u'z':
        case u'j':
        case u't':
            ++pos;
            size = Size::Int64;
            return;
        case u'L':
            ++pos;
            size = Size::LongDouble;
            return;
        case u'w':
            ++pos;
            size = Size::Wide;
            return;
        default:
            return;
    }
}

bool IsKnownType(WCHAR c) {
    return c != 0 && std::u16string_view(u"cCdiouxXeEfFgGaApsSn%").find(c) != std::u16string_view::npos;
}

bool Fits(const std::u16string& out, std::size_t add, std::size_t maxLength) {
    return out.size() <= maxLength && add <= maxLength - out.size();
}

// Appends prefix and body padded to the field width; zeros go between them.
FormatStatus EmitField(std::u16string& out, std::u16string_view prefix, std::u16string_view body,
                       const ConversionSpec& conversion, bool zeroPad, std::size_t maxLength) {
    std::size_t content = prefix.size() + body.size();
    std::size_t width = static_cast<std::size_t>(conversion.width);
    std::size_t total = std::max(width, content);
    if (!Fits(out, total, maxLength)) return FormatStatus::TooLong;
    std::size_t pad = total - content;
    if (conversion.left) {
        out.append(prefix).append(body).append(pad, u' ');
    } else if (zeroPad) {
        out.append(prefix).append(pad, u'0').append(body);
    } else {
        out.append(pad, u' ').append(prefix).append(body);
    }
    return FormatStatus::Ok;
}

std::u16string Digits(ULONGLONG v, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char16_t buf[64];
    int n = 0;
    do {
        buf[n++] = static_cast<char16_t>(set[v % base]);
        v /= base;
    } while (v);
    std::u16string s(static_cast<std::size_t>(n), u'\0');
    for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = buf[n - 1 - i];
    return s;
}

LONGLONG SignedValue(const ConversionSpec& conversion, PrintfArguments& args) {
    switch (conversion.size) {
        case Size::Char: return static_cast<signed char>(args.NextInt());
        case Size::Short: return static_cast<SHORT>(args.NextInt());
        case Size::Int64: return args.NextInt64();
        default: return args.NextInt();
    }
}

ULONGLONG UnsignedValue(const ConversionSpec& conversion, PrintfArguments& args) {
    switch (conversion.size) {
        case Size::Char: return static_cast<unsigned char>(args.NextInt());
        case Size::Short: return static_cast<USHORT>(args.NextInt());
        case Size::Int64: return static_cast<ULONGLONG>(args.NextInt64());
        default: return static_cast<UINT>(args.NextInt());
    }
}

FormatStatus FormatInteger(const ConversionSpec& conversion, PrintfArguments& args, std::u16string& out,
                           std::size_t maxLength) {
    WCHAR type = conversion.type;
    std::u16string prefix;
    ULONGLONG magnitude;
    if (type == u'd' || type == u'i') {
        LONGLONG v = SignedValue(conversion, args);
        magnitude = v < 0 ? 0 - static_cast<ULONGLONG>(v) : static_cast<ULONGLONG>(v);
        if (v < 0) prefix = u"-";
        else if (conversion.plus) prefix = u"+";
        else if (conversion.space) prefix = u" ";
    } else {
        magnitude = UnsignedValue(conversion, args);
    }
    unsigned base = type == u'o' ? 8 : (type == u'x' || type == u'X') ? 16 : 10;
    std::u16string body = conversion.precision == 0 && magnitude == 0 ? std::u16string() : Digits(magnitude, base, type == u'X');
    if (conversion.precision > 0 && body.size() < static_cast<std::size_t>(conversion.precision)) {
        std::size_t need = static_cast<std::size_t>(conversion.precision) - body.size();
        if (!Fits(out, need + body.size(), maxLength)) return FormatStatus::TooLong;
        body.insert(0, need, u'0');
    }
    if (conversion.alternate) {
        if (type == u'o' && (body.empty() || body[0] != u'0')) body.insert(0, 1, u'0');
        if (type == u'x' && magnitude != 0) prefix = u"0x";
        if (type == u'X' && magnitude != 0) prefix = u"0X";
    }
    return EmitField(out, prefix, body, conversion, conversion.zero && !conversion.left && conversion.precision < 0, maxLength);
}

FormatStatus FormatPointer(const ConversionSpec& conversion, PrintfArguments& args, std::u16string& out,
                           std::size_t maxLength) {
    // Pointers print as all their hex digits, upper case, without a prefix.
    std::u16string body = Digits(args.NextPointer(), 16, true);
    body.insert(0, 16 - body.size(), u'0');
    return EmitField(out, u"", body, conversion, false, maxLength);
}

FormatStatus FormatFloat(const ConversionSpec& conversion, PrintfArguments& args, std::u16string& out,
                         std::size_t maxLength) {
    double value = args.NextDouble();
    int precision = conversion.precision;
    if (precision < 0 && (conversion.type == u'a' || conversion.type == u'A')) precision = 13;
    // Refuse before the C library spends time on digits we would throw away.
    std::size_t floor = static_cast<std::size_t>(std::max(conversion.width, precision < 0 ? 6 : precision));
    if (!Fits(out, floor, maxLength)) return FormatStatus::TooLong;

    char narrow[48];
    char* p = narrow;
    *p++ = '%';
    if (conversion.left) *p++ = '-';
    if (conversion.plus) *p++ = '+';
    if (conversion.space) *p++ = ' ';
    if (conversion.alternate) *p++ = '#';
    if (conversion.zero) *p++ = '0';
    if (conversion.width > 0) p += std::snprintf(p, 12, "%d", conversion.width);
    if (precision >= 0) p += std::snprintf(p, 13, ".%d", precision);
    *p++ = static_cast<char>(conversion.type);
    *p = 0;

    int n = std::snprintf(nullptr, 0, narrow, value);
    if (n < 0) return FormatStatus::InvalidFormat;
    if (!Fits(out, static_cast<std::size_t>(n), maxLength)) return FormatStatus::TooLong;
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), narrow, value);
    text.resize(static_cast<std::size_t>(n));
    out.append(text.begin(), text.end());  // ASCII only
    return FormatStatus::Ok;
}

bool NarrowForm(const ConversionSpec& conversion) {
    bool upper = conversion.type == u'S' || conversion.type == u'C';
    if (conversion.size == Size::Short || conversion.size == Size::Char) return true;
    if (conversion.size == Size::Long || conversion.size == Size::Wide) return false;
    return upper;
}

FormatStatus FormatChar(const ConversionSpec& conversion, PrintfArguments& args, std::u16string& out,
                        std::size_t maxLength) {
    int v = args.NextInt();
    WCHAR c = NarrowForm(conversion) ? AnsiCharToWide(static_cast<char>(v)) : static_cast<WCHAR>(v);
    return EmitField(out, u"", std::u16string_view(&c, 1), conversion, conversion.zero && !conversion.left, maxLength);
}

FormatStatus FormatString(const ConversionSpec& conversion, PrintfArguments& args, std::u16string& out,
                          std::size_t maxLength) {
    // With a precision the text need not be terminated: read no further than it.
    std::size_t limit = conversion.precision < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(conversion.precision);
    std::u16string text;
    if (NarrowForm(conversion)) {
        LPCSTR s = args.NextNarrowString();
        if (!s) s = "(null)";
        std::size_t n = 0;
        while (n < limit && s[n]) ++n;
        text = AnsiToWide(std::string_view(s, n));
    } else {
        LPCWSTR s = args.NextWideString();
        if (!s) s = u"(null)";
        std::size_t n = 0;
        while (n < limit && s[n]) ++n;
        if (!Fits(out, n, maxLength)) return FormatStatus::TooLong;
        text.assign(s, n);
    }
    return EmitField(out, u"", text, conversion, conversion.zero && !conversion.left, maxLength);
}

}  // namespace

bool ParseConversion(std::u16string_view text, std::size_t& pos, ConversionSpec& conversion) {
    conversion = ConversionSpec{};
    for (; pos < text.size(); ++pos) {
        WCHAR c = text[pos];
        if (c == u'-') conversion.left = true;
        else if (c == u'+') conversion.plus = true;
        else if (c == u' ') conversion.space = true;
        else if (c == u'#') conversion.alternate = true;
        else if (c == u'0') conversion.zero = true;
        else break;
    }
    if (pos < text.size() && text[pos] == u'*') {
        conversion.widthFromArgument = true;
        ++pos;
    } else if (!ReadNumber(text, pos, conversion.width)) {
        return false;
    }
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        conversion.precision = 0;
        if (pos < text.size() && text[pos] == u'*') {
            conversion.precisionFromArgument = true;
            ++pos;
        } else if (!ReadNumber(text, pos, conversion.precision)) {
            return false;
        }
    }
    ReadSize(text, pos, conversion.size);
    if (pos >= text.size() || !IsKnownType(text[pos])) return false;
    conversion.type = text[pos++];
    return true;
}

FormatStatus FormatConversion(const ConversionSpec& conversion, PrintfArguments& args, std::u16string& out,
                              std::size_t maxLength) {
    switch (conversion.type) {
        case u'd': case u'i': case u'o': case u'u': case u'x': case u'X':
            return FormatInteger(conversion, args, out, maxLength);
        case u'e': case u'E': case u'f': case u'F': case u'g': case u'G': case u'a': case u'A':
            return FormatFloat(conversion, args, out, maxLength);
        case u'c': case u'C':
            return FormatChar(conversion, args, out, maxLength);
        case u's': case u'S':
            return FormatString(conversion, args, out, maxLength);
        case u'p':
            return FormatPointer(conversion, args, out, maxLength);
        case u'n':
            // Writing through an argument is refused; the pointer is still taken so that the
            // following conversions see their own arguments.
            args.NextPointer();
            return FormatStatus::Ok;
        case u'%':
            if (!Fits(out, 1, maxLength)) return FormatStatus::TooLong;
            out.push_back(u'%');
            return FormatStatus::Ok;
        default:
            return FormatStatus::InvalidFormat;
    }
}

FormatStatus FormatPrintf(std::u16string_view format, PrintfArguments& args, std::u16string& out,
                          std::size_t maxLength) {
    std::size_t pos = 0;
    while (pos < format.size()) {
        std::size_t percent = format.find(u'%', pos);
        std::size_t literal = (percent == std::u16string_view::npos ? format.size() : percent) - pos;
        if (!Fits(out, literal, maxLength)) return FormatStatus::TooLong;
        out.append(format.substr(pos, literal));
        if (percent == std::u16string_view::npos) break;
        pos = percent + 1;
        ConversionSpec conversion;
        if (!ParseConversion(format, pos, conversion)) return FormatStatus::InvalidFormat;
        if (conversion.widthFromArgument) {
            long long w = args.NextInt();
            if (w < 0) {
                conversion.left = true;
                w = -w;
            }
            conversion.width = static_cast<int>(std::min<long long>(w, 0x7FFFFFFF));
        }
        if (conversion.precisionFromArgument) {
            int p = args.NextInt();
            conversion.precision = p < 0 ? -1 : p;
        }
        FormatStatus status = FormatConversion(conversion, args, out, maxLength);
        if (status != FormatStatus::Ok) return status;
    }
    return FormatStatus::Ok;
}

}  // namespace win32::detail
