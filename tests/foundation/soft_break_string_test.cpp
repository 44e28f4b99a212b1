/*
 * Pins down how a string that wraps its lines with three-unit breaks keeps text, recorded breaks
 * and selection in step. The breaks can stand in the text or be taken out, and their positions are
 * remembered meanwhile, so putting them back restores the text. Plain searches, field access and
 * edits by index work on the text without breaks, whereas selections are given in the text as it
 * stands at the moment. Single tests trace one rule at a time; tables of small callbacks run
 * searches, replacements and edits on a fresh string for each row.
 */
#include "foundation/soft_break_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "support/case_name.h"

namespace {

using SoftString = QV_CSearchableStringWithSoftLineBreaks;
using Selection = std::pair<int, int>;

std::u16string Str(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

SoftString Make(const std::u16string& text) { return SoftString(CString(text.data(), static_cast<int>(text.size()))); }

// Both bounds are inclusive: (4, 4) is one unit, and an end one below the start, such as (0, -1),
// is an empty selection in front of that start.
Selection SelectionOf(const SoftString& s) {
    Selection sel;
    s.GetSelection(sel.first, sel.second);
    return sel;
}

// One break: "abc" | "def".
const std::u16string kOne = u"abc\r\r\ndef";
// Three breaks at 3, 9 and 15: "abc" | "def" | "ghi" | "jkl".
const std::u16string kThree = u"abc\r\r\ndef\r\r\nghi\r\r\njkl";
const std::u16string kThreeWithout = u"abcdefghijkl";

TEST(SoftBreakString, BreakTextIsCarriageReturnsAndLineFeed) {
    EXPECT_EQ(Str(SoftString::c_SOFT_LINE_BREAK), u"\r\r\n");
}

TEST(SoftBreakString, CountsBreaksRightAfterConstruction) {
    SoftString one = Make(kOne);
    // A break counts once its first unit lies before the position: the one at 3 counts for 4 but
    // not for 3.
    EXPECT_EQ(one.GetNumberOfSoftLineBreaks(4), 1);
    EXPECT_EQ(one.GetNumberOfSoftLineBreaks(3), 0);
    SoftString three(kThree.c_str());
    EXPECT_EQ(three.GetNumberOfSoftLineBreaks(9), 1);
    EXPECT_EQ(three.GetNumberOfSoftLineBreaks(10), 2);
    EXPECT_EQ(three.GetNumberOfSoftLineBreaks(1000), 3);
    EXPECT_EQ(SoftString("ab\r\r\ncd").GetNumberOfSoftLineBreaks(100), 1);
}

TEST(SoftBreakString, ConstructionSelections) {
    EXPECT_EQ(SelectionOf(SoftString()), Selection(-1, -1));
    EXPECT_EQ(SelectionOf(Make(kOne)), Selection(0, -1));
    EXPECT_EQ(SelectionOf(SoftString(CString(u"abc"), 1, 2)), Selection(1, 2));
}

TEST(SoftBreakString, RemoveAndReInsertRestoreTheText) {
    SoftString s = Make(kThree);
    EXPECT_EQ(s.RemoveSoftLineBreaks(), 3);
    EXPECT_EQ(Str(s), kThreeWithout);
    // While removed the positions are those of the text without breaks.
    EXPECT_EQ(s.GetNumberOfSoftLineBreaks(6), 1);
    EXPECT_EQ(s.GetNumberOfSoftLineBreaks(7), 2);
    EXPECT_EQ(s.RemoveSoftLineBreaks(), 3) << "already removed";
    EXPECT_EQ(Str(s), kThreeWithout);
    EXPECT_EQ(s.ReInsertSoftLineBreaks(), 3);
    EXPECT_EQ(Str(s), kThree);
    EXPECT_EQ(s.ReInsertSoftLineBreaks(), 3) << "already in place";
    EXPECT_EQ(Str(s), kThree);
}

TEST(SoftBreakString, ReplaceBreaksWithOtherText) {
    SoftString s = Make(kThree);
    EXPECT_EQ(s.ReplaceSoftLineBreaksWith(CString(u" / ")), 3);
    EXPECT_EQ(Str(s), u"abc / def / ghi / jkl");
    // The string has to know what stands at its breaks now: this call swaps the three slashes with
    // their spaces, not carriage returns, and the removal below takes out the # signs.
    EXPECT_EQ(s.ReplaceSoftLineBreaksWith(CString(u"#")), 3);
    EXPECT_EQ(Str(s), u"abc#def#ghi#jkl");
    EXPECT_EQ(s.RemoveSoftLineBreaks(), 3);
    EXPECT_EQ(Str(s), kThreeWithout);
    EXPECT_EQ(s.ReInsertSoftLineBreaks(), 3);
    EXPECT_EQ(Str(s), kThree);
    SoftString none(CString(u"plain"));
    EXPECT_EQ(none.ReplaceSoftLineBreaksWith(CString(u"#")), 0);
    EXPECT_EQ(Str(none), u"plain");
}

TEST(SoftBreakString, SelectionMovesWithOneBreak) {
    SoftString s = Make(kOne);
    s.SetSelection(7, 7);
    s.RemoveSoftLineBreaks();
    EXPECT_EQ(SelectionOf(s), Selection(4, 4));
    s.ReInsertSoftLineBreaks();
    EXPECT_EQ(SelectionOf(s), Selection(7, 7));
    // A start right after a break is not moved back by the re-insertion.
    s.SetSelection(6, 6);
    s.RemoveSoftLineBreaks();
    EXPECT_EQ(SelectionOf(s), Selection(3, 3));
    s.ReInsertSoftLineBreaks();
    // Without breaks the d and the break are both at 3. The start stays at 3, on the break, and
    // the end moves past it to 6, so the selection now covers the break and the d.
    EXPECT_EQ(SelectionOf(s), Selection(3, 6));
    // Bounds on the units of a break go beside it: a start after it, an end before it.
    s.SetSelection(4, 4);
    s.RemoveSoftLineBreaks();
    // The start 4 goes to the d, now 3, and the end 4 goes back to the c at 2, which leaves an
    // empty selection between the two.
    EXPECT_EQ(SelectionOf(s), Selection(3, 2));
    s.ReInsertSoftLineBreaks();
    s.SetSelection(1, 5);
    s.RemoveSoftLineBreaks();
    EXPECT_EQ(SelectionOf(s), Selection(1, 2));
}

// Every unit outside the breaks, selected in the text with breaks, is selected as the same unit
// in the text without them, and back, also after the second and third break.
TEST(SoftBreakString, SelectionMapsToTheSameUnitAfterEveryBreak) {
    const std::u16string with = u"ab\r\r\ncd\r\r\nef\r\r\ngh";
    const std::u16string without = u"abcdefgh";
    for (int i = 0; i < static_cast<int>(with.size()); ++i) {
        if (with[static_cast<std::size_t>(i)] == u'\r' || with[static_cast<std::size_t>(i)] == u'\n') continue;
        SoftString s = Make(with);
        s.SetSelection(i, i);
        s.RemoveSoftLineBreaks();
        const Selection removed = SelectionOf(s);
        ASSERT_EQ(removed.first, removed.second) << i;
        ASSERT_GE(removed.first, 0);
        EXPECT_EQ(without[static_cast<std::size_t>(removed.first)], with[static_cast<std::size_t>(i)]) << i;
        // A selection spanning breaks keeps both ends on their units.
        SoftString span = Make(with);
        span.SetSelection(0, i);
        span.RemoveSoftLineBreaks();
        EXPECT_EQ(SelectionOf(span), Selection(0, removed.first)) << i;
    }
    for (int w = 0; w < static_cast<int>(without.size()); ++w) {
        SoftString s = Make(with);
        s.RemoveSoftLineBreaks();
        s.SetSelection(w, w);
        s.ReInsertSoftLineBreaks();
        // The selection in between is judged by the round trip, because a start right after a
        // break does not come back to its unit: w = 2 becomes (2, 5), from the break to the c, and
        // removal turns that into (2, 2) again.
        const Selection back = SelectionOf(s);
        s.RemoveSoftLineBreaks();
        EXPECT_EQ(SelectionOf(s), Selection(w, w)) << w << " went to " << back.first << "," << back.second;
    }
}

TEST(SoftBreakString, ReplaceSelectionAfterSeveralBreaks) {
    SoftString s = Make(kThree);
    s.SetSelection(13, 13);  // the h
    EXPECT_TRUE(s.ReplaceSelectionWith(CString(u"XY")));
    EXPECT_EQ(Str(s), u"abc\r\r\ndef\r\r\ngXYi\r\r\njkl");
    EXPECT_EQ(SelectionOf(s), Selection(13, 14));
    // The unit right after the third break (j), and a range across two breaks (f to g).
    s.SetSelection(19, 19);
    EXPECT_TRUE(s.ReplaceSelectionWith(CString(u"J")));
    EXPECT_EQ(Str(s), u"abc\r\r\ndef\r\r\ngXYi\r\r\nJkl");
    // Without breaks f and g are 5 and 6, and the break between them is at 6. Both units are
    // replaced together, so the break moves to 5, where the replacement begins.
    s.SetSelection(8, 12);
    EXPECT_TRUE(s.ReplaceSelectionWith(CString(u"-")));
    // The break between f and g stays in front of their replacement.
    EXPECT_EQ(Str(s), u"abc\r\r\nde\r\r\n-XYi\r\r\nJkl");
}

TEST(SoftBreakString, ReplaceSelectionEdges) {
    SoftString s = Make(kOne);
    EXPECT_EQ(SelectionOf(s), Selection(0, -1));
    EXPECT_TRUE(s.ReplaceSelectionWith(CString(u">")));
    EXPECT_EQ(Str(s), u">abc\r\r\ndef");
    // The empty selection at 0 made the call above insert; (-1, -1) marks no place, so the call is
    // refused and the text stays.
    s.SetSelection(-1, -1);
    EXPECT_FALSE(s.ReplaceSelectionWith(CString(u"x")));
    EXPECT_EQ(Str(s), u">abc\r\r\ndef");
}

TEST(SoftBreakString, FindReturnsIndexWithoutBreaksAndSelectsInTheText) {
    SoftString s = Make(kOne);
    // Two ways of counting meet here: the result 4 leaves out the break, while the selection 7 to
    // 8 includes it, because the break is back in the text when Find returns.
    EXPECT_EQ(s.Find(u"ef", 0, FALSE), 4);
    EXPECT_EQ(Str(s), kOne);
    EXPECT_EQ(SelectionOf(s), Selection(7, 8));
    // The breaks are never seen: "cd" spans one.
    EXPECT_EQ(s.Find(u"cd", 0, FALSE), 2);
    EXPECT_EQ(SelectionOf(s), Selection(2, 6));
    EXPECT_EQ(s.Find(u"zz", 0, FALSE), -1);
    EXPECT_EQ(SelectionOf(s), Selection(-1, -1));
}

struct FindCase {
    const char* name;
    std::function<int(SoftString&)> find;
    int expected;
    Selection selection;
};

// GoogleTest finds this through argument-dependent lookup and prints the name when a row fails,
// instead of the bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class SoftFindTable : public testing::TestWithParam<FindCase> {};

// On "abc" | "def" | "ghi" | "jkl", three breaks.
TEST_P(SoftFindTable, ReturnsAndSelects) {
    const FindCase& c = GetParam();
    SoftString s = Make(kThree);
    EXPECT_EQ(c.find(s), c.expected);
    EXPECT_EQ(SelectionOf(s), c.selection);
    EXPECT_EQ(Str(s), kThree);
}

// The h is 7 without breaks and 13 with two breaks before it. Whole-word search for def fails
// because the hidden breaks do not separate words: the text searched is abcdefghijkl. FindN sees
// the line feed at 5, so its positions count the breaks. FindRegularExp matches i.k across a
// hidden break yet answers 14, a position with breaks. These two report a miss as 21, the length,
// so a caller that tests for -1 would take it for a hit.
INSTANTIATE_TEST_SUITE_P(
    SoftBreakString, SoftFindTable,
    testing::Values(
        FindCase{"AfterThirdBreak", [](auto& s) { return s.Find(u"ij", 0, FALSE); }, 8, {14, 18}},
        FindCase{"UnitForm", [](auto& s) { return s.Find(u'h', 0, FALSE); }, 7, {13, 13}},
        // A start right after a break lands on the break when the breaks are put back.
        FindCase{"StartRightAfterBreak", [](auto& s) { return s.Find(u"jk", 0, FALSE); }, 9, {15, 19}},
        FindCase{"WholeWordAcrossBreaks", [](auto& s) { return s.Find(u"def", 0, TRUE); }, -1, {-1, -1}},
        FindCase{"NoCase", [](auto& s) { return s.FindNoCase(u"HIJ", 0, FALSE); }, 7, {13, 18}},
        FindCase{"NoCaseUnit", [](auto& s) { return s.FindNoCase(u'L', 0, FALSE); }, 11, {20, 20}},
        FindCase{"Reverse", [](auto& s) { return s.ReverseFind(u"e", -1, FALSE); }, 4, {7, 7}},
        FindCase{"ReverseUnitFromEnd", [](auto& s) { return s.ReverseFind(u'e'); }, 4, {7, 7}},
        FindCase{"ReverseNoCase", [](auto& s) { return s.ReverseFindNoCase(u"HI", 8, FALSE); }, 7, {13, 14}},
        FindCase{"ReverseNoCaseUnit", [](auto& s) { return s.ReverseFindNoCase(u'A', -1, FALSE); }, 0, {0, 0}},
        // FindN searches the text with its breaks and answers the length when nothing is found.
        FindCase{"FindNWithBreaks", [](auto& s) { return s.FindN(u'\n', 0, 9, FALSE); }, 5, {5, 5}},
        FindCase{"FindNMissing", [](auto& s) { return s.FindN(u'z', 0, 21, FALSE); }, 21, {21, 21}},
        // FindRegularExp answers the selection start in the text as it stands, the length when
        // nothing is found.
        FindCase{"RegularExp", [](auto& s) { return s.FindRegularExp(u"k+l", 0); }, 19, {19, 20}},
        FindCase{"RegularExpAcrossBreak", [](auto& s) { return s.FindRegularExp(u"i.k", 0); }, 14, {14, 19}},
        FindCase{"RegularExpMissing", [](auto& s) { return s.FindRegularExp(u"zz", 0); }, 21, {21, 21}}),
    test_support::CaseName());

struct ReplaceCase {
    const char* name;
    std::u16string text;
    std::function<int(SoftString&)> replace;
    int expectedCount;
    std::u16string expectedText;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class SoftReplaceTable : public testing::TestWithParam<ReplaceCase> {};

// Replacements keep every break between the units it stood between.
TEST_P(SoftReplaceTable, GivesCountAndText) {
    const ReplaceCase& c = GetParam();
    SoftString s = Make(c.text);
    EXPECT_EQ(c.replace(s), c.expectedCount);
    EXPECT_EQ(Str(s), c.expectedText);
    s.RemoveSoftLineBreaks();
    s.ReInsertSoftLineBreaks();
    EXPECT_EQ(Str(s), c.expectedText) << "the recorded breaks are where the text has them";
}

// FirstWholeWordFlag skips the ab at 0 because without the break it is part of abc, and takes the
// one at 4. In NoCaseAll three matches shrink from 2 units to 1, so the breaks, counted without
// their own units, move from 2 and 4 to 1 and 2. In RegExpEmptyMatches x* matches the empty text
// at 0 to 4 of abcd, hence 5, and the dot put in at 2 lands after the break.
INSTANTIATE_TEST_SUITE_P(
    SoftBreakString, SoftReplaceTable,
    testing::Values(
        ReplaceCase{"PlainNoBreaks", u"abcdef", [](auto& s) { return s.FindReplace(u"cd", u"X", FALSE, FALSE); }, 1, u"abXef"},
        ReplaceCase{"FirstAfterTwoBreaks", kThree, [](auto& s) { return s.FindReplace(u"hi", u"Z", FALSE, FALSE); }, 1,
                    u"abc\r\r\ndef\r\r\ngZ\r\r\njkl"},
        ReplaceCase{"FirstWholeWordFlag", u"ab\r\r\nc ab", [](auto& s) { return s.FindReplace(u"ab", u"X", FALSE, TRUE); }, 1,
                    u"ab\r\r\nc X"},
        ReplaceCase{"FirstNotFound", kThree, [](auto& s) { return s.FindReplace(u"zz", u"Z", FALSE, FALSE); }, 0, kThree},
        ReplaceCase{"AllAcrossBreaks", kThree, [](auto& s) { return s.FindReplace(u"e", u"EEE", TRUE, 0); }, 1,
                    u"abc\r\r\ndEEEf\r\r\nghi\r\r\njkl"},
        ReplaceCase{"AllSpanningABreak", kThree, [](auto& s) { return s.FindReplace(u"fg", u"-", TRUE, 0); }, 1,
                    u"abc\r\r\nde\r\r\n-hi\r\r\njkl"},
        ReplaceCase{"NoCaseFirst", kThree, [](auto& s) { return s.FindReplaceNoCase(u"JK", u"", FALSE, FALSE); }, 1,
                    u"abc\r\r\ndef\r\r\nghi\r\r\nl"},
        ReplaceCase{"NoCaseAll", u"aB\r\r\nAb\r\r\nab", [](auto& s) { return s.FindReplaceNoCase(u"ab", u"x", TRUE, 0); }, 3,
                    u"x\r\r\nx\r\r\nx"},
        ReplaceCase{"RegExpAll", kThree, [](auto& s) { return s.FindReplaceRegularExp(u"[aeiu]", u"<&>", TRUE); }, 3,
                    u"<a>bc\r\r\nd<e>f\r\r\ngh<i>\r\r\njkl"},
        ReplaceCase{"RegExpEmptyMatches", u"ab\r\r\ncd", [](auto& s) { return s.FindReplaceRegularExp(u"x*", u".", TRUE); }, 5,
                    u".a.b\r\r\n.c.d."}),
    test_support::CaseName());

TEST(SoftBreakString, ReplaceAllSelectsTheEnd) {
    SoftString s = Make(kOne);
    s.SetSelection(1, 1);
    EXPECT_EQ(s.FindReplace(u"b", u"bb", TRUE, 0), 1);
    int start = 0;
    int end = 0;
    s.GetSelection(start, end);
    EXPECT_EQ(start, s.GetLength());
}

TEST(SoftBreakString, FieldsDoNotSeeBreaks) {
    SoftString s = Make(u"a,b\r\r\nc,d");
    EXPECT_EQ(s.GetFieldCount(u','), 3);
    // Breaks are hidden from delimiters as well, so splitting at a line feed finds one field, the
    // whole text.
    EXPECT_EQ(s.GetFieldCount(u"\n"), 1);
    const SoftString field = s.GetField(u',', 1);
    EXPECT_EQ(Str(field), u"bc");
    EXPECT_EQ(Str(s.GetField(u",", 2)), u"d");
    EXPECT_EQ(Str(Make(u"<a\r\r\nb>").GetDelimitedField(u"<", u">", 0)), u"ab");
    EXPECT_EQ(Str(s), u"a,b\r\r\nc,d");
}

struct EditCase {
    const char* name;
    std::function<void(SoftString&)> edit;
    std::u16string expectedText;
    Selection expectedSelection;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class SoftEditTable : public testing::TestWithParam<EditCase> {};

// On "abc" | "def" | "ghi" | "jkl" with the h selected; positions are in the text without breaks.
TEST_P(SoftEditTable, KeepsBreaksAndSelection) {
    const EditCase& c = GetParam();
    SoftString s = Make(kThree);
    s.SetSelection(13, 13);
    c.edit(s);
    EXPECT_EQ(Str(s), c.expectedText);
    EXPECT_EQ(SelectionOf(s), c.expectedSelection);
}

// The callbacks count without breaks, where the h is 7; the expected selection counts them again.
// Inserting 2 units at 4 makes it 9, and two breaks of 3 give 15. At 3, where a break stands, the
// insertion goes behind the break. Deleting def brings the breaks at 3 and 6 to one place, where
// they become one, so the h is at 7 - 3 + 3 = 7. Deleting the h itself leaves the empty selection
// (13, 12). Inserting at 14 in 12 units pads with 2 spaces, while replacing at 50 appends without
// padding.
INSTANTIATE_TEST_SUITE_P(
    SoftBreakString, SoftEditTable,
    testing::Values(
        EditCase{"InsertBeforeSelection", [](auto& s) { s.InsertAt(4, u"XY"); }, u"abc\r\r\ndXYef\r\r\nghi\r\r\njkl", {15, 15}},
        EditCase{"InsertAtLineStartAfterBreak", [](auto& s) { s.InsertAt(3, u'X'); }, u"abc\r\r\nXdef\r\r\nghi\r\r\njkl", {14, 14}},
        EditCase{"InsertAfterSelection", [](auto& s) { s.InsertAt(10, u"X"); }, u"abc\r\r\ndef\r\r\nghi\r\r\njXkl", {13, 13}},
        EditCase{"InsertPadsAtEnd", [](auto& s) { s.InsertAt(14, u"X"); }, u"abc\r\r\ndef\r\r\nghi\r\r\njkl  X", {13, 13}},
        EditCase{"DeleteAcrossBreak", [](auto& s) { s.DeleteAt(2, 2); }, u"ab\r\r\nef\r\r\nghi\r\r\njkl", {11, 11}},
        EditCase{"DeleteWholeLineJoinsBreaks", [](auto& s) { s.DeleteAt(3, 3); }, u"abc\r\r\nghi\r\r\njkl", {7, 7}},
        EditCase{"DeleteSelectedUnit", [](auto& s) { s.DeleteAt(7, 1); }, u"abc\r\r\ndef\r\r\ngi\r\r\njkl", {13, 12}},
        EditCase{"ReplaceSpanningBreak", [](auto& s) { s.ReplaceAt(5, 2, u"XYZ"); }, u"abc\r\r\nde\r\r\nXYZhi\r\r\njkl", {14, 14}},
        EditCase{"ReplaceBeyondEndAppends", [](auto& s) { s.ReplaceAt(50, 2, u"!"); }, u"abc\r\r\ndef\r\r\nghi\r\r\njkl!", {13, 13}}),
    test_support::CaseName());

TEST(SoftBreakString, WordWrapKeepsCaretAtEnd) {
    SoftString s(CString(u"alpha beta gamma delta"));
    // Start and end at the length stand past the last unit, like a caret at the end; the break
    // added by the wrap moves both from 22 to 25.
    s.SetSelection(s.GetLength(), s.GetLength());
    const int breaks = s.WordWrapText(11);
    EXPECT_EQ(Str(s), u"alpha beta \r\r\ngamma delta");
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(SelectionOf(s), Selection(s.GetLength(), s.GetLength()));
    // Re-wrapping narrower takes the old breaks out first and moves a selection with the new.
    s.SetSelection(15, 15);  // the a of gamma
    EXPECT_EQ(s.WordWrapText(6), 3);
    EXPECT_EQ(Str(s), u"alpha \r\r\nbeta \r\r\ngamma \r\r\ndelta");
    // The a is 12 once the old break is out. Of the new breaks, those at 6 and 11 lie before it
    // and the one at 17 does not, so it lands on 12 + 6 = 18.
    EXPECT_EQ(SelectionOf(s), Selection(18, 18));
    EXPECT_EQ(s.GetNumberOfSoftLineBreaks(18), 2);
}

TEST(SoftBreakString, CopyKeepsStateAssignmentStartsAfresh) {
    SoftString s = Make(kThree);
    s.SetTokenDelimiters(u"|");
    s.SetSelection(13, 13);
    s.RemoveSoftLineBreaks();
    // The copy is taken while the breaks are out, so it starts with the text without them and the
    // h at 7, and needs the recorded positions to put them back on its own.
    SoftString copy(s);
    EXPECT_EQ(Str(copy.GetTokenDelimiters()), u"|");
    EXPECT_EQ(SelectionOf(copy), Selection(7, 7));
    EXPECT_EQ(copy.ReInsertSoftLineBreaks(), 3);
    EXPECT_EQ(Str(copy), kThree);
    EXPECT_EQ(SelectionOf(copy), Selection(13, 13));
    SoftString assigned;
    // Assigning from a string of the same kind brings its recorded breaks along, though the text
    // has none in it at the time.
    assigned = s;
    EXPECT_EQ(Str(assigned), kThreeWithout);
    EXPECT_EQ(assigned.ReInsertSoftLineBreaks(), 3);
    EXPECT_EQ(Str(assigned), kThree);

    // A plain CString brings no records, so the breaks are looked for in the new text: one at 1,
    // and the three held before are gone. Selection and delimiters are back at their defaults.
    assigned = CString(u"x\r\r\ny");
    EXPECT_EQ(SelectionOf(assigned), Selection(0, -1));
    EXPECT_EQ(assigned.GetTokenDelimiters(), CString(QV_CSearchableString::DefaultTokenDelimiters()));
    EXPECT_EQ(assigned.GetNumberOfSoftLineBreaks(10), 1);
    EXPECT_EQ(assigned.RemoveSoftLineBreaks(), 1);
    EXPECT_EQ(Str(assigned), u"xy");
}

}  // namespace
