// The arithmetic of tabbed rows: tokens split as wcstok splits, the column under a point (none
// on a stop or left of stop 0), the room of a cell, and shortening with "...".
#include "controls/lists/tabbed_text.h"

#include <gmock/gmock.h>

#include <vector>

#include "controls/lists/short_string.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::u16string> Tokens(std::u16string_view text) {
    std::vector<std::u16string> out;
    for (const qv::tabbed::Token& t : qv::tabbed::SplitTokens(text)) out.emplace_back(text.substr(t.start, t.length));
    return out;
}

TEST(TabbedTextTest, RunsOfTabsAreOneSeparatorAndLeadingTabsMakeNoColumn) {
    EXPECT_THAT(Tokens(u"Name\tBOOL\tLocal"), ElementsAre(u"Name", u"BOOL", u"Local"));
    EXPECT_THAT(Tokens(u"Name\t\tLocal"), ElementsAre(u"Name", u"Local"));
    EXPECT_THAT(Tokens(u"\t\tName\t"), ElementsAre(u"Name"));
    EXPECT_TRUE(Tokens(u"\t\t").empty());
    EXPECT_TRUE(Tokens(u"").empty());
}

TEST(TabbedTextTest, TheColumnUnderAPointLiesStrictlyBetweenStops) {
    const std::vector<WORD> stops{11, 33, 80};
    struct Case {
        int x;
        int column;
    } cases[] = {{5, -1}, {11, -1}, {12, 0}, {32, 0}, {33, -1}, {34, 1}, {79, 1}, {80, -1}, {81, 2}, {5000, 2}};
    for (const Case& c : cases) EXPECT_EQ(qv::tabbed::ColumnAt(stops, c.x), c.column) << c.x;
    EXPECT_EQ(qv::tabbed::ColumnAt(std::vector<WORD>{}, 10), -1);
    // A column without a token gives no text and column 0; tokens after the last stop's are never found.
    int column = -1;
    EXPECT_EQ(qv::tabbed::TokenAt(u"A\tB", stops, 90, column), u"");
    EXPECT_EQ(column, 0);
    EXPECT_EQ(qv::tabbed::TokenAt(u"A\tB\tC\tD", stops, 90, column), u"C");
    EXPECT_EQ(column, 2);
    EXPECT_EQ(qv::tabbed::TokenAt(u"A\t\tB", stops, 40, column), u"B");
    EXPECT_EQ(column, 1);
}

TEST(TabbedTextTest, RoomOfACell) {
    const std::vector<WORD> stops{11, 33, 80};
    EXPECT_EQ(qv::tabbed::CellRoom(stops, 0, 200), 22);
    EXPECT_EQ(qv::tabbed::CellRoom(stops, 1, 200), 47);
    EXPECT_EQ(qv::tabbed::CellRoom(stops, 2, 200), 120);  // the last stop's column: to the client's edge
    EXPECT_EQ(qv::tabbed::CellRoom(std::vector<WORD>{40}, 0, 200), 40);
}

// Every unit is 5 pixels wide; the measurements are counted.
struct Monospace {
    int* calls;
    int operator()(std::u16string_view text) const {
        ++*calls;
        return static_cast<int>(text.size()) * 5;
    }
};

TEST(ShortStringTest, ShortensToTheLongestFittingPrefixWithDots) {
    int calls = 0;
    Monospace m{&calls};
    struct Case {
        std::u16string text;
        int width;
        int offset;
        std::u16string result;
    } cases[] = {
        {u"", 0, 4, u""},
        {u"Conveyor", 44, 4, u"Conveyor"},     // exactly as wide as the column minus the offset
        {u"Conveyor", 43, 4, u"Conv..."},      // one pixel less: 4 + 5k + 15 <= 43 gives k = 4
        {u"Conveyor", 24, 4, u"C..."},         // one character and the dots fit exactly
        {u"Conveyor", 23, 4, u"C..."},         // the character fits alone but not with the dots
        {u"Conveyor", 8, 4, u"C"},             // not even one character fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::lists::ShortenToWidth(c.text, c.width, c.offset, m), c.result) << c.width;
}

TEST(ShortStringTest, KeepsSurrogatePairsAndMeasuresLogarithmically) {
    int calls = 0;
    Monospace m{&calls};
    // U+1F600 is two units (10 pixels here): a prefix never ends between them.
    const std::u16string text = u"ab\U0001F600cdef";
    EXPECT_EQ(qv::lists::ShortenToWidth(text, 5 * 3 + 15 + 4, 4, m), u"ab...");
    EXPECT_EQ(qv::lists::ShortenToWidth(u"\U0001F600xyz", 3, 4, m), u"\U0001F600");
    std::u16string longText(100000, u'x');
    calls = 0;
    const std::u16string shortened = qv::lists::ShortenToWidth(longText, 5004, 4, m);
    EXPECT_EQ(shortened.size(), 997u + 3u);
    EXPECT_LE(calls, 22);  // two for the text and the dots, then about log2(100000)
}

}  // namespace
