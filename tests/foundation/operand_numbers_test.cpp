#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/operand_text.h"

namespace {

std::string A(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

std::string Commas(int value) {
    WCHAR buffer[15];
    return A(CString(QvToStrWithCommas(value, buffer)));
}

std::string Bytes(DWORD words) {
    CString text(u"stale");
    ConvertDWORDToBytes(words, text);
    return A(text);
}

}  // namespace

TEST(OperandNumbers, IsNumericAccepts) {
    for (const char16_t* text : {u"16#FF", u"16#ff", u"16#1E", u"2#1010", u"8#17", u"1.5e3", u"-1.5e3", u"1 2",
                                 u"#5", u"--5", u"42", u"-7", u"1.5", u"2.5E1"})
        EXPECT_TRUE(QvIsNumeric(CString(text), FALSE)) << A(CString(text));
}

TEST(OperandNumbers, IsNumericRefuses) {
    for (const char16_t* text : {u"16#G1", u"2#102", u"8#19", u"1e5", u"1.5e-3", u"1..5", u".", u"+", u"_12",
                                 u"---5", u"-16#FF", u"16#", u"2#", u"8#", u"", u"12a", u"0x1F", u"\u0661"})
        EXPECT_FALSE(QvIsNumeric(CString(text), FALSE)) << A(CString(text));
}

TEST(OperandNumbers, UnderscoreOnlyWhenAllowed) {
    EXPECT_FALSE(QvIsNumeric(CString(u"12_34"), FALSE));
    EXPECT_TRUE(QvIsNumeric(CString(u"12_34"), TRUE));
    EXPECT_TRUE(QvIsNumeric(CString(u"2#1010_0101"), TRUE));
    EXPECT_FALSE(QvIsNumeric(CString(u"_12"), TRUE));
}

TEST(OperandNumbers, DecimalValue) {
    struct Case {
        const char16_t* text;
        DWORD expected;
    } cases[] = {
        {u"16#FF", 255},
        {u"0xff", 255},
        {u"0XFF", 0},  // only a lower-case x selects radix 16
        {u"2#1010_0101", 165},
        {u"8#17", 15},
        {u"10#99", 99},
        {u"3#12", 0xFFFFFFFFu},
        {u"#5", 0xFFFFFFFFu},
        {u"-5", 0xFFFFFFFBu},
        {u" 42 ", 42},
        {u"1.5", 1},
        {u"", 0},
        {u"abc", 0},
        {u"4294967295", 0xFFFFFFFFu},
        {u"4294967294", 0xFFFFFFFEu},
        {u"4294967296", 0xFFFFFFFFu},  // overflow saturates
        {u"-4294967296", 0xFFFFFFFFu},
        {u"16#FFFFFFFF", 0xFFFFFFFFu},
        {u"16#100000000", 0xFFFFFFFFu},
        {u"16#0x1F", 31},
        {u"2#12", 1},
        {u"+7", 7},
        {u"99999999999999999999999", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) EXPECT_EQ(QvGetDecimalValueFromString(CString(c.text)), c.expected) << A(CString(c.text));
}

TEST(OperandNumbers, MakeFloatIfNeeded) {
    struct Case {
        const char16_t* text;
        const char* expected;
    } cases[] = {
        {u"5", "5.0"},       {u"-12", "-12.0"},     {u"1e5", "1e5"},     {u".55", "0.55"},
        {u".5", ".5"},       {u"1.5e3", "1.5e3"},   {u"abc", "abc"},     {u"2.5", "2.5"},
        // Radix numbers are integers by notation and stay as they are.
        {u"16#FF", "16#FF"}, {u"2#1010", "2#1010"}, {u"8#17", "8#17"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        QvMakeFloatIfNeeded(text);
        EXPECT_EQ(A(text), c.expected) << A(CString(c.text));
    }
}

TEST(OperandNumbers, OctalString) {
    struct Case {
        const char16_t* text;
        int expected;
    } cases[] = {
        {u"17", 15}, {u"", 0}, {u"9", 9}, {u"777", 511}, {u"1x", 8}, {u"17777777777", INT_MAX},
        {u"00000000000000017", 15},  // leading zeros do not overflow
        {u"20000000000", -1},        // 2^31: refused, not wrapped
        {u"100000000000", -1}, {u"99999999999", -1},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(ConvertOctStringToDec(text), c.expected) << A(text);
    }
}

TEST(OperandNumbers, Commas) {
    EXPECT_EQ(Commas(1234567), "1,234,567");
    EXPECT_EQ(Commas(-1000), "-1,000");
    EXPECT_EQ(Commas(999), "999");
    EXPECT_EQ(Commas(-999), "-999");
    EXPECT_EQ(Commas(1000), "1,000");
    EXPECT_EQ(Commas(0), "0");
    EXPECT_EQ(Commas(INT_MAX), "2,147,483,647");
    EXPECT_EQ(Commas(INT_MIN), "-2,147,483,648");
    WCHAR buffer[15];
    EXPECT_EQ(QvToStrWithCommas(5, buffer), buffer);
}

TEST(OperandNumbers, ByteCounts) {
    EXPECT_EQ(Bytes(0), "0");
    EXPECT_EQ(Bytes(250), "1,000");
    EXPECT_EQ(Bytes(0x1FFFFFFF), "2,147,483,644");
    // Byte counts of 2 GiB and more are unsigned and need more than 32 bits.
    EXPECT_EQ(Bytes(0x20000000), "2,147,483,648");
    EXPECT_EQ(Bytes(0x40000000), "4,294,967,296");
    EXPECT_EQ(Bytes(0xFFFFFFFF), "17,179,869,180");
}
