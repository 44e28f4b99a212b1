// The runtime library's wide-character classes.
#include <gtest/gtest.h>

#include "win32/wide_ctype.h"

namespace {

// Single characters are put through the crt classifiers and compared with a table of expected
// answers. Each Classes row pairs a code with six flags, and iswalnum has no column because its
// answer must equal alpha or digit. The code is a UINT, not a char16_t, so that values beyond one
// UTF-16 unit can be asked about too. A second test checks hexadecimal digits on both sides of the
// limit.
struct Classes {
    UINT ch;
    bool alpha, digit, space, punct, cntrl, print;
};

TEST(WideCtypeTest, ClassesOfTellingCharacters) {
    // The classes overlap and do not add up to print: a tab is both space and control, U+2028 is
    // space yet not printable, and a combining accent counts as punctuation. Surrogates, private
    // use, unassigned codes and values above 0xFFFF belong to no class at all.
    const Classes cases[] = {
        // ch       alpha  digit  space  punct  cntrl  print
        {u'A', true, false, false, false, false, true},
        {u'z', true, false, false, false, false, true},
        {u'7', false, true, false, false, false, true},
        {u' ', false, false, true, false, false, true},
        {u'\t', false, false, true, false, true, false},
        {u'\r', false, false, true, false, true, false},
        {0x08, false, false, false, false, true, false},  // Backspace
        {0x00, false, false, false, false, true, false},
        {0x7F, false, false, false, false, true, false},
        {0x85, false, false, false, false, true, false},  // C1 control
        {u'_', false, false, false, true, false, true},
        {u'[', false, false, false, true, false, true},
        {u'#', false, false, false, true, false, true},
        {0xA0, false, false, true, false, false, true},   // no-break space
        {0xD7, false, false, false, true, false, true},   // multiplication sign
        {0xE9, true, false, false, false, false, true},   // e acute
        {0xB5, true, false, false, false, false, true},   // micro sign
        {0x0416, true, false, false, false, false, true}, // Cyrillic Zhe
        {0x65E5, true, false, false, false, false, true}, // CJK ideograph
        {0x0663, false, true, false, false, false, true}, // Arabic-Indic three
        {0x20AC, false, false, false, true, false, true}, // euro sign
        {0x0301, false, false, false, true, false, true}, // combining acute
        {0x3000, false, false, true, false, false, true}, // ideographic space
        {0x2028, false, false, true, false, false, false},// line separator
        {0x200B, false, false, false, false, false, false},// zero-width space (format)
        {0xD83D, false, false, false, false, false, false},// high surrogate
        {0xE000, false, false, false, false, false, false},// private use
        {0x0378, false, false, false, false, false, false},// unassigned
        {0x1F600, false, false, false, false, false, false},// beyond one unit
    };
    for (const Classes& c : cases) {
        // The trace adds the code in hex to a failure of any of the seven checks below, which do
        // not name the character themselves.
        SCOPED_TRACE(testing::Message() << std::hex << c.ch);
        EXPECT_EQ(crt::iswalpha(c.ch), c.alpha);
        EXPECT_EQ(crt::iswdigit(c.ch), c.digit);
        EXPECT_EQ(crt::iswalnum(c.ch), c.alpha || c.digit);
        EXPECT_EQ(crt::iswspace(c.ch), c.space);
        EXPECT_EQ(crt::iswpunct(c.ch), c.punct);
        EXPECT_EQ(crt::iswcntrl(c.ch), c.cntrl);
        EXPECT_EQ(crt::iswprint(c.ch), c.print);
    }
}

TEST(WideCtypeTest, HexadecimalDigits) {
    // The fullwidth forms of 0, F and f count as hexadecimal digits too. The char16_t casts give
    // the list a single element type, without which it could not be deduced.
    for (UINT ch : {u'0', u'9', u'a', u'f', u'A', u'F', char16_t(0xFF10), char16_t(0xFF26), char16_t(0xFF46)}) {
        EXPECT_TRUE(crt::iswxdigit(ch)) << ch;
    }
    // U+0663 passes iswdigit but is no hexadecimal digit, and 0xFF27 is the fullwidth G, one past
    // the last accepted capital.
    for (UINT ch : {u'g', u'G', u' ', u'x', char16_t(0x0663), char16_t(0xFF27)}) {
        EXPECT_FALSE(crt::iswxdigit(ch)) << ch;
    }
}

}  // namespace
