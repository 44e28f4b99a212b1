#include "foundation/searchable_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/case_name.h"

namespace {

std::u16string Str(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

QV_CSearchableString Make(const std::u16string& text) {
    return QV_CSearchableString(text.data(), static_cast<int>(text.size()));
}

// ---- editing ----

struct EditCase {
    const char* name;
    std::u16string text;
    std::function<void(QV_CSearchableString&)> edit;
    std::u16string expected;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditTable : public testing::TestWithParam<EditCase> {};

TEST_P(EditTable, GivesText) {
    const EditCase& c = GetParam();
    QV_CSearchableString s = Make(c.text);
    c.edit(s);
    EXPECT_EQ(Str(s), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SearchableString, EditTable,
    testing::Values(
        EditCase{"InsertPadsBeyondEnd", u"ab", [](auto& s) { s.InsertAt(5, u'x'); }, u"ab   x"},
        EditCase{"InsertAtEndNoPadding", u"ab", [](auto& s) { s.InsertAt(2, u"cd"); }, u"abcd"},
        EditCase{"InsertBeforeUnit", u"ab", [](auto& s) { s.InsertAt(1, u"XY"); }, u"aXYb"},
        EditCase{"InsertEmptyChangesNothing", u"ab", [](auto& s) { s.InsertAt(5, u""); }, u"ab"},
        EditCase{"InsertNegativeChangesNothing", u"ab", [](auto& s) { s.InsertAt(-1, u"x"); }, u"ab"},
        EditCase{"DeleteNegativeCountToEnd", u"abcd", [](auto& s) { s.DeleteAt(1, -1); }, u"a"},
        EditCase{"DeleteBeyondEndToEnd", u"abcd", [](auto& s) { s.DeleteAt(1, 99); }, u"a"},
        EditCase{"DeleteAtLengthNothing", u"abcd", [](auto& s) { s.DeleteAt(4, 1); }, u"abcd"},
        EditCase{"DeleteMiddle", u"abcd", [](auto& s) { s.DeleteAt(1, 2); }, u"ad"},
        EditCase{"ReplaceMiddle", u"abcd", [](auto& s) { s.ReplaceAt(1, 2, u"X"); }, u"aXd"},
        EditCase{"ReplaceBeyondClampsWithoutBlanks", u"abcd", [](auto& s) { s.ReplaceAt(9, 2, u"X"); }, u"abcdX"},
        EditCase{"ReplaceNegativeCountInserts", u"abcd", [](auto& s) { s.ReplaceAt(2, -1, u"X"); }, u"abXcd"}),
    test_support::CaseName());

// ---- searching ----

struct SearchCase {
    const char* name;
    std::u16string text;
    std::function<int(QV_CSearchableString&)> search;
    int expected;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchTable : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTable, GivesIndex) {
    const SearchCase& c = GetParam();
    QV_CSearchableString s = Make(c.text);
    EXPECT_EQ(c.search(s), c.expected);
    EXPECT_EQ(Str(s), c.text) << "a search changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    SearchableString, SearchTable,
    testing::Values(
        SearchCase{"FindFirst", u"xab ab", [](auto& s) { return s.Find(u"ab", 0, FALSE); }, 1},
        SearchCase{"FindWholeWordSkipsEmbedded", u"xab ab", [](auto& s) { return s.Find(u"ab", 0, TRUE); }, 4},
        SearchCase{"FindWholeWordAtEnds", u"ab", [](auto& s) { return s.Find(u"ab", 0, TRUE); }, 0},
        SearchCase{"FindWholeWordBetweenDelimiters", u"(ab)-ab", [](auto& s) { return s.Find(u"ab", 2, TRUE); }, 5},
        SearchCase{"FindWholeWordNone", u"abab", [](auto& s) { return s.Find(u"ab", 0, TRUE); }, -1},
        SearchCase{"FindUnitWholeWord", u"xa a", [](auto& s) { return s.Find(u'a', 0, TRUE); }, 3},
        SearchCase{"FindUnitFromStart", u"abab", [](auto& s) { return s.Find(u'a', 1, FALSE); }, 2},
        SearchCase{"FindStartAtLength", u"ab", [](auto& s) { return s.Find(u"b", 2, FALSE); }, -1},
        SearchCase{"FindStartBeyond", u"ab", [](auto& s) { return s.Find(u"b", 3, FALSE); }, -1},
        SearchCase{"FindStartNegative", u"ab", [](auto& s) { return s.Find(u'b', -1, FALSE); }, -1},
        SearchCase{"FindEmptyText", u"ab", [](auto& s) { return s.Find(u"", 0, TRUE); }, -1},
        SearchCase{"FindNOutsideRange", u"abc", [](auto& s) { return s.FindN(u'c', 0, 2, FALSE); }, -1},
        SearchCase{"FindNStartEqualsEnd", u"abc", [](auto& s) { return s.FindN(u'c', 2, 2, FALSE); }, 2},
        SearchCase{"FindNInRange", u"abcb", [](auto& s) { return s.FindN(u'b', 2, 9, FALSE); }, 3},
        SearchCase{"FindNWholeWordFirstOnly", u"ba a", [](auto& s) { return s.FindN(u'a', 0, 4, TRUE); }, -1},
        SearchCase{"FindNWholeWord", u"b a", [](auto& s) { return s.FindN(u'a', 0, 3, TRUE); }, 2},
        SearchCase{"FindNoCaseUnit", u"xbB", [](auto& s) { return s.FindNoCase(u'B', 0, FALSE); }, 1},
        SearchCase{"FindNoCaseUnitUpperFirst", u"xBb", [](auto& s) { return s.FindNoCase(u'b', 0, FALSE); }, 1},
        SearchCase{"FindNoCaseText", u"xxAb", [](auto& s) { return s.FindNoCase(u"aB", 0, FALSE); }, 2},
        SearchCase{"FindNoCaseWholeWord", u"xAB AB", [](auto& s) { return s.FindNoCase(u"ab", 0, TRUE); }, 4},
        // The runtime's case mapping in the C locale folds A-Z only.
        SearchCase{"FindNoCaseAsciiOnly", u"x\u00C9", [](auto& s) { return s.FindNoCase(u"\u00E9", 0, FALSE); }, -1},
        SearchCase{"ReverseFindWhole", u"abab", [](auto& s) { return s.ReverseFind(u"ab", -1, FALSE); }, 2},
        SearchCase{"ReverseFindStart1", u"abab", [](auto& s) { return s.ReverseFind(u"ab", 1, FALSE); }, 0},
        SearchCase{"ReverseFindStart2", u"abab", [](auto& s) { return s.ReverseFind(u"ab", 2, FALSE); }, 2},
        SearchCase{"ReverseFindStartBeyond", u"abab", [](auto& s) { return s.ReverseFind(u"ab", 40, FALSE); }, 2},
        SearchCase{"ReverseFindStartBelowMinusOne", u"abab", [](auto& s) { return s.ReverseFind(u"ab", -2, FALSE); }, -1},
        SearchCase{"ReverseFindWholeWord", u"ab abx", [](auto& s) { return s.ReverseFind(u"ab", -1, TRUE); }, 0},
        SearchCase{"ReverseFindEmpty", u"ab", [](auto& s) { return s.ReverseFind(u"", -1, FALSE); }, -1},
        SearchCase{"ReverseFindUnit", u"abcb", [](auto& s) { return s.ReverseFind(u'b'); }, 3},
        SearchCase{"ReverseFindNoCase", u"abAB", [](auto& s) { return s.ReverseFindNoCase(u"aB", 1, FALSE); }, 0},
        SearchCase{"ReverseFindNoCaseUnit", u"abAB", [](auto& s) { return s.ReverseFindNoCase(u'b', -1, FALSE); }, 3},
        SearchCase{"RegularExpFromStart", u"abbab", [](auto& s) { return s.FindRegularExp(u"b+", 3); }, 4},
        SearchCase{"RegularExpCaretAtStart", u"abc", [](auto& s) { return s.FindRegularExp(u"^b", 1); }, 1},
        SearchCase{"RegularExpNotFound", u"abc", [](auto& s) { return s.FindRegularExp(u"x", 0); }, -1},
        SearchCase{"RegularExpBadPattern", u"a(b", [](auto& s) { return s.FindRegularExp(u"(", 0); }, -1},
        SearchCase{"RegularExpStartBeyond", u"abc", [](auto& s) { return s.FindRegularExp(u"", 4); }, -1}),
    test_support::CaseName());

TEST(SearchableString, WholeWordUsesTheStringsDelimiters) {
    QV_CSearchableString s(u"a|ab ab");
    EXPECT_EQ(s.Find(u"ab", 0, TRUE), 5);
    s.SetTokenDelimiters(u"|");
    EXPECT_EQ(s.Find(u"ab", 0, TRUE), -1);
    s.SetTokenDelimiters(CString(u"| "));
    EXPECT_EQ(s.Find(u"ab", 0, TRUE), 2);
    // The case-insensitive search checks words against the same delimiters.
    EXPECT_EQ(s.FindNoCase(u"AB", 3, TRUE), 5);
}

TEST(SearchableString, DefaultDelimitersAreTheTwentyEight) {
    const QV_CSearchableString s;
    EXPECT_EQ(Str(s.GetTokenDelimiters()), u" ,.?!@#$%^&*()-/\"';:[]+\\\t\r\n~");
    for (char16_t d : Str(s.GetTokenDelimiters())) {
        QV_CSearchableString word = Make(std::u16string(u"x") + d + u"ab" + d + u"x");
        EXPECT_EQ(word.Find(u"ab", 0, TRUE), 2) << static_cast<int>(d);
    }
    EXPECT_EQ(QV_CSearchableString(u"x_ab_x").Find(u"ab", 0, TRUE), -1);
}

TEST(SearchableString, CopyConstructorTakesTextOnlyAssignmentTakesDelimiters) {
    QV_CSearchableString source(u"a|b");
    source.SetTokenDelimiters(u"|");
    const QV_CSearchableString copied(source);
    EXPECT_EQ(Str(copied), u"a|b");
    EXPECT_EQ(copied.GetTokenDelimiters(), CString(QV_CSearchableString::DefaultTokenDelimiters()));
    QV_CSearchableString assigned;
    assigned = source;
    EXPECT_EQ(Str(assigned), u"a|b");
    EXPECT_EQ(Str(assigned.GetTokenDelimiters()), u"|");
}

// ---- replacing ----

struct ReplaceCase {
    const char* name;
    std::u16string text;
    std::function<int(QV_CSearchableString&)> replace;
    int expectedCount;
    std::u16string expectedText;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceTable : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTable, GivesCountAndText) {
    const ReplaceCase& c = GetParam();
    QV_CSearchableString s = Make(c.text);
    EXPECT_EQ(c.replace(s), c.expectedCount);
    EXPECT_EQ(Str(s), c.expectedText);
}

INSTANTIATE_TEST_SUITE_P(
    SearchableString, ReplaceTable,
    testing::Values(
        ReplaceCase{"AllNotSearchingReplacement", u"aXa", [](auto& s) { return s.FindReplace(u"a", u"aa", TRUE, 0); }, 2, u"aaXaa"},
        ReplaceCase{"FirstOnly", u"aaa", [](auto& s) { return s.FindReplace(u"a", u"b", FALSE, 0); }, 1, u"baa"},
        ReplaceCase{"AllNonOverlapping", u"aaaa", [](auto& s) { return s.FindReplace(u"aa", u"b", TRUE, 0); }, 2, u"bb"},
        ReplaceCase{"AllToEmpty", u"a-b-c", [](auto& s) { return s.FindReplace(u"-", u"", TRUE, 0); }, 2, u"abc"},
        ReplaceCase{"NoneFound", u"aaa", [](auto& s) { return s.FindReplace(u"z", u"b", TRUE, 0); }, 0, u"aaa"},
        ReplaceCase{"EmptyFindEnds", u"abc", [](auto& s) { return s.FindReplace(u"", u"x", TRUE, 0); }, 0, u"abc"},
        ReplaceCase{"NoCaseAll", u"abAB", [](auto& s) { return s.FindReplaceNoCase(u"AB", u"x", TRUE, 0); }, 2, u"xx"},
        ReplaceCase{"NoCaseLongerReplacement", u"aAa", [](auto& s) { return s.FindReplaceNoCase(u"a", u"AA", TRUE, 0); }, 3, u"AAAAAA"},
        ReplaceCase{"NoCaseFirstOnly", u"xAbab", [](auto& s) { return s.FindReplaceNoCase(u"ab", u"-", FALSE, 0); }, 1, u"x-ab"},
        ReplaceCase{"NoCaseEmptyFindEnds", u"abc", [](auto& s) { return s.FindReplaceNoCase(u"", u"x", TRUE, 0); }, 0, u"abc"},
        ReplaceCase{"RegExpAll", u"abbcb", [](auto& s) { return s.FindReplaceRegularExp(u"b+", u"[&]", TRUE); }, 2, u"a[bb]c[b]"},
        ReplaceCase{"RegExpCaretAgainAfterEach", u"aaa", [](auto& s) { return s.FindReplaceRegularExp(u"^a", u"b", TRUE); }, 3, u"bbb"},
        ReplaceCase{"RegExpFirstOnly", u"abb", [](auto& s) { return s.FindReplaceRegularExp(u"b", u"X", FALSE); }, 1, u"aXb"},
        ReplaceCase{"RegExpGroups", u"ab-ab", [](auto& s) { return s.FindReplaceRegularExp(u"(a)(b)", u"\\2\\1", TRUE); }, 2, u"ba-ba"},
        // An empty match keeps the unit after it and the search moves past that unit.
        ReplaceCase{"RegExpEmptyMatchesAdvance", u"ab", [](auto& s) { return s.FindReplaceRegularExp(u"x*", u"-", TRUE); }, 3, u"-a-b-"},
        ReplaceCase{"RegExpEmptyAndFullMatches", u"baab", [](auto& s) { return s.FindReplaceRegularExp(u"a*", u"-", TRUE); }, 4, u"-b--b-"},
        ReplaceCase{"RegExpEmptyOnEmptyText", u"", [](auto& s) { return s.FindReplaceRegularExp(u"", u"x", TRUE); }, 1, u"x"},
        ReplaceCase{"RegExpCaretEmptyMatchesAdvance", u"ab", [](auto& s) { return s.FindReplaceRegularExp(u"^", u"-", TRUE); }, 3, u"-a-b-"},
        ReplaceCase{"RegExpBadPattern", u"abc", [](auto& s) { return s.FindReplaceRegularExp(u"(b", u"x", TRUE); }, 0, u"abc"},
        ReplaceCase{"RegExpNotFound", u"abc", [](auto& s) { return s.FindReplaceRegularExp(u"z", u"x", TRUE); }, 0, u"abc"}),
    test_support::CaseName());

// ---- fields ----

TEST(SearchableString, FieldCount) {
    EXPECT_EQ(QV_CSearchableString(u"a,b,,c").GetFieldCount(u','), 4);
    EXPECT_EQ(QV_CSearchableString(u"abc").GetFieldCount(u','), 1);
    EXPECT_EQ(QV_CSearchableString(u"").GetFieldCount(u','), 1);
    EXPECT_EQ(QV_CSearchableString(u"a::b:::c").GetFieldCount(u"::"), 3);
    // Empty delimiters end at once.
    EXPECT_EQ(QV_CSearchableString(u"abc").GetFieldCount(u""), 1);
    EXPECT_EQ(QV_CSearchableString(u"abc").GetFieldCount(u'\0'), 1);
}

struct FieldCase {
    const char* name;
    std::u16string text;
    std::function<QV_CSearchableString(QV_CSearchableString&)> field;
    std::u16string expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldTable : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldTable, GivesField) {
    const FieldCase& c = GetParam();
    QV_CSearchableString s = Make(c.text);
    EXPECT_EQ(Str(c.field(s)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SearchableString, FieldTable,
    testing::Values(
        FieldCase{"First", u"a,b,,c", [](auto& s) { return s.GetField(u',', 0); }, u"a"},
        FieldCase{"EmptyBetween", u"a,b,,c", [](auto& s) { return s.GetField(u',', 2); }, u""},
        FieldCase{"Last", u"a,b,,c", [](auto& s) { return s.GetField(u',', 3); }, u"c"},
        FieldCase{"BeyondLast", u"a,b,,c", [](auto& s) { return s.GetField(u',', 9); }, u""},
        FieldCase{"NegativeIndex", u"a,b,,c", [](auto& s) { return s.GetField(u',', -1); }, u""},
        FieldCase{"TrailingEmpty", u"a,", [](auto& s) { return s.GetField(u',', 1); }, u""},
        FieldCase{"TextDelimiter", u"a::b::c", [](auto& s) { return s.GetField(u"::", 1); }, u"b"},
        FieldCase{"EmptyDelimiterWholeText", u"abc", [](auto& s) { return s.GetField(u"", 0); }, u"abc"},
        FieldCase{"EmptyDelimiterNoSecond", u"abc", [](auto& s) { return s.GetField(u"", 1); }, u""},
        FieldCase{"DelimitedSecond", u"<a><b>", [](auto& s) { return s.GetDelimitedField(u"<", u">", 1); }, u"b"},
        FieldCase{"DelimitedBeyond", u"<a><b>", [](auto& s) { return s.GetDelimitedField(u"<", u">", 2); }, u""},
        FieldCase{"DelimitedLongMarkers", u"x[[ab]]y[[c]]", [](auto& s) { return s.GetDelimitedField(u"[[", u"]]", 1); }, u"c"},
        FieldCase{"DelimitedCloseAfterOpen", u">a<b>", [](auto& s) { return s.GetDelimitedField(u"<", u">", 0); }, u"b"},
        FieldCase{"DelimitedUnclosed", u"<a", [](auto& s) { return s.GetDelimitedField(u"<", u">", 0); }, u""},
        FieldCase{"DelimitedEmptyMarkers", u"<a>", [](auto& s) { return s.GetDelimitedField(u"", u"", 0); }, u""}),
    test_support::CaseName());

}  // namespace
