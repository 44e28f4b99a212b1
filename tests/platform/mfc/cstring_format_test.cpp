// CString::Format and friends: printf conversions over UTF-16.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "win32/wsprintf.h"

namespace {

// Hands its variadic arguments to FormatV as a va_list, so a table row can format inline and get
// the result by value. FormatV has to run between va_start and va_end.
CString F(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

std::string Narrow(const CString& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) {
        WCHAR c = s[i];
        if (c < 0x80) out += static_cast<char>(c);
        else out += "\\u" + std::to_string(c);
    }
    return out;
}

// One row of a table: the wanted text beside the text already formatted. F runs while the
// initializer list is being built, before ExpectAll looks at its first row.
struct Case {
    LPCWSTR expected;
    CString actual;
};

// Compares both sides in their Narrow form. The zero-based row number goes into the message
// because every row fails on the same source line, and EXPECT_EQ lets the later rows run after a
// failure.
void ExpectAll(const std::initializer_list<Case>& cases) {
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Narrow(c.actual), Narrow(CString(c.expected))) << "row " << row;
        ++row;
    }
}

}  // namespace

// Precision sets the least number of digits and width pads the result: %5.3d turns 42 into 042 and
// then adds two spaces. The h and hh rows cut the argument down first, so 32768 read as a signed
// 16-bit value is -32768.
TEST(CStringFormat, IntegersWithFlagsWidthsAndPrecisions) {
    ExpectAll({
        {u"42", F(u"%d", 42)},
        {u"-42", F(u"%i", -42)},
        {u"   42", F(u"%5d", 42)},
        {u"42   |", F(u"%-5d|", 42)},
        {u"00042", F(u"%05d", 42)},
        {u"-0042", F(u"%05d", -42)},
        {u"+42", F(u"%+d", 42)},
        {u" 42", F(u"% d", 42)},
        {u"+42", F(u"%+ d", 42)},
        {u"  042", F(u"%5.3d", 42)},
        {u"  042", F(u"%05.3d", 42)},  // a precision turns zero padding off
        {u"", F(u"%.0d", 0)},
        {u"    ", F(u"%4.0d", 0)},
        {u"4294967295", F(u"%u", -1)},
        {u"ff FF 0xff 0XFF", F(u"%x %X %#x %#X", 255, 255, 255, 255)},
        {u"0", F(u"%#x", 0)},
        {u"17 017 0", F(u"%o %#o %#o", 15, 15, 0)},
        {u"0x00ff", F(u"%#06x", 255)},
        {u"-2147483648", F(u"%d", INT_MIN)},
        {u"   -7|", F(u"%*d|", 5, -7)},
        {u"-7   |", F(u"%*d|", -5, -7)},  // a negative star width left-aligns
        {u"00042", F(u"%.*d", 5, 42)},
        {u"42", F(u"%.*d", -1, 42)},
        {u"-1 255 65535", F(u"%hhd %hhu %hu", 255, 255, -1)},
        {u"-32768", F(u"%hd", 32768)},
        {u"4294967295", F(u"%lu", 0xFFFFFFFFu)},  // l is 32 bits wide
    });
}

TEST(CStringFormat, SixtyFourBitModifiers) {
    // Needs more than 32 bits, so a conversion that dropped the upper half would show 3456789a in
    // the hexadecimal row instead of 123456789a.
    const long long big = 0x123456789ALL;
    ExpectAll({
        {u"78187493530", F(u"%I64d", big)},
        {u"78187493530", F(u"%lld", big)},
        {u"123456789a", F(u"%I64x", big)},
        {u"18446744073709551615", F(u"%I64u", -1LL)},
        {u"-9223372036854775808", F(u"%lld", LLONG_MIN)},
        {u"78187493530", F(u"%Id", big)},
        {u"78187493530", F(u"%zu", static_cast<size_t>(big))},
        {u"-1", F(u"%I32d", -1)},
        {u"7 8", F(u"%I64d %d", 7LL, 8)},  // the 64-bit argument takes exactly one slot
    });
}

// Without a precision %f and %e give six decimals, while %a gives the 13 hexadecimal digits of a
// double. In the %.1A row, 3.0 is 1.5 times 2, hence 1.8 in hexadecimal with exponent +1.
TEST(CStringFormat, FloatingPoint) {
    ExpectAll({
        {u"3.141593", F(u"%f", 3.14159265)},
        {u"3.14", F(u"%.2f", 3.14159265)},
        {u"  3.1", F(u"%5.1f", 3.14159265)},
        {u"3.1  |", F(u"%-5.1f|", 3.14159265)},
        {u"003.1", F(u"%05.1f", 3.14159265)},
        {u"+1.5", F(u"%+.1f", 1.5)},
        {u"3.", F(u"%#.0f", 3.0)},
        {u"1.234500e+03 1.234500E+03", F(u"%e %E", 1234.5, 1234.5)},
        {u"1234.5 1e+20 1E-05", F(u"%g %g %G", 1234.5, 1e20, 1e-5)},
        {u"1.00000", F(u"%#g", 1.0)},
        {u"0x1.0000000000000p+0", F(u"%a", 1.0)},
        {u"0X1.8P+1", F(u"%.1A", 3.0)},
        {u"1.500000", F(u"%Lf", 1.5)},  // L is the same double
        {u"2.5 7", F(u"%.1f %d", 2.5, 7)},
        {u"inf", F(u"%f", std::numeric_limits<double>::infinity())},
    });
}

// In a wide format %s takes UTF-16 and %S or %hs takes bytes, which are converted: byte 0x80
// becomes U+20AC. Precision also cuts the text that stands in for a null pointer, so %.2s gives
// "(n".
TEST(CStringFormat, CharactersAndStrings) {
    ExpectAll({
        {u"abc", F(u"%s", u"abc")},
        {u"abc", F(u"%ls", u"abc")},
        {u"abc", F(u"%ws", u"abc")},
        {u"narrow", F(u"%S", "narrow")},
        {u"narrow", F(u"%hs", "narrow")},
        {u"\u20AC\u00E9", F(u"%S", "\x80\xE9")},  // from the system code page
        {u"  abc|abc  |", F(u"%5s|%-5s|", u"abc", u"abc")},
        {u"ab", F(u"%.2s", u"abcdef")},
        {u"ab", F(u"%.2S", "abcdef")},
        {u"  ab", F(u"%*.*s", 4, 2, u"abcdef")},
        {u"(null)", F(u"%s", static_cast<LPCWSTR>(nullptr))},
        {u"(null)", F(u"%S", static_cast<LPCSTR>(nullptr))},
        {u"(n", F(u"%.2s", static_cast<LPCWSTR>(nullptr))},
        {u"x", F(u"%c", u'x')},
        {u"\u4E2D", F(u"%c", 0x4E2D)},
        {u"\u20AC", F(u"%C", 0x80)},
        {u"\u20AC", F(u"%hc", 0x80)},
        {u"\u4E2D", F(u"%lc", 0x4E2D)},
        {u"  x", F(u"%3c", u'x')},
        {u"100%", F(u"100%%")},
        {u"00000000DEADBEEF", F(u"%p", reinterpret_cast<void*>(0xDEADBEEF))},
        {u"\U0001F600", F(u"%s", u"\U0001F600")},
    });
}

TEST(CStringFormat, PercentNIsRefusedAndKeepsArgumentsInStep) {
    // The starting value shows whether %n stored a count. The conversion must still use up its
    // pointer argument, or %d would read that pointer instead of 7.
    int target = 12345;
    EXPECT_EQ(F(u"ab%ncd %d", &target, 7), CString(u"abcd 7"));
    EXPECT_EQ(target, 12345);
}

TEST(CStringFormat, VeryLongOutputs) {
    // Width 100000 gives 99999 spaces and the digit at index 99999; the bar makes the length
    // 100001.
    CString wide = F(u"%100000d|", 5);
    ASSERT_EQ(wide.GetLength(), 100001);
    EXPECT_EQ(wide[99999], u'5');
    EXPECT_EQ(wide[0], u' ');

    // 70000 characters plus the two angle brackets give 70002, and the last two characters show
    // that the tail was not cut off.
    std::u16string longArg(70000, u'q');
    CString copied = F(u"<%s>", longArg.c_str());
    ASSERT_EQ(copied.GetLength(), 70002);
    EXPECT_EQ(copied.Right(2), CString(u"q>"));

    // One digit, the point and 5000 decimals make 5002 characters.
    CString digits = F(u"%.5000f", 1.0);
    EXPECT_EQ(digits.GetLength(), 5002);
}

TEST(CStringFormat, BadFormatsThrowInvalidArgument) {
    // These formats end inside a conversion, name an unknown one, or carry a width or precision
    // too large for an int.
    for (LPCWSTR bad : {u"%", u"abc%", u"%y", u"%5", u"%99999999999d", u"%.99999999999d"}) {
        CString s(u"kept");
        try {
            s.Format(bad, 1);
            ADD_FAILURE() << "no exception";
        } catch (CInvalidArgException* e) {
            // The exception is thrown by pointer, so the handler has to release it through Delete.
            e->Delete();
        }
        // A failed Format must leave the old text in place.
        EXPECT_EQ(s, CString(u"kept"));
    }
}

TEST(CStringFormat, AppendFormatAndFormattingItsOwnText) {
    CString s(u"n=");
    s.AppendFormat(u"%d,%s", 3, u"x");
    EXPECT_EQ(s, CString(u"n=3,x"));
    // The argument points into the text of s itself, so Format has to finish reading it before
    // that text is replaced or released.
    s.Format(u"[%s]", s.GetString());
    EXPECT_EQ(s, CString(u"[n=3,x]"));
    s.Format(u"");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringFormat, WsprintfStopsAtItsBufferSize) {
    // Larger than the 1024 characters wsprintfW may write, so the cut comes from the function's
    // own limit and the array still has room.
    WCHAR buffer[1100];
    EXPECT_EQ(wsprintfW(buffer, u"%d-%s", 42, u"ok"), 5);
    EXPECT_EQ(std::u16string(buffer), u"42-ok");
    std::u16string big(2000, u'z');
    EXPECT_EQ(wsprintfW(buffer, u"%s", big.c_str()), 1023);
    EXPECT_EQ(wsprintfW(buffer, u"%1023s", u"a"), 1023);
    // 1023 characters fill indexes 0 to 1022, which leaves index 1023 for the terminator.
    EXPECT_EQ(buffer[1023], 0);
}
