// The text rules of a tab: counting without marks, shortening by one character that keeps the
// marks at the end, and which line a step takes.
#include "frames/tabs/tab_text.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::tabs;

TEST(TabTextTest, CharactersAreCountedWithoutTheMarks) {
    struct Case {
        std::u16string_view text;
        int chars;
    } cases[] = {
        {u"Main...", 4}, {u"Main*", 4},        {u"Ma...*", 2},
        {u"", 0},        {u"MainRoutine", 11}, {u"a...b", 2},  // marks count wherever they are
        {u"*x*", 2},                                           // one "*" counts once
        {u"...", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CountTabChars(c.text), c.chars) << std::string(c.text.begin(), c.text.end());
}

TEST(TabTextTest, TheFirstNewlineSplitsTheLines) {
    std::u16string first, second;
    SplitTabText(u"Main\nRoutine", first, second);
    EXPECT_EQ(first, u"Main");
    EXPECT_EQ(second, u"Routine");
    SplitTabText(u"A\nB\nC", first, second);
    EXPECT_EQ(first, u"A");
    EXPECT_EQ(second, u"B\nC");
    SplitTabText(u"Alone", first, second);
    EXPECT_EQ(first, u"Alone");
    EXPECT_EQ(second, u"");
}

TEST(TabTextTest, ShrinkingKeepsTheMarksAtTheEndAndRemovesWholeCodePoints) {
    struct Case {
        std::u16string_view before;
        std::u16string_view after;  // equal to before when nothing can go
    } cases[] = {
        {u"Routine", u"Routin..."},
        {u"Routin...", u"Routi..."},
        {u"Routine*", u"Routin...*"},
        {u"Routin...*", u"Routi...*"},
        {u"a...bcdef", u"a...bdef"},                 // "..." found inside: the character before the last three goes
        {u"a...bcd", u"a...bcd"},                    // ... but not the only "..." itself: that would count more
        {u"X*A...\U0001F600", u"X*A...\U0001F600"},  // (which would go round in circles here)
        {u"x*yz", u"x*...z"},                        // "*" found inside: the last two become "..." and the last
        {u"R", u"..."},
        {u"...", u"..."},  // no character before the marks
        {u"...*", u"...*"},
        {u"*", u"*"},
        {u"", u""},
        {u"Ab\U0001F600", u"Ab..."},  // a pair goes as one character
        {u"A\U0001F600...", u"A..."},
        {u"A\U0001F600*", u"A...*"},
        {u"Ab\U0001F600*", u"Ab...*"},
        {u"A*\U0001F600", u"A*\U0001F600"},         // the "*" itself would go, for no fewer characters
        {u"...b\U0001F600cd", u"...\U0001F600cd"},  // the kept end would begin inside the pair: it takes it whole
    };
    for (const Case& c : cases) {
        std::u16string text(c.before);
        bool changed = ShrinkTabText(text);
        EXPECT_EQ(text, c.after) << "from " << std::string(c.before.begin(), c.before.end());
        EXPECT_EQ(changed, c.before != c.after);
        EXPECT_EQ(CanShrinkTabText(c.before), changed);
    }
}

TEST(TabTextTest, AStepTakesTheLongerLineAndNeverOneWithNothingBeforeItsMarks) {
    struct Case {
        std::u16string_view first, second;
        int line;
    } cases[] = {
        {u"MainRoutine", u"Prog", 0}, {u"Main", u"Routine", 1}, {u"Main", u"Ramp", 1},  // equally long: the second
        {u"Main", u"...*", 0},  // the second has nothing before its marks: the first
        {u"Routine", u"", 0},         {u"...", u"", -1},        {u"", u"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(LineToShorten(c.first, c.second), c.line);
}

}  // namespace
