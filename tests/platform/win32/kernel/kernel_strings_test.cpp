/*
 * Calls the Win32 string helpers and MulDiv directly with fixed inputs and compares what they
 * return and what they leave in the buffer. No fixture or platform set-up is involved, so the
 * tests share no state and can run in any order. Two of them walk a table of cases and print the
 * inputs of a failing row; the other two check single calls in sequence.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "win32/kernel.h"

TEST(KernelStrings, LstrcpynTruncatesAndAlwaysTerminates) {
    struct Case {
        const char16_t* source;
        int maxLength;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {u"hello", 10, u"hello"}, {u"hello", 6, u"hello"}, {u"hello", 5, u"hell"},
        {u"hello", 2, u"h"},      {u"hello", 1, u""},      {u"", 4, u""},
        {nullptr, 4, u""},
    };
    for (const Case& c : cases) {
        WCHAR buffer[12];
        // The filler makes stray writes visible. For "hello" with a limit of 5, "hell" and its
        // terminator fill indexes 0 to 4, so index 5 must still hold '#'.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(lstrcpynW(buffer, c.source, c.maxLength), buffer);
        EXPECT_EQ(std::u16string_view(buffer), c.expected) << c.maxLength;
        // Nothing is written past the terminator.
        EXPECT_EQ(buffer[c.expected.size() + 1], u'#') << c.maxLength;
    }
    // A limit of 0 has no room even for the terminator, so the buffer stays unterminated and is
    // checked by element, not read as a string.
    WCHAR untouched[2] = {u'#', u'#'};
    EXPECT_EQ(lstrcpynW(untouched, u"x", 0), untouched);
    EXPECT_EQ(untouched[0], u'#');
    EXPECT_EQ(lstrcpynW(nullptr, u"x", 4), nullptr);
}

TEST(KernelStrings, CopyConcatenateAndLength) {
    WCHAR buffer[16];
    EXPECT_EQ(lstrcpyW(buffer, u"Tag"), buffer);
    // Appending starts at the terminator that the copy above left, so the copy has to come first.
    EXPECT_EQ(lstrcatW(buffer, u"_01"), buffer);
    EXPECT_EQ(std::u16string(buffer), u"Tag_01");
    EXPECT_EQ(lstrlenW(buffer), 6);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrcpyW(nullptr, u"x"), nullptr);
    EXPECT_EQ(lstrcatW(nullptr, u"x"), nullptr);
}

TEST(KernelStrings, ComparisonsOrderLinguisticallyOrWithoutCase) {
    EXPECT_EQ(lstrcmpiW(u"Motor_1", u"MOTOR_1"), 0);
    EXPECT_EQ(lstrcmpiW(u"Stra\u00DFe", u"STRASSE"), 0);  // full case folding
    EXPECT_LT(lstrcmpiW(u"apple", u"Banana"), 0);
    EXPECT_GT(lstrcmpiW(u"b", u"A"), 0);
    EXPECT_LT(lstrcmpiW(u"abc", u"abcd"), 0);
    EXPECT_EQ(lstrcmpiW(nullptr, u""), 0);

    EXPECT_EQ(lstrcmpW(u"abc", u"abc"), 0);
    EXPECT_NE(lstrcmpW(u"abc", u"ABC"), 0);
    EXPECT_LT(lstrcmpW(u"a", u"B"), 0);  // letters before case, unlike code-unit order
    EXPECT_LT(lstrcmpW(u"B", u"c"), 0);
    EXPECT_GT(lstrcmpW(u"b", u"a"), 0);
}

TEST(KernelStrings, MulDivRoundsHalvesAwayFromZeroAndFlagsOverflow) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    // 5 * 1 / 2 is 2.5 and gives 3, while -2.5 gives -3. The value -1 also reports a zero divisor
    // or a result outside int: 65536 * 65536 / 2 is 2^31, one above INT_MAX. INT_MAX * INT_MAX /
    // INT_MAX has to succeed, so the product needs more than 32 bits.
    const Case cases[] = {
        {10, 3, 2, 15},   {5, 1, 2, 3},    {-5, 1, 2, -3},  {5, -1, 2, -3},   {-5, -1, 2, 3},
        {5, 1, -2, -3},   {7, 1, 3, 2},    {8, 1, 3, 3},    {-8, 1, 3, -3},   {0, 5, 7, 0},
        {96, 72, 96, 72}, {1, 1, 0, -1},   {0, 0, 0, -1},   {INT_MAX, 2, 1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},               {INT_MIN, 1, 1, INT_MIN},
        {INT_MIN, -1, 1, -1},               {65536, 65536, 2, -1},               {-9, 96, 72, -12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}
