// DrawText and TabbedTextOut layout with a fixed measurer: every unit 7 px, lines 13 px
// (external leading 2), average character 7 px.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "win32/detail/text_layout.h"

using namespace win32::detail;

namespace {

// Constant advances let an expected x be worked out by hand: the line's start plus 7 for each unit
// before it.
class FakeMeasurer final : public TextMeasurer {
public:
    // Writes one advance for each UTF-16 unit without a size check, so out must hold at least
    // text.size() elements.
    void Advances(std::u16string_view text, std::span<int> out) const override {
        for (std::size_t i = 0; i < text.size(); ++i) out[i] = 7;
    }
    int Height() const override { return 13; }
    int ExternalLeading() const override { return 2; }
    int AverageCharWidth() const override { return 7; }
};

const FakeMeasurer kMeasurer;

// Takes the rectangle by value, so a caller's RECT stays as it was and a measured size has to be
// read from layout.rect.
DrawTextLayout Layout(std::u16string_view text, RECT rect, UINT format, const DRAWTEXTPARAMS* params = nullptr) {
    return LayoutDrawText(text, rect, format, params, kMeasurer);
}

// The runs as "text@x,y" for compact comparison.
std::vector<std::string> Runs(const DrawTextLayout& layout) {
    std::vector<std::string> out;
    for (const TextRun& run : layout.runs) {
        // Narrows each UTF-16 unit to a char, which keeps the text readable only for ASCII.
        std::string s(run.text.begin(), run.text.end());
        out.push_back(s + "@" + std::to_string(run.x) + "," + std::to_string(run.y));
    }
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(DrawTextLayoutTest, SingleLineAlignments) {
    struct Case {
        UINT format;
        Strings runs;
        // Counted from the rectangle's top to the bottom of the text, so vertical alignment adds
        // its offset: 3 + 13 = 16 when centred, 7 + 13 = 20 at the bottom.
        int height;
    };
    const RECT r{10, 20, 110, 40};  // 100 x 20; "abc" is 21 px
    // Centring gives 10 + (100 - 21) / 2 = 49 with the half pixel dropped, right alignment 110 -
    // 21 = 89. Vertically, (20 - 13) / 2 = 3 moves the line to 23.
    const Case cases[] = {
        {DT_SINGLELINE, {"abc@10,20"}, 13},
        {DT_SINGLELINE | DT_CENTER, {"abc@49,20"}, 13},
        {DT_SINGLELINE | DT_RIGHT, {"abc@89,20"}, 13},
        {DT_SINGLELINE | DT_VCENTER, {"abc@10,23"}, 16},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {"abc@89,27"}, 20},
        {DT_VCENTER, {"abc@10,20"}, 13},  // only with DT_SINGLELINE
        {DT_BOTTOM, {"abc@10,20"}, 13},
    };
    for (const Case& c : cases) {
        const DrawTextLayout layout = Layout(u"abc", r, c.format);
        EXPECT_EQ(Runs(layout), c.runs) << std::hex << c.format;
        EXPECT_EQ(layout.height, c.height) << std::hex << c.format;
        EXPECT_TRUE(layout.clip);
        EXPECT_TRUE(layout.drawGlyphs);
    }
    // Text taller than the rectangle centres above its top.
    EXPECT_EQ(Layout(u"abc", RECT{0, 0, 50, 5}, DT_SINGLELINE | DT_VCENTER).runs[0].y, -4);
    EXPECT_FALSE(Layout(u"abc", r, DT_NOCLIP).clip);
}

TEST(DrawTextLayoutTest, WordBreakPositions) {
    struct Case {
        std::u16string_view text;
        LONG width;
        UINT extra;
        Strings runs;
    };
    // "aaa bbb" takes 49 px: it still fits a width of 49 and breaks at 48. With DT_EDITCONTROL a
    // word too long for the line is cut after 30 / 7 = 4 units. Each line is centred by itself, at
    // (30 - 21) / 2 = 4.
    const Case cases[] = {
        {u"aaa bbb ccc", 50, 0, {"aaa bbb@0,0", "ccc@0,13"}},
        {u"aaa bbb ccc", 49, 0, {"aaa bbb@0,0", "ccc@0,13"}},
        {u"aaa bbb ccc", 48, 0, {"aaa@0,0", "bbb@0,13", "ccc@0,26"}},
        {u"aaa   bbb", 30, 0, {"aaa@0,0", "bbb@0,13"}},  // spaces at a soft break go
        {u"  aaa", 100, 0, {"  aaa@0,0"}},            // leading spaces stay
        {u"aaaaaaaaaa bb", 30, 0, {"aaaaaaaaaa@0,0", "bb@0,13"}},  // a long word stays whole
        {u"aaaaaaaaaa bb", 30, DT_EDITCONTROL, {"aaaa@0,0", "aaaa@0,13", "aa@0,26", "bb@0,39"}},
        {u"aaa bbb", 30, DT_CENTER, {"aaa@4,0", "bbb@4,13"}},
        {u"ab cd\r\nef", 100, 0, {"ab cd@0,0", "ef@0,13"}},
        {u"ab", 0, 0, {"ab@0,0"}},
        {u"a b", 0, DT_EDITCONTROL, {"a@0,0", "b@0,13"}},
    };
    for (const Case& c : cases) {
        const DrawTextLayout layout = Layout(c.text, RECT{0, 0, c.width, 200}, DT_WORDBREAK | c.extra);
        EXPECT_EQ(Runs(layout), c.runs) << std::string(c.text.begin(), c.text.end()) << " / " << c.width;
        // Each line in these cases gives exactly one run, so the number of runs is also the number
        // of lines.
        EXPECT_EQ(layout.height, static_cast<int>(c.runs.size()) * 13);
    }
    // With DT_SINGLELINE nothing wraps.
    EXPECT_EQ(Runs(Layout(u"aaa bbb", RECT{0, 0, 30, 100}, DT_WORDBREAK | DT_SINGLELINE)), Strings{"aaa bbb@0,0"});
}

TEST(DrawTextLayoutTest, CalcRectSizes) {
    struct Case {
        std::u16string_view text;
        RECT in;
        UINT format;
        RECT out;
        int height;
    };
    // Left and top stay; right becomes left plus the widest line, bottom becomes top plus the
    // height. The wrapped text gives 10 + 49 = 59 and 10 + 26 = 36. External leading counts for
    // the last line too, 2 * 15 = 30. Ellipses are applied before measuring: four letters and
    // three dots make 49.
    const Case cases[] = {
        {u"abc", {10, 10, 200, 200}, DT_SINGLELINE, {10, 10, 31, 23}, 13},
        {u"abc", {10, 10, 12, 12}, DT_SINGLELINE, {10, 10, 31, 23}, 13},  // widened
        {u"abc", {10, 10, 200, 200}, DT_SINGLELINE | DT_VCENTER | DT_CENTER, {10, 10, 31, 23}, 13},
        {u"aaa bbb ccc", {10, 10, 60, 20}, DT_WORDBREAK, {10, 10, 59, 36}, 26},
        {u"aaaaaaaaaa bb", {0, 0, 30, 0}, DT_WORDBREAK, {0, 0, 70, 26}, 26},  // long word widens
        {u"ab\r\nabcd", {0, 0, 5, 5}, 0, {0, 0, 28, 26}, 26},
        {u"ab\r\nabcd", {0, 0, 5, 5}, DT_EXTERNALLEADING, {0, 0, 28, 30}, 30},
        {u"", {3, 4, 50, 50}, 0, {3, 4, 3, 17}, 13},
        {u"abcdefghij", {0, 0, 50, 50}, DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 49, 13}, 13},
    };
    for (const Case& c : cases) {
        const DrawTextLayout layout = Layout(c.text, c.in, c.format | DT_CALCRECT);
        EXPECT_EQ(layout.rect.left, c.out.left);
        EXPECT_EQ(layout.rect.top, c.out.top);
        EXPECT_EQ(layout.rect.right, c.out.right) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(layout.rect.bottom, c.out.bottom) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(layout.height, c.height);
        EXPECT_FALSE(layout.drawGlyphs);
    }
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 0, 5, 6, 0};
    const DrawTextLayout margins = Layout(u"abc", RECT{0, 0, 100, 100}, DT_SINGLELINE | DT_CALCRECT, &params);
    // Both margins count in the measured width, and the text starts after the left one.
    EXPECT_EQ(margins.rect.right, 5 + 21 + 6);
    EXPECT_EQ(margins.runs[0].x, 5);
}

TEST(DrawTextLayoutTest, Ellipses) {
    struct Case {
        std::u16string_view text;
        LONG width;
        UINT format;
        Strings runs;
        std::string modified;  // empty: the caller's text is left alone
    };
    // A width of 50 holds seven units, so three dots leave four letters. At 63 px there is room
    // for nine units of the path; the dots and the last component need eight, which leaves one for
    // the start. Dots and last component are kept even when wider than the rectangle, as at widths
    // 10 and 30. In "&File name" the prefix takes no width but stays in the modified text.
    const Case cases[] = {
        {u"abcdefghij", 50, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, {"abcd...@0,0"}, "abcd..."},
        {u"abcdefghij", 50, DT_SINGLELINE | DT_END_ELLIPSIS, {"abcd...@0,0"}, ""},
        {u"abcdefg", 49, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, {"abcdefg@0,0"}, ""},  // fits
        {u"abcdefghij", 10, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, {"...@0,0"}, "..."},
        {u"c:\\dir\\file", 63, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, {"c...\\file@0,0"}, "c...\\file"},
        {u"c:\\dir\\file", 100, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, {"c:\\dir\\file@0,0"}, ""},
        {u"c:\\dir\\file", 30, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, {"...\\file@0,0"}, "...\\file"},
        {u"abcdefghij", 50, DT_SINGLELINE | DT_PATH_ELLIPSIS, {"abcd...@0,0"}, ""},  // no backslash
        {u"aaaaaaaaaa bb", 30, DT_WORDBREAK | DT_WORD_ELLIPSIS, {"a...@0,0", "bb@0,13"}, ""},
        {u"&File name", 50, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, {"File...@0,0"}, "&File..."},
        // Only the line holding the text's end gets dots with DT_END_ELLIPSIS.
        {u"abcdefghij\nabcdefghij", 50, DT_END_ELLIPSIS | DT_MODIFYSTRING, {"abcdefghij@0,0", "abcd...@0,13"},
         "abcdefghij\nabcd..."},
        {u"abcdefghij\nabcdefghij", 50, DT_WORD_ELLIPSIS, {"abcd...@0,0", "abcd...@0,13"}, ""},
    };
    for (const Case& c : cases) {
        const DrawTextLayout layout = Layout(c.text, RECT{0, 0, c.width, 100}, c.format);
        EXPECT_EQ(Runs(layout), c.runs) << std::string(c.text.begin(), c.text.end()) << " / " << c.width;
        // Needs both DT_MODIFYSTRING and a line that was really shortened; either one alone leaves
        // the caller's text as it is.
        EXPECT_EQ(layout.textModified, !c.modified.empty()) << std::string(c.text.begin(), c.text.end());
        if (layout.textModified) {
            EXPECT_EQ(std::string(layout.modifiedText.begin(), layout.modifiedText.end()), c.modified);
        }
    }
}

TEST(DrawTextLayoutTest, ModifiedTextIsWrittenWithinTheBuffer) {
    std::array<WCHAR, 6> small{u'x', u'x', u'x', u'x', u'x', u'#'};
    // Seven units do not fit in five, so the text is cut to the span and gets no terminator.
    EXPECT_EQ(WriteBackModifiedText(std::span(small).first(5), u"abcd..."), 5u);
    EXPECT_EQ(std::u16string(small.data(), 6), u"abcd.#");  // the unit past the span is untouched
    std::array<WCHAR, 11> big{};
    // The filling makes the terminator visible: the string read back below ends after seven units
    // only if a zero was written there. The returned count leaves that zero out.
    big.fill(u'x');
    EXPECT_EQ(WriteBackModifiedText(big, u"abcd..."), 7u);
    EXPECT_EQ(std::u16string(big.data()), u"abcd...");
    EXPECT_EQ(WriteBackModifiedText({}, u"abc"), 0u);
}

TEST(DrawTextLayoutTest, Prefixes) {
    struct Case {
        std::u16string_view text;
        UINT format;
        Strings runs;
        std::vector<int> underlineX;
    };
    // An ampersand is dropped and marks the character after it; a doubled one shows one ampersand
    // without an underline. In "A&&&B" the first two give the ampersand and the third marks B at 2
    // * 7 = 14. Underlines follow the alignment: centred "abc" starts at 39, so c is at 53.
    const Case cases[] = {
        {u"&File", 0, {"File@0,0"}, {0}},
        {u"Fi&le", 0, {"File@0,0"}, {14}},
        {u"A&&B", 0, {"A&B@0,0"}, {}},
        {u"A&&&B", 0, {"A&B@0,0"}, {14}},
        {u"ab&", 0, {"ab@0,0"}, {}},
        {u"&File", DT_HIDEPREFIX, {"File@0,0"}, {}},
        {u"&File", DT_NOPREFIX, {"&File@0,0"}, {}},
        {u"ab&c", DT_CENTER, {"abc@39,0"}, {53}},
        {u"&a&b", 0, {"ab@0,0"}, {0, 7}},
    };
    for (const Case& c : cases) {
        const DrawTextLayout layout = Layout(c.text, RECT{0, 0, 100, 20}, DT_SINGLELINE | c.format);
        EXPECT_EQ(Runs(layout), c.runs) << std::string(c.text.begin(), c.text.end());
        std::vector<int> xs;
        for (const PrefixUnderline& u : layout.underlines) {
            xs.push_back(u.x);
            EXPECT_EQ(u.width, 7);
            EXPECT_EQ(u.y, 0);
        }
        EXPECT_EQ(xs, c.underlineX) << std::string(c.text.begin(), c.text.end());
    }
    // The reverse of DT_HIDEPREFIX: the underline is laid out, but the glyphs are not to be drawn.
    const DrawTextLayout only = Layout(u"&File", RECT{0, 0, 100, 20}, DT_PREFIXONLY);
    EXPECT_FALSE(only.drawGlyphs);
    ASSERT_EQ(only.underlines.size(), 1u);
    EXPECT_EQ(only.underlines[0].x, 0);
}

TEST(DrawTextLayoutTest, Tabs) {
    // An expanded tab ends the current run and moves on to the next multiple of the tab length;
    // the tab itself appears in no run.
    const RECT r{0, 0, 300, 20};
    // Default: 8 average characters (56 px).
    EXPECT_EQ(Runs(Layout(u"a\tb", r, DT_EXPANDTABS)), (Strings{"a@0,0", "b@56,0"}));
    EXPECT_EQ(Runs(Layout(u"\t\tb", r, DT_EXPANDTABS)), (Strings{"b@112,0"}));
    // Unexpanded, a tab is just a character.
    EXPECT_EQ(Runs(Layout(u"a\tb", r, 0)), (Strings{"a\tb@0,0"}));
    // DT_TABSTOP takes the length from bits 8-15, which then are no flags (0x04 there
    // would otherwise be DT_CALCRECT).
    const DrawTextLayout stop = Layout(u"a\tb", r, DT_EXPANDTABS | DT_TABSTOP | (4u << 8));
    EXPECT_EQ(Runs(stop), (Strings{"a@0,0", "b@28,0"}));
    EXPECT_TRUE(stop.drawGlyphs);
    // The right edge is still the caller's; measuring would have shrunk it to the text.
    EXPECT_EQ(stop.rect.right, 300);
    // DrawTextExW: the tab length and margins from DRAWTEXTPARAMS.
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 2, 5, 0, 0};
    // Two characters make a 14 px tab. Stops count from the left margin: abc ends at 21, the next
    // stop is 28, and the margin puts b at 33.
    EXPECT_EQ(Runs(Layout(u"abc\tb", r, DT_EXPANDTABS | DT_TABSTOP, &params)), (Strings{"abc@5,0", "b@33,0"}));
    // Word breaking counts the tab's width.
    EXPECT_EQ(Runs(Layout(u"a\tb c", RECT{0, 0, 70, 100}, DT_EXPANDTABS | DT_WORDBREAK)),
              (Strings{"a@0,0", "b@56,0", "c@0,13"}));
}

TEST(DrawTextLayoutTest, LineBreaks) {
    struct Case {
        std::u16string_view text;
        UINT format;
        Strings runs;
        int height;
    };
    // CR LF is one break, a lone CR or LF one each. An empty line has no run but still takes its
    // height, so b lands at 26 after two breaks. Even empty text is one line high.
    const Case cases[] = {
        {u"a\r\nb\nc\rd", 0, {"a@0,0", "b@0,13", "c@0,26", "d@0,39"}, 52},
        {u"a\r\n", 0, {"a@0,0"}, 13},  // a break at the end starts no line
        {u"\r\n", 0, {}, 13},
        {u"a\n\nb", 0, {"a@0,0", "b@0,26"}, 39},
        {u"a\n\rb", 0, {"a@0,0", "b@0,26"}, 39},  // LF CR is two breaks
        {u"a\nb", DT_EXTERNALLEADING, {"a@0,0", "b@0,15"}, 30},
        {u"a\r\nb", DT_SINGLELINE, {"a\r\nb@0,0"}, 13},  // shown as the font's glyphs
        {u"", 0, {}, 13},
    };
    for (const Case& c : cases) {
        const DrawTextLayout layout = Layout(c.text, RECT{0, 0, 100, 100}, c.format);
        EXPECT_EQ(Runs(layout), c.runs) << c.text.size();
        EXPECT_EQ(layout.height, c.height) << c.text.size();
        EXPECT_EQ(layout.lengthDrawn, c.text.size());
    }
}

TEST(DrawTextLayoutTest, EditControlLeavesOutAPartialLastLine) {
    // At 40 px a line holds five units, which gives "aa bb", "cc dd" and "ee ff".
    const std::u16string text = u"aa bb cc dd ee ff";
    const RECT r{0, 0, 40, 30};  // two whole lines of 13
    const DrawTextLayout plain = Layout(text, r, DT_WORDBREAK);
    // The third line starts at 26, above the bottom edge at 30, so it is laid out although it ends
    // at 39.
    EXPECT_EQ(plain.runs.size(), 3u);
    EXPECT_EQ(plain.lengthDrawn, text.size());

    const DrawTextLayout edit = Layout(text, r, DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_EQ(Runs(edit), (Strings{"aa bb@0,0", "cc dd@0,13"}));
    EXPECT_EQ(edit.height, 26);
    EXPECT_EQ(edit.lengthDrawn, 12u);  // where "ee" starts

    const DrawTextLayout dots =
        Layout(text, r, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    // "cc dd" would fit, but undrawn text follows it, so it is shortened to make room for the
    // dots. The modified text ends there as well.
    EXPECT_EQ(Runs(dots), (Strings{"aa bb@0,0", "cc...@0,13"}));
    EXPECT_TRUE(dots.textModified);
    EXPECT_EQ(dots.modifiedText, u"aa bb cc...");

    // The first line shows even when it does not fit; DT_CALCRECT measures everything.
    EXPECT_EQ(Layout(text, RECT{0, 0, 40, 5}, DT_WORDBREAK | DT_EDITCONTROL).runs.size(), 1u);
    EXPECT_EQ(Layout(text, r, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT).rect.bottom, 39);
    // Without DT_EDITCONTROL, the first line below the rectangle ends what was drawn.
    EXPECT_EQ(Layout(u"a\nb\nc", RECT{0, 0, 40, 26}, 0).lengthDrawn, 4u);
    // Just above, c starts at 26, exactly on the bottom edge, and counts as outside, so four units
    // are drawn. DT_NOCLIP ignores the edge.
    EXPECT_EQ(Layout(u"a\nb\nc", RECT{0, 0, 40, 26}, DT_NOCLIP).lengthDrawn, 5u);
}

TEST(TabbedTextLayoutTest, TabStops) {
    struct Case {
        std::u16string_view text;
        // Positions in pixels, unlike the character count of DT_TABSTOP; an empty list means 8
        // average characters.
        std::vector<INT> stops;
        int x;
        int origin;
        Strings runs;
        LONG width;
    };
    // A single stop repeats at its multiples. Several are used in order, and past the last one its
    // multiples go on: after 10 and 30 comes 60. With x at 5 and the origin at 0, b stays on 20
    // and the width is 27 - 5 = 22; with the origin also at 5, b moves to 25.
    const Case cases[] = {
        {u"a\tb", {}, 0, 0, {"a@0,0", "b@56,0"}, 63},
        {u"a\tb", {20}, 0, 0, {"a@0,0", "b@20,0"}, 27},
        {u"a\tb\tc", {20}, 0, 0, {"a@0,0", "b@20,0", "c@40,0"}, 47},
        {u"a\tb\tc\td", {10, 30}, 0, 0, {"a@0,0", "b@10,0", "c@30,0", "d@60,0"}, 67},
        {u"a\tb", {20}, 5, 0, {"a@5,0", "b@20,0"}, 22},
        {u"a\tb", {20}, 5, 5, {"a@5,0", "b@25,0"}, 27},
        {u"a\tb", {-20}, 0, 0, {"a@0,0", "b@20,0"}, 27},
        {u"abc", {}, 0, 0, {"abc@0,0"}, 21},
        {u"", {}, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        const TabbedTextLayout layout = LayoutTabbedText(c.text, c.x, 0, c.stops, c.origin, kMeasurer);
        Strings runs;
        for (const TextRun& run : layout.runs) {
            runs.push_back(std::string(run.text.begin(), run.text.end()) + "@" + std::to_string(run.x) + "," +
                           std::to_string(run.y));
        }
        EXPECT_EQ(runs, c.runs) << c.text.size() << " stops " << c.stops.size();
        EXPECT_EQ(layout.extent.cx, c.width);
        EXPECT_EQ(layout.extent.cy, 13);
    }
    const std::array<INT, 1> stop{20};
    // There is no start or origin to pass: ab ends at 14, the tab goes to 20, and c ends at 27.
    const SIZE extent = TabbedTextExtent(u"ab\tc", stop, kMeasurer);
    EXPECT_EQ(extent.cx, 27);
    EXPECT_EQ(extent.cy, 13);
}
