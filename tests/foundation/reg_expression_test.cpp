#include "foundation/reg_expression.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace {

// The text GetReplaceString gives, or "<null>".
std::u16string Replace(QV_CRegExpression& re, const char16_t* replacement) {
    std::unique_ptr<WCHAR[]> text(re.GetReplaceString(replacement));
    return text ? std::u16string(text.get()) : u"<null>";
}

// --- Compiling ---------------------------------------------------------------------------------

struct CompileCase {
    const char* name;
    std::u16string pattern;
};
void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

class CompileError : public testing::TestWithParam<CompileCase> {};

TEST_P(CompileError, ReturnsNullAndMatchesNothing) {
    QV_CRegExpression re;
    EXPECT_EQ(re.RegComp(GetParam().pattern.c_str()), nullptr);
    EXPECT_EQ(re.RegFind(u"a()[]*+?^$\\bcz-"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    RegExpression, CompileError,
    testing::Values(CompileCase{"InvertedRange", u"[z-a]"}, CompileCase{"UnclosedClass", u"[abc"},
                    CompileCase{"ClassOfOnlyBracket", u"[]"}, CompileCase{"NegatedClassOfOnlyBracket", u"[^]"},
                    CompileCase{"DoubleStar", u"a**"}, CompileCase{"StarThenQuestion", u"a*?"},
                    CompileCase{"QuestionThenPlus", u"a?+"}, CompileCase{"LeadingStar", u"*a"},
                    CompileCase{"LeadingPlus", u"+"}, CompileCase{"OperatorAfterBar", u"a|?b"},
                    CompileCase{"OperatorAfterOpen", u"(*a)"}, CompileCase{"UnclosedGroup", u"(a"},
                    CompileCase{"UnopenedGroup", u"a)"}, CompileCase{"StarOfEmptyableGroup", u"(a*)*"},
                    CompileCase{"PlusOfEmptyAlternative", u"(a|)+"}, CompileCase{"StarOfEmptyGroup", u"()*"},
                    CompileCase{"StarOfAnchor", u"^*"}, CompileCase{"PlusOfEnd", u"$+"},
                    CompileCase{"TrailingBackslash", u"ab\\"},
                    CompileCase{"TenGroups", u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)"},
                    CompileCase{"TenNestedGroups", u"((((((((((a))))))))))"}),
    test_support::CaseName());

TEST(RegExpression, CompileReturnsTheObjectAndNullForNull) {
    QV_CRegExpression re;
    EXPECT_EQ(re.RegComp(u"a"), &re);
    EXPECT_EQ(re.RegComp(nullptr), nullptr);
    EXPECT_EQ(re.RegComp(u"(a)(b)(c)(d)(e)(f)(g)(h)(i)"), &re);  // nine groups are allowed
    EXPECT_EQ(re.RegComp(u"a??"), nullptr);
    EXPECT_EQ(re.RegComp(u"(a*)?"), &re);  // "?" may follow anything
}

TEST(RegExpression, UncompiledAndFailedCompileFindNothing) {
    QV_CRegExpression re;
    EXPECT_EQ(re.RegFind(u"abc"), -1);
    ASSERT_NE(re.RegComp(u"b"), nullptr);
    EXPECT_EQ(re.RegFind(u"abc"), 1);
    EXPECT_EQ(re.RegFind(nullptr), -1);
    EXPECT_EQ(re.RegComp(u"(b"), nullptr);
    EXPECT_EQ(re.RegFind(u"abc"), -1);
    EXPECT_EQ(re.GetFindLen(), 0);
    ASSERT_NE(re.RegComp(u"c"), nullptr);
    EXPECT_EQ(re.RegFind(u"abc"), 2);
}

// --- Finding -----------------------------------------------------------------------------------

struct FindCase {
    const char* name;
    std::u16string pattern;
    std::u16string subject;
    int index;
    int length;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, GivesIndexAndLength) {
    const FindCase& c = GetParam();
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(c.pattern.c_str()), nullptr);
    EXPECT_EQ(re.RegFind(c.subject.c_str()), c.index);
    EXPECT_EQ(re.GetFindLen(), c.index < 0 ? 0 : c.length);
    if (c.index >= 0) {
        EXPECT_EQ(Replace(re, u"&"), c.subject.substr(c.index, c.length));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RegExpression, Find,
    testing::Values(
        FindCase{"Alternatives", u"a|b|c", u"xxb", 2, 1},
        FindCase{"StarRepeatsLastUnitOfRun", u"ab*", u"xabbbc", 1, 4},
        FindCase{"StarOfRunMayBeEmpty", u"abc*", u"xab", 1, 2},
        FindCase{"PlusOfGroup", u"(ab)+c", u"ababc", 0, 5},
        FindCase{"StarBacksOffForLiteral", u"a*ab", u"aaab", 0, 4},
        FindCase{"DotStarBacksOff", u".*b", u"abab", 0, 4},
        FindCase{"PlusNeedsOne", u"a+", u"baaa", 1, 3},
        FindCase{"QuestionTakesLongerFirst", u"colou?r", u"my colour", 3, 6},
        FindCase{"QuestionMayBeEmpty", u"colou?r", u"color", 0, 5},
        FindCase{"FirstAlternativeWins", u"(a|ab)(c|bcd)", u"abcd", 0, 4},
        FindCase{"EmptyAlternativeMatchesEmpty", u"x|", u"abc", 0, 0},
        FindCase{"LeftmostBeforeLongest", u"b+|a", u"abbb", 0, 1},
        FindCase{"StarOfGroupThenLiteral", u"(a|b)*c", u"xabac", 1, 4},
        FindCase{"RequiredTextPresent", u"a*bcd", u"xxbcd", 2, 3},
        FindCase{"RequiredTextMissing", u"a*bcd", u"aaabc", -1, 0},
        FindCase{"BracketFirstIsMember", u"[]a]", u"x]", 1, 1},
        FindCase{"NegatedDash", u"[^-]", u"-", -1, 0},
        FindCase{"NegatedDashOther", u"[^-]", u"-x", 1, 1},
        FindCase{"TrailingDashIsMember", u"[a-]", u"-", 0, 1},
        FindCase{"ChainedRanges", u"[a-c-e]+", u"xdcbaef", 1, 5},
        FindCase{"RangeAfterBracket", u"[]-a]+", u"x^_`a]b", 1, 5},
        FindCase{"BackslashInClassIsMember", u"[\\]", u"a\\b", 1, 1},
        FindCase{"NegatedClassStopsAtEnd", u"[^a]*", u"bcd", 0, 3},
        FindCase{"ClassAboveLatin1", u"[\u03b1-\u03c9]+", u"x\u03b1\u03b2\u03b3y", 1, 3},
        FindCase{"NegatedClassAboveLatin1", u"[^\u03b1]", u"\u03b1\u03b2", 1, 1},
        FindCase{"EscapedDot", u"\\.", u"ab.", 2, 1},
        FindCase{"EscapedDotIsNotAny", u"\\.", u"abc", -1, 0},
        FindCase{"EscapedLetterIsTheLetter", u"\\n", u"\nn", 1, 1},
        FindCase{"EscapedStar", u"a\\*", u"aa*", 1, 2},
        FindCase{"DotMatchesLineBreaks", u"a.c", u"a\nc", 0, 3},
        FindCase{"CaretInsideNeverMatches", u"a^b", u"a^b ab", -1, 0},
        FindCase{"CaretInGroupAnchors", u"(^a)", u"ba", -1, 0},
        FindCase{"AnchoredStart", u"^abc", u"abcabc", 0, 3},
        FindCase{"AnchoredStartMissing", u"^abc", u"xabc", -1, 0},
        FindCase{"AnchoredEnd", u"abc$", u"abcabc", 3, 3},
        FindCase{"DollarAtEnd", u"$", u"abc", 3, 0},
        FindCase{"DollarOnEmpty", u"$", u"", 0, 0},
        FindCase{"EmptyPattern", u"", u"abc", 0, 0},
        FindCase{"EmptyPatternOnEmptySubject", u"", u"", 0, 0},
        FindCase{"OptionalOnEmptySubject", u"a?", u"", 0, 0},
        FindCase{"NothingOnEmptySubject", u"a", u"", -1, 0},
        FindCase{"StarMatchesEmptyAtStart", u"x*", u"aaa", 0, 0},
        FindCase{"CaseSensitiveLiteral", u"Tank", u"tank TANK Tank", 10, 4},
        FindCase{"CaseSensitiveRange", u"[A-Z]+", u"abcDEFghi", 3, 3},
        FindCase{"CaseSensitiveNegatedRange", u"[^a-z]+", u"abcDEF", 3, 3},
        FindCase{"TagMember", u"[A-Za-z_][A-Za-z0-9_]*\\.Run", u"OTE(Pump_12.Run)", 4, 11},
        FindCase{"ArrayIndex", u"\\[[0-9]+\\]", u"XIC(Tank_Level[3].Valid)", 14, 3}),
    test_support::CaseName());

// --- Groups ------------------------------------------------------------------------------------

struct GroupCase {
    const char* name;
    std::u16string pattern;
    std::u16string subject;
    std::u16string replacement;
    std::u16string expected;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class Groups : public testing::TestWithParam<GroupCase> {};

TEST_P(Groups, ReportLastIteration) {
    const GroupCase& c = GetParam();
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(c.pattern.c_str()), nullptr);
    ASSERT_GE(re.RegFind(c.subject.c_str()), 0);
    EXPECT_EQ(Replace(re, c.replacement.c_str()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    RegExpression, Groups,
    testing::Values(
        GroupCase{"LastIterationOfPlus", u"(a|b)+", u"xab", u"<\\1>", u"<b>"},
        GroupCase{"LastIterationOfStar", u"([a-z])*1", u"xyz1", u"\\1", u"z"},
        GroupCase{"InnerGroupKeepsEarlierIteration", u"((a)|b)+", u"ab", u"\\1\\2", u"ba"},
        GroupCase{"GroupsInOrderOfOpening", u"((a)(b))(c)", u"abc", u"\\4\\3\\2\\1", u"cbaab"},
        GroupCase{"OptionalGroupNotTaken", u"a(x)?b", u"ab", u"[\\1]", u"[]"},
        GroupCase{"EmptyGroup", u"a(b*)c", u"ac", u"[\\1]", u"[]"},
        GroupCase{"AlternativesInsideGroup", u"(a|ab)(c|bcd)(d*)", u"abcd", u"\\1,\\2,\\3", u"a,bcd,"},
        GroupCase{"NinthGroup", u"(a)(b)(c)(d)(e)(f)(g)(h)(i)", u"abcdefghi", u"\\9\\1", u"ia"},
        GroupCase{"TagAndIndex", u"([A-Za-z_]+)\\[([0-9]+)\\]", u"XIC(Tank_Level[3].Valid)", u"\\2:\\1",
                  u"3:Tank_Level"},
        GroupCase{"BacktrackedGroupIsDropped", u"(a|ab)(c)", u"abc", u"\\1-\\2", u"ab-c"}),
    test_support::CaseName());

// --- Replacement texts -------------------------------------------------------------------------

struct ReplaceCase {
    const char* name;
    std::u16string replacement;
    std::u16string expected;
};
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceAfterMatch : public testing::TestWithParam<ReplaceCase> {};

// '(a)(b)?' has matched 'a' in 'ac'.
TEST_P(ReplaceAfterMatch, ExpandsReferences) {
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(u"(a)(b)?"), nullptr);
    ASSERT_EQ(re.RegFind(u"ac"), 0);
    EXPECT_EQ(Replace(re, GetParam().replacement.c_str()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    RegExpression, ReplaceAfterMatch,
    testing::Values(ReplaceCase{"UnsetGroupIsEmpty", u"[\\2]", u"[]"}, ReplaceCase{"GroupTwice", u"\\1\\1", u"aa"},
                    ReplaceCase{"EscapedAmpersand", u"x\\&y", u"x&y"},
                    ReplaceCase{"UnknownEscapeKeepsBackslash", u"\\q", u"\\q"},
                    ReplaceCase{"Ampersands", u"&-&", u"a-a"}, ReplaceCase{"BackslashZeroIsMatch", u"<\\0>", u"<a>"},
                    ReplaceCase{"EscapedBackslash", u"\\\\1", u"\\1"},
                    ReplaceCase{"TrailingBackslash", u"end\\", u"end\\"},
                    ReplaceCase{"GroupNeverInPattern", u"\\9", u""}, ReplaceCase{"Empty", u"", u""},
                    ReplaceCase{"NonAsciiUnits", u"\u00e4&\u4e2d", u"\u00e4a\u4e2d"},
                    ReplaceCase{"BackslashBeforeNonDigitThenDigit", u"\\x1", u"\\x1"}),
    test_support::CaseName());

TEST(RegExpression, ReplaceNeedsReplacementAndMatch) {
    QV_CRegExpression re;
    EXPECT_EQ(Replace(re, u"&"), u"<null>");
    ASSERT_NE(re.RegComp(u"b"), nullptr);
    ASSERT_EQ(re.RegFind(u"abc"), 1);
    EXPECT_EQ(re.GetReplaceString(nullptr), nullptr);
    EXPECT_EQ(Replace(re, u"[&]"), u"[b]");
}

TEST(RegExpression, ReplaceUsesTheMatchNotTheSubject) {
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(u"x(y+)"), nullptr);
    std::u16string subject = u"axyyb";
    ASSERT_EQ(re.RegFind(subject.c_str()), 1);
    subject.assign(subject.size(), u'#');  // the caller may change its text after the find
    EXPECT_EQ(Replace(re, u"\\1&"), u"yyxyy");
}

// A failed find leaves no last match behind.
TEST(RegExpression, FailedFindDropsTheLastMatch) {
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(u"b+"), nullptr);
    ASSERT_EQ(re.RegFind(u"abbc"), 1);
    ASSERT_EQ(re.GetFindLen(), 2);
    EXPECT_EQ(re.RegFind(u"xyz"), -1);
    EXPECT_EQ(re.GetFindLen(), 0);
    EXPECT_EQ(Replace(re, u"&"), u"<null>");
    ASSERT_EQ(re.RegFind(u"b"), 0);
    EXPECT_EQ(re.RegFind(nullptr), -1);
    EXPECT_EQ(re.GetFindLen(), 0);
}

// Groups of an earlier find never show through a later one that leaves them unset.
TEST(RegExpression, EachFindStartsWithNoGroups) {
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(u"(a)|(b)"), nullptr);
    ASSERT_EQ(re.RegFind(u"xa"), 1);
    EXPECT_EQ(Replace(re, u"1=\\1 2=\\2"), u"1=a 2=");
    ASSERT_EQ(re.RegFind(u"b"), 0);
    EXPECT_EQ(Replace(re, u"1=\\1 2=\\2"), u"1= 2=b");
}

// --- Copies ------------------------------------------------------------------------------------

TEST(RegExpression, CopiesOwnTheirProgramAndMatch) {
    auto original = std::make_unique<QV_CRegExpression>();
    ASSERT_NE(original->RegComp(u"(T[a-z]+)_([0-9]+)"), nullptr);
    ASSERT_EQ(original->RegFind(u"XIC(Tank_12)"), 4);
    QV_CRegExpression copy(*original);
    QV_CRegExpression assigned;
    ASSERT_NE(assigned.RegComp(u"zzz"), nullptr);
    assigned = *original;
    original.reset();

    EXPECT_EQ(Replace(copy, u"\\2-\\1"), u"12-Tank");
    EXPECT_EQ(copy.GetFindLen(), 7);
    EXPECT_EQ(copy.RegFind(u"Tx Top_7"), 3);
    EXPECT_EQ(Replace(copy, u"\\1"), u"Top");
    EXPECT_EQ(Replace(assigned, u"\\1"), u"Tank");
    EXPECT_EQ(assigned.RegFind(u"zzz Tb_1"), 4);

    QV_CRegExpression empty;
    assigned = empty;
    EXPECT_EQ(assigned.RegFind(u"Tb_1"), -1);
    QV_CRegExpression& self = copy;
    copy = self;  // assignment to itself keeps the program
    EXPECT_EQ(copy.RegFind(u"Tb_1"), 0);
}

// --- Work bound --------------------------------------------------------------------------------

std::u16string Repeat(const std::u16string& unit, std::size_t times) {
    std::u16string s;
    s.reserve(unit.size() * times + 1);
    for (std::size_t i = 0; i < times; ++i) s += unit;
    return s;
}

TEST(RegExpression, LongSubjectWithRepeatedGroup) {
    const std::u16string subject = Repeat(u"ab", 512 * 1024) + u"c";  // 1 MB of units and a tail
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(u"(ab)+c"), nullptr);
    EXPECT_EQ(re.RegFind(subject.c_str()), 0);
    EXPECT_EQ(re.GetFindLen(), static_cast<int>(subject.size()));
    EXPECT_FALSE(re.WasLimitReached());
    EXPECT_EQ(Replace(re, u"\\1"), u"ab");

    const std::u16string pairs = subject.substr(0, subject.size() - 1);
    ASSERT_NE(re.RegComp(u"(a|b)*$"), nullptr);
    EXPECT_EQ(re.RegFind(pairs.c_str()), 0);
    EXPECT_EQ(re.GetFindLen(), static_cast<int>(pairs.size()));
    EXPECT_EQ(Replace(re, u"\\1"), u"b");

    ASSERT_NE(re.RegComp(u"[ab]*c"), nullptr);
    EXPECT_EQ(re.RegFind(subject.c_str()), 0);
    EXPECT_EQ(re.GetFindLen(), static_cast<int>(subject.size()));
}

TEST(RegExpression, ExponentialPatternGivesUpAtTheBound) {
    const std::u16string subject = Repeat(u"a", 40) + u"x";
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(u"(a|a)+(b|c)"), nullptr);
    EXPECT_EQ(re.RegFind(subject.c_str()), -1);
    EXPECT_TRUE(re.WasLimitReached());
    EXPECT_EQ(re.GetFindLen(), 0);

    // The same search within the bound: a short subject is searched to the end.
    EXPECT_EQ(re.RegFind(u"aaaaaaaax"), -1);
    EXPECT_FALSE(re.WasLimitReached());
    EXPECT_EQ(re.RegFind(u"aaaaaaaab"), 0);
    EXPECT_EQ(re.GetFindLen(), 9);
}

TEST(RegExpression, LimitsAreAdjustable) {
    const std::u16string subject = Repeat(u"ab", 1000);
    QV_CRegExpression re;
    ASSERT_NE(re.RegComp(u"(ab)+$"), nullptr);
    re.SetStackLimit(100);
    EXPECT_EQ(re.RegFind(subject.c_str()), -1);
    EXPECT_TRUE(re.WasLimitReached());
    re.SetStackLimit(0);
    EXPECT_EQ(re.GetStackLimit(), QV_CRegExpression::cDEFAULT_STACK_LIMIT);
    EXPECT_EQ(re.RegFind(subject.c_str()), 0);

    re.SetStepLimit(500);
    EXPECT_EQ(re.RegFind(subject.c_str()), -1);
    EXPECT_TRUE(re.WasLimitReached());
    re.SetStepLimit(0);
    EXPECT_EQ(re.GetStepLimit(), QV_CRegExpression::cDEFAULT_STEP_LIMIT);
    EXPECT_EQ(re.RegFind(subject.c_str()), 0);
    EXPECT_EQ(re.GetFindLen(), 2000);
}

}  // namespace
