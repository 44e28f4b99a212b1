// The palette popup's model: the colour table and its texts, the layout with and without the
// default and custom boxes, the key table, the hit test where the cells and boxes are drawn,
// the highlight index kept within the cells, and the placement within the work area.
#include "controls/buttons/color_popup_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "win32/gdi_types.h"
#include "win32/rect_functions.h"
#include "win32/virtual_keys.h"

using namespace qv::buttons;

namespace {

// The caption is narrower than the eight 18-pixel columns (90 against 144), so the grid sets the
// popup's width unless a test passes a wider caption.
constexpr int kMargin = 2;
constexpr SIZE kCaption{90, 13};

// Lays the grid out at the origin, so the rectangles a test reads back and the points it hits
// share one coordinate system.
ColorGrid LaidOut(bool hasDefault, bool hasCustom, SIZE caption = kCaption) {
    ColorGrid grid(kMargin, ColorCellSize(kMargin), hasDefault, hasCustom);
    grid.Layout(POINT{0, 0}, caption);
    return grid;
}

// Compares texts by content instead of by pointer. A null pointer becomes "(null)", because
// building a string from null is undefined and would crash the run where a failed comparison is
// wanted.
std::u16string Text(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

// Builds the expected text from the colour's own channels, so the table's text is checked against
// its colour and not against a second copy of itself. The string is plain ASCII, which lets each
// char widen to one char16_t.
std::u16string RgbText(COLORREF c) {
    const std::string s = "RGB(" + std::to_string(GetRValue(c)) + ", " + std::to_string(GetGValue(c)) + ", " +
                          std::to_string(GetBValue(c)) + ")";
    return std::u16string(s.begin(), s.end());
}

TEST(ColorTable, HoldsTheFortyColoursWithTheirNamesAndTexts) {
    EXPECT_EQ(ColorTableAt(0).colour, RGB(0, 0, 0));
    EXPECT_EQ(ColorTableAt(1).nameId, 2018u);
    EXPECT_EQ(Text(ColorTableAt(1).rgbText), u"RGB(165, 42, 0)");
    EXPECT_EQ(ColorTableAt(39).colour, RGB(255, 255, 255));
    EXPECT_EQ(ColorTableAt(39).nameId, 2056u);
    // The name ids run with the index, from 2017 to 2017 + 39 = 2056, so an entry inserted or
    // moved without its id fails here. Finding each colour at its own index also shows that no
    // colour is in the table twice.
    for (int i = 0; i < kColorCount; ++i) {
        const ColorTableEntry& e = ColorTableAt(i);
        EXPECT_EQ(e.nameId, 2017u + static_cast<UINT>(i));
        EXPECT_EQ(Text(e.rgbText), RgbText(e.colour)) << i;
        EXPECT_EQ(FindTableColor(e.colour), i) << i;
    }
    // The search is exact: one step of blue away from cell 6 gives -1, not the nearest colour.
    EXPECT_EQ(FindTableColor(RGB(75, 0, 130)), 6);
    EXPECT_EQ(FindTableColor(RGB(75, 0, 131)), -1);
}

TEST(ColorGridLayout, BoxesGoAboveAndBelowTheFiveRowsAtTheWiderOfGridAndCaption) {
    // With a margin of 2, 18 - 4 - 2 leaves 12 pixels of colour, so the cell keeps its base size.
    EXPECT_EQ(ColorCellSize(2), 18);
    EXPECT_EQ(ColorCellSize(6), 19);  // 18 - 12 - 2 leaves less than 5 pixels of colour

    // Layout takes the popup's top left corner and returns the whole window: 148 by 94 pixels
    // here, with the corner kept at x 100.
    ColorGrid plain(kMargin, 18, false, false);
    RECT window = plain.Layout(POINT{100, 50}, kCaption);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.right - window.left, 8 * 18 + 4);
    EXPECT_EQ(window.bottom - window.top, 5 * 18 + 4);
    EXPECT_EQ(plain.Rows(), 5);

    ColorGrid both(kMargin, 18, true, true);
    window = both.Layout(POINT{0, 0}, kCaption);
    // This is 13 + 8 + 2 = 23, so the default box runs from 2 to 27.
    const int h = 13 + 4 * kMargin + 2;
    EXPECT_EQ(both.DefaultBox().top, kMargin);
    EXPECT_EQ(both.DefaultBox().bottom, 2 * kMargin + h);
    EXPECT_EQ(both.DefaultBox().right - both.DefaultBox().left, 8 * 18);
    RECT first, last;
    ASSERT_TRUE(both.CellRect(0, first));
    ASSERT_TRUE(both.CellRect(39, last));
    // There must be a gap between the default box and the first row, while the custom box may
    // touch the last row.
    EXPECT_GT(first.top, both.DefaultBox().bottom);
    EXPECT_GE(both.CustomBox().top, last.bottom);
    EXPECT_EQ(window.bottom, both.CustomBox().bottom + 2 * kMargin);

    // A caption wider than the grid widens the popup to it.
    ColorGrid wide(kMargin, 18, false, true);
    window = wide.Layout(POINT{0, 0}, SIZE{300, 13});
    EXPECT_EQ(window.right - window.left, 300 + 2 * kMargin);
    EXPECT_EQ(wide.CustomBox().right - wide.CustomBox().left, 300);
}

TEST(ColorGridLookups, IndexesRowsColumnsAndRectangles) {
    const ColorGrid both = LaidOut(true, true), none = LaidOut(false, false);
    // Cells count row by row, eight to a row: 1 * 8 + 2 = 10.
    EXPECT_EQ(both.IndexFromRowColumn(1, 2), 10);
    // Rows end at 4 and columns at 7. Column 8 does not run on into the next row.
    EXPECT_EQ(both.IndexFromRowColumn(5, 0), kNoCell);
    EXPECT_EQ(both.IndexFromRowColumn(0, 8), kNoCell);
    // A box given as the row decides the result, whatever the column. If the layout lacks that
    // box, the result is kNoCell.
    EXPECT_EQ(both.IndexFromRowColumn(kCustomBox, 3), kCustomBox);
    EXPECT_EQ(both.IndexFromRowColumn(kDefaultBox, kDefaultBox), kDefaultBox);
    EXPECT_EQ(none.IndexFromRowColumn(kCustomBox, kCustomBox), kNoCell);
    int row = 0, column = 0;
    EXPECT_TRUE(both.RowColumnOf(13, row, column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 5);
    // A failed lookup overwrites the outputs too: the row held 1 from the call before.
    EXPECT_FALSE(none.RowColumnOf(kDefaultBox, row, column));
    EXPECT_EQ(row, kNoCell);
    RECT r;
    EXPECT_FALSE(none.CellRect(kCustomBox, r));
    EXPECT_FALSE(both.CellRect(40, r));
    // Cell 9 is row 1, column 1. With no default box the rows start at the margin, so both its
    // left and top are 18 + 2 = 20.
    ASSERT_TRUE(none.CellRect(9, r));
    EXPECT_EQ(r.left, 18 + kMargin);
    EXPECT_EQ(r.top, 18 + kMargin);
    EXPECT_EQ(r.right - r.left, 18);
}

// Every cell and box is hit over its whole drawn rectangle and nowhere else; with a default
// box above the grid this is where the cells are painted, not a margin above them.
TEST(ColorGridHitTest, HitsEachCellAndBoxWhereItIsDrawn) {
    for (bool hasDefault : {false, true}) {
        for (bool hasCustom : {false, true}) {
            const ColorGrid grid = LaidOut(hasDefault, hasCustom);
            // The walk starts at the default box's index so that it is tried along with the cells.
            // CellRect returns false for a box this layout lacks, which skips it.
            for (int i = kDefaultBox; i < kColorCount; ++i) {
                RECT r;
                if (i == kNoCell || !grid.CellRect(i, r)) continue;
                // The right and bottom of a RECT are exclusive, so the last pixel that must hit is
                // one less on each.
                for (POINT p : {POINT{r.left, r.top}, POINT{r.right - 1, r.bottom - 1},
                                POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}})
                    EXPECT_EQ(grid.HitTest(p), i) << i << " at " << p.x << "," << p.y << " default " << hasDefault;
            }
            // These points lie in the corner margin, left of the window, and at x 146, the first
            // pixel past the eighth column.
            EXPECT_EQ(grid.HitTest(POINT{0, 0}), kNoCell);
            EXPECT_EQ(grid.HitTest(POINT{-5, 30}), kNoCell);
            EXPECT_EQ(grid.HitTest(POINT{8 * 18 + kMargin, 30}), kNoCell);
        }
    }
    // The first row's top pixel with a default box: cell 0, not the row above it.
    const ColorGrid withDefault = LaidOut(true, false);
    RECT cell0;
    withDefault.CellRect(0, cell0);
    EXPECT_EQ(withDefault.HitTest(POINT{cell0.left + 3, cell0.top}), 0);
    EXPECT_EQ(withDefault.HitTest(POINT{cell0.left + 3, cell0.bottom - 1}), 0);
    // The bottom edge already belongs to the cell below, so rows meet without a gap or an overlap.
    EXPECT_EQ(withDefault.HitTest(POINT{cell0.left + 3, cell0.bottom}), 8);
}

// One key press: the boxes present, the highlighted index before it, and the index expected after.
struct KeyCase {
    bool hasDefault, hasCustom;
    int from;
    UINT key;
    int to;
};

TEST(ColorGridKeys, TheArrowKeysFollowTheTable) {
    const int D = kDefaultBox, C = kCustomBox, N = kNoCell;
    // Leaving the grid loses the column: Down from 35 goes to a box or to cell 0, not to 3, and Up
    // from 3 without boxes goes to 39, not to 35. Left and Right step by index, so 7 and 8 are
    // neighbours across the row end. A missing box is passed over in the cycle.
    const KeyCase cases[] = {
        // Down
        {true, true, D, VK_DOWN, 0},
        {true, true, C, VK_DOWN, D},
        {false, true, C, VK_DOWN, 0},
        {true, true, 3, VK_DOWN, 11},
        {true, true, 35, VK_DOWN, C},
        {true, false, 35, VK_DOWN, D},
        {false, false, 35, VK_DOWN, 0},
        {false, false, N, VK_DOWN, 0},
        // Up
        {true, true, D, VK_UP, C},
        {true, false, D, VK_UP, 39},
        {true, true, C, VK_UP, 39},
        {true, true, 11, VK_UP, 3},
        {true, true, 3, VK_UP, D},
        {false, true, 3, VK_UP, C},
        {false, false, 3, VK_UP, 39},
        {true, true, N, VK_UP, D},
        // Right
        {true, true, D, VK_RIGHT, 0},
        {true, true, C, VK_RIGHT, D},
        {false, true, C, VK_RIGHT, 0},
        {true, true, 6, VK_RIGHT, 7},
        {true, true, 7, VK_RIGHT, 8},
        {true, true, 39, VK_RIGHT, C},
        {true, false, 39, VK_RIGHT, D},
        {false, false, 39, VK_RIGHT, 0},
        {false, false, N, VK_RIGHT, 0},
        // Left
        {true, true, D, VK_LEFT, C},
        {true, false, D, VK_LEFT, 39},
        {true, true, C, VK_LEFT, 39},
        {true, true, 9, VK_LEFT, 8},
        {true, true, 8, VK_LEFT, 7},
        {true, true, 0, VK_LEFT, D},
        {false, true, 0, VK_LEFT, C},
        {false, false, 0, VK_LEFT, 39},
        {false, false, N, VK_LEFT, 39},
        // Other keys leave the highlight
        {true, true, 12, VK_HOME, 12},
        {true, true, D, VK_TAB, D},
    };
    for (const KeyCase& c : cases) {
        const ColorGrid grid = LaidOut(c.hasDefault, c.hasCustom);
        EXPECT_EQ(grid.Navigate(c.from, c.key), c.to)
            << "from " << c.from << " key " << c.key << " default " << c.hasDefault << " custom " << c.hasCustom;
    }
}

TEST(ColorGridChosenCell, TheHeldColourMarksItsCellOrABox) {
    const ColorGrid both = LaidOut(true, true), none = LaidOut(false, false);
    EXPECT_EQ(both.ChosenCellFor(CLR_DEFAULT, CLR_DEFAULT), kDefaultBox);
    EXPECT_EQ(none.ChosenCellFor(CLR_DEFAULT, CLR_DEFAULT), kNoCell);
    // A colour in the table marks its cell even when both boxes exist. The custom box stands only
    // for colours the table lacks.
    EXPECT_EQ(both.ChosenCellFor(RGB(255, 0, 0), CLR_DEFAULT), 16);
    EXPECT_EQ(both.ChosenCellFor(RGB(1, 2, 3), CLR_DEFAULT), kCustomBox);
    EXPECT_EQ(none.ChosenCellFor(RGB(1, 2, 3), CLR_DEFAULT), kNoCell);
}

TEST(ColorGridHotCell, IndexesPastTheTableAreTheCustomBox) {
    EXPECT_EQ(NormalizeHotCell(39), 39);
    EXPECT_EQ(NormalizeHotCell(40), kCustomBox);
    EXPECT_EQ(NormalizeHotCell(1000), kCustomBox);
    EXPECT_EQ(NormalizeHotCell(kDefaultBox), kDefaultBox);
    // A negative index that is neither box becomes no cell; only indexes past the end turn into
    // the custom box.
    EXPECT_EQ(NormalizeHotCell(-4), kNoCell);
}

TEST(ColorPopupPlacement, StaysInsideTheBoundsAndOpensAboveThePickerAtTheBottom) {
    const RECT bounds{-1280, 0, 0, 994};  // a monitor left of the primary one
    // Each window is 150 by 100 and keeps that size. In the last case the picker's bottom is at
    // 950 and its top at 930, so the popup ends at 930 and starts at 830.
    struct Case {
        RECT window;
        RECT placed;
    } cases[] = {
        {{-600, 100, -450, 200}, {-600, 100, -450, 200}},      // fits
        {{-100, 100, 50, 200}, {-150, 100, 0, 200}},           // past the right edge
        {{-1300, 100, -1150, 200}, {-1280, 100, -1130, 200}},  // past the left edge: to it, not to 0
        {{-600, 950, -450, 1050}, {-600, 830, -450, 930}},     // past the bottom: above the 20-pixel picker
    };
    for (const Case& c : cases) {
        const RECT placed = PlaceColorPopup(c.window, bounds, 20);
        EXPECT_TRUE(EqualRect(&placed, &c.placed)) << placed.left << "," << placed.top;
    }
}

}  // namespace
