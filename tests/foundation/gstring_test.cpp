#include "foundation/gstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

AF_GString G(const char16_t* text) {
    return AF_GString(reinterpret_cast<const unsigned short*>(text));
}

AF_GString Units(std::initializer_list<unsigned short> units) {
    return AF_GString(AF_GStringBase(units));
}

// Readable form for failure messages: ASCII as is, every other unit as \uXXXX.
std::string Show(const AF_GString& s) {
    std::string out;
    for (unsigned short u : s) {
        if (u >= 0x20 && u < 0x7F) {
            out.push_back(static_cast<char>(u));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", u);
            out += buf;
        }
    }
    return out;
}

struct Case {
    const char* name;
    const char16_t* input;
    std::function<void(AF_GString&)> op;
    const char16_t* expected;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        AF_GString s = G(c.input);
        c.op(s);
        EXPECT_EQ(Show(s), Show(G(c.expected))) << c.name;
    }
}

}  // namespace

TEST(GStringTest, ConstructionCopiesUpToTheFirstNul) {
    EXPECT_TRUE(AF_GString().empty());
    EXPECT_TRUE(AF_GString(static_cast<const unsigned short*>(nullptr)).empty());
    EXPECT_EQ(Show(G(u"abc")), "abc");
    EXPECT_EQ(Show(AF_GString(CString(u"ab\0cd", 5))), "ab");
    EXPECT_EQ(Show(AF_GString(CString(u"\u00e9t\u00e9"))), "\\u00E9t\\u00E9");
    // The standard-string constructor copies everything, a NUL included.
    EXPECT_EQ(AF_GString(AF_GStringBase(Units({'a', 0, 'b'}))).size(), 3u);

    AF_GString original = G(u"xyz");
    AF_GString copy(original);
    AF_GString assigned;
    assigned = original;
    original[0] = 'Q';
    EXPECT_EQ(Show(copy), "xyz");
    EXPECT_EQ(Show(assigned), "xyz");
}

TEST(GStringTest, CountsMembersFromPosAndInRange) {
    const AF_GString s = G(u"a,b,,c");
    const AF_GString comma = G(u",");
    EXPECT_EQ(s.count(comma, 0), 3u);
    EXPECT_EQ(s.count(comma, 2), 2u);
    EXPECT_EQ(s.count(comma, 0, 3), 1u);
    EXPECT_EQ(s.count(comma, 3, 2), 2u);
    EXPECT_EQ(s.count(comma, 6), 0u);
    EXPECT_EQ(s.count(comma, 100), 0u);
    EXPECT_EQ(s.count(comma, 1, 0xFFFFFFFFu), 3u);  // pos + len overflows 32 bits
    EXPECT_EQ(s.count(G(u",ab"), 0), 5u);
    EXPECT_EQ(s.count(AF_GString(), 0), 0u);
    EXPECT_EQ(Units({0x4E2D, 'x', 0x4E2D, 0xD800}).count(Units({0xD800, 0x4E2D}), 0), 3u);
}

TEST(GStringTest, Convert) {
    RunCases({
        {"entity", u"a&b&", [](AF_GString& s) { s.convert(G(u"&"), G(u"&amp;")); }, u"a&amp;b&amp;"},
        {"inserted text not rescanned", u"aa", [](AF_GString& s) { s.convert(G(u"a"), G(u"aa")); }, u"aaaa"},
        {"to empty deletes", u"a-b-c", [](AF_GString& s) { s.convert(G(u"-"), AF_GString()); }, u"abc"},
        {"from pos", u"<a<b", [](AF_GString& s) { s.convert(G(u"<"), G(u"&lt;"), 1); }, u"<a&lt;b"},
        {"empty from changes nothing", u"abc", [](AF_GString& s) { s.convert(AF_GString(), G(u"x")); }, u"abc"},
        {"pos beyond", u"a&", [](AF_GString& s) { s.convert(G(u"&"), G(u"x"), 5); }, u"a&"},
        // A multi-unit from is a set: each member is replaced on its own.
        {"multi-unit from is a set", u"a<b>c", [](AF_GString& s) { s.convert(G(u"<>"), G(u"_")); }, u"a_b_c"},
        {"adjacent members", u"<>", [](AF_GString& s) { s.convert(G(u"><"), G(u"[]")); }, u"[][]"},
        // Range: the first replacement pushes the second '&' (index 2 -> 6) out of [0, 4).
        {"range pushes out", u"a&&b", [](AF_GString& s) { s.convert(G(u"&"), G(u"&amp;"), 0, 4); }, u"a&amp;&b"},
        {"range shrink draws in", u"a&&&b", [](AF_GString& s) { s.convert(G(u"&"), AF_GString(), 0, 2); }, u"ab"},
        {"range end beyond", u"&a&", [](AF_GString& s) { s.convert(G(u"&"), G(u"+"), 1, 0xFFFFFFFFu); }, u"&a+"},
        {"empty range", u"&&", [](AF_GString& s) { s.convert(G(u"&"), G(u"+"), 0, 0); }, u"&&"},
    });
}

TEST(GStringTest, FilterAndRemove) {
    RunCases({
        {"filter digits", u"a1b2", [](AF_GString& s) { s.filter(G(u"0123456789")); }, u"12"},
        {"filter from pos", u"a1b2", [](AF_GString& s) { s.filter(G(u"0123456789"), 1); }, u"a12"},
        {"filter empty set", u"abc", [](AF_GString& s) { s.filter(AF_GString()); }, u""},
        {"filter range draws in", u"1abc2", [](AF_GString& s) { s.filter(G(u"12"), 1, 1); }, u"12"},
        {"filter range stops", u"ab1cd", [](AF_GString& s) { s.filter(G(u"1"), 0, 1); }, u"1cd"},
        {"remove blanks and tabs", u" a b ", [](AF_GString& s) { s.remove(G(u" \t")); }, u"ab"},
        {"remove tabs", u"\ta\t\tb", [](AF_GString& s) { s.remove(G(u" \t")); }, u"ab"},
        {"remove from pos", u"xaxbx", [](AF_GString& s) { s.remove(G(u"x"), 2); }, u"xab"},
        {"remove range draws in", u"aXYZ", [](AF_GString& s) { s.remove(G(u"XYZ"), 1, 1); }, u"a"},
        {"remove range stops", u"aXbY", [](AF_GString& s) { s.remove(G(u"XY"), 1, 1); }, u"abY"},
        {"remove range end beyond", u"XaX", [](AF_GString& s) { s.remove(G(u"X"), 1, 0xFFFFFFF0u); }, u"Xa"},
        {"remove pos beyond", u"X", [](AF_GString& s) { s.remove(G(u"X"), 3, 1); }, u"X"},
        {"remove all", u"XXXX", [](AF_GString& s) { s.remove(G(u"X")); }, u""},
    });
    AF_GString wide = Units({0x4E2D, 'a', 0x6587, 0xFFFF});
    wide.remove(Units({0x6587, 0xFFFF}));
    EXPECT_EQ(wide, Units({0x4E2D, 'a'}));
}

TEST(GStringTest, RemoveSubstr) {
    RunCases({
        {"consecutive", u"xabab", [](AF_GString& s) { s.remove_substr(G(u"ab")); }, u"x"},
        {"formed across the index is kept", u"aabb", [](AF_GString& s) { s.remove_substr(G(u"ab")); }, u"ab"},
        {"overlapping pattern", u"aaaaa", [](AF_GString& s) { s.remove_substr(G(u"aa")); }, u"a"},
        {"from pos", u"abxab", [](AF_GString& s) { s.remove_substr(G(u"ab"), 1); }, u"abx"},
        {"starts before pos", u"abab", [](AF_GString& s) { s.remove_substr(G(u"ab"), 1); }, u"ab"},
        {"range", u"abxabyab", [](AF_GString& s) { s.remove_substr(G(u"ab"), 0, 2); }, u"xyab"},
        {"range draws in", u"abxabyab", [](AF_GString& s) { s.remove_substr(G(u"ab"), 0, 3); }, u"xy"},
        {"range end beyond", u"abab", [](AF_GString& s) { s.remove_substr(G(u"ab"), 0, 0xFFFFFFFFu); }, u""},
        {"not found", u"abc", [](AF_GString& s) { s.remove_substr(G(u"abd")); }, u"abc"},
        {"empty substring changes nothing", u"abc", [](AF_GString& s) { s.remove_substr(AF_GString()); }, u"abc"},
        {"substring longer", u"ab", [](AF_GString& s) { s.remove_substr(G(u"abc")); }, u"ab"},
    });
}

TEST(GStringTest, ReduceRepeat) {
    RunCases({
        {"commas", u"a,,,b,,c", [](AF_GString& s) { s.reduce_repeat(G(u",")); }, u"a,b,c"},
        {"pair", u"ababxab", [](AF_GString& s) { s.reduce_repeat(G(u"ab")); }, u"abxab"},
        {"from pos", u",,a,,", [](AF_GString& s) { s.reduce_repeat(G(u","), 1); }, u",,a,"},
        {"overlapping pattern", u"aaaaa", [](AF_GString& s) { s.reduce_repeat(G(u"aa")); }, u"aaa"},
        {"whole string", u"xyxyxy", [](AF_GString& s) { s.reduce_repeat(G(u"xy")); }, u"xy"},
        {"empty substring changes nothing", u"aa", [](AF_GString& s) { s.reduce_repeat(AF_GString()); }, u"aa"},
    });
}

TEST(GStringTest, Trim) {
    RunCases({
        {"blanks", u"  a b  ", [](AF_GString& s) { s.trim(G(u" ")); }, u"a b"},
        {"only members", u"   ", [](AF_GString& s) { s.trim(G(u" ")); }, u""},
        {"set of two", u"\t a\t ", [](AF_GString& s) { s.trim(G(u" \t")); }, u"a"},
        {"empty set", u" a ", [](AF_GString& s) { s.trim(AF_GString()); }, u" a "},
        {"empty string", u"", [](AF_GString& s) { s.trim(G(u" ")); }, u""},
    });
}

TEST(GStringTest, Mnemonic) {
    RunCases({
        {"three", u"  Main Program Loop", [](AF_GString& s) { s.mnemonic(G(u" "), 3); }, u"MaiProLoo"},
        {"short word whole", u"a bc", [](AF_GString& s) { s.mnemonic(G(u" "), 2); }, u"abc"},
        {"runs and trailing", u"ab  cd ", [](AF_GString& s) { s.mnemonic(G(u" "), 1); }, u"ac"},
        {"zero", u"ab cd", [](AF_GString& s) { s.mnemonic(G(u" "), 0); }, u""},
        {"several separators", u"a_b-c", [](AF_GString& s) { s.mnemonic(G(u"_-"), 5); }, u"abc"},
        {"huge n", u"ab cd", [](AF_GString& s) { s.mnemonic(G(u" "), 0xFFFFFFFFu); }, u"abcd"},
    });
}

TEST(GStringTest, CaseChangesPosAndRange) {
    RunCases({
        {"from 2", u"ABCD", [](AF_GString& s) { s.tolower(2); }, u"ABcd"},
        {"1, 2", u"ABCD", [](AF_GString& s) { s.tolower(1, 2); }, u"AbcD"},
        {"end beyond", u"ABCD", [](AF_GString& s) { s.tolower(3, 10); }, u"ABCd"},
        {"pos + len overflows", u"ABCD", [](AF_GString& s) { s.tolower(1, 0xFFFFFFFFu); }, u"Abcd"},
        {"pos at length", u"ABCD", [](AF_GString& s) { s.tolower(4); }, u"ABCD"},
        {"pos beyond", u"ABCD", [](AF_GString& s) { s.tolower(5); }, u"ABCD"},
        {"range pos beyond", u"ABCD", [](AF_GString& s) { s.tolower(9, 2); }, u"ABCD"},
        {"upper", u"abc-d", [](AF_GString& s) { s.toupper(); }, u"ABC-D"},
        {"upper range", u"abcd", [](AF_GString& s) { s.toupper(1, 2); }, u"aBCd"},
        {"upper end beyond", u"abcd", [](AF_GString& s) { s.toupper(2, 0xFFFFFFFEu); }, u"abCD"},
        {"empty", u"", [](AF_GString& s) { s.toupper(); }, u""},
    });
}

// Only A-Z and a-z change: Latin-1 letters, the units just outside the ASCII letter ranges and
// units whose low byte is an ASCII letter (U+0141, U+0161) all stay as they are.
TEST(GStringTest, CaseChangesOnlyTouchAsciiLetters) {
    const AF_GString others = Units({0x00C4, 0x00E4, 0x0141, 0x0161, 0x0241, '@', '[', '`', '{', 0xFF21, 0xFFFF, 0});
    AF_GString lower = others;
    lower.tolower();
    EXPECT_EQ(lower, others);
    AF_GString upper = others;
    upper.toupper();
    EXPECT_EQ(upper, others);

    AF_GString every;
    for (unsigned int u = 0; u <= 0xFFFF; ++u) every.push_back(static_cast<unsigned short>(u));
    AF_GString lowered = every;
    lowered.tolower();
    AF_GString uppered = every;
    uppered.toupper();
    for (unsigned int u = 0; u <= 0xFFFF; ++u) {
        const bool isUpper = u >= 'A' && u <= 'Z';
        const bool isLower = u >= 'a' && u <= 'z';
        ASSERT_EQ(static_cast<unsigned int>(lowered[u]), isUpper ? u + 32 : u) << std::hex << u;
        ASSERT_EQ(static_cast<unsigned int>(uppered[u]), isLower ? u - 32 : u) << std::hex << u;
    }
}

TEST(GStringTest, SubstrBetweenSets) {
    struct {
        const char16_t* input;
        const char16_t* open;
        const char16_t* close;
        const char16_t* expected;
    } cases[] = {
        {u"f(x)(y)", u"(", u")", u"x"},
        {u"f(x", u"(", u")", u"x"},
        {u"fx)", u"(", u")", u""},
        {u"say \"hello\" now", u"\"", u"\"", u"hello"},
        {u"a[b}c", u"[{", u"]}", u"b"},
        {u"()", u"(", u")", u""},
        {u"(", u"(", u")", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(G(c.input).substr(G(c.open), G(c.close))), Show(G(c.expected))) << Show(G(c.input));
    }
    EXPECT_EQ(Show(Units({'(', 'a', 0, 'b', ')'}).substr(G(u"("), G(u")"))), "a");
}

TEST(GStringTest, SubstrPosLen) {
    const AF_GString s = G(u"abcd");
    EXPECT_EQ(Show(s.substr(2, 10)), "cd");
    EXPECT_EQ(Show(s.substr(1, 2)), "bc");
    EXPECT_EQ(Show(s.substr(4, 1)), "");
    EXPECT_EQ(Show(s.substr(0, 0xFFFFFFFFu)), "abcd");
    EXPECT_THROW(s.substr(5, 1), std::out_of_range);
    EXPECT_EQ(Show(Units({'a', 'b', 0, 'c'}).substr(1, 3)), "b");
}

TEST(GStringTest, SortOrdersByUnitValueWithPrefixFirst) {
    const AF_GString upperB = G(u"B"), lowerA = G(u"a"), ab = G(u"ab"), abc = G(u"abc"), high = Units({0xE9});
    const AF_GString_Sort less;
    EXPECT_TRUE(less(&upperB, &lowerA));
    EXPECT_FALSE(less(&lowerA, &upperB));
    EXPECT_TRUE(less(&ab, &abc));
    EXPECT_FALSE(less(&abc, &ab));
    EXPECT_FALSE(less(&ab, &ab));
    EXPECT_TRUE(less(&abc, &high));

    std::set<const AF_GString*, AF_GString_Sort> sorted{&high, &abc, &lowerA, &ab, &upperB};
    std::vector<std::string> order;
    for (const AF_GString* p : sorted) order.push_back(Show(*p));
    EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "ab", "abc", "\\u00E9"}));
}

TEST(GStringTest, OperationsReturnTheStringItself) {
    AF_GString s = G(u" A,,b ");
    AF_GString& r = s.trim(G(u" ")).reduce_repeat(G(u",")).tolower().convert(G(u","), G(u";")).remove(G(u"x"));
    EXPECT_EQ(&r, &s);
    EXPECT_EQ(Show(s), "a;b");
}
