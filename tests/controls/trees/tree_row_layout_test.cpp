// The tree row's layout without windows: where drawing, clicks and tips place a row's parts.
#include "controls/trees/tree_row_layout.h"

#include <gtest/gtest.h>

namespace {

using qv::trees::LayoutTreeRow;

struct LayoutCase {
    int left, gutter, level;
    bool lines;
    int indent, lineX, stubRight, textLeft, parentLineX;
};

TEST(TreeRowLayout, EachLevelMovesTheRowSixteenPixelsAfterTheGutter) {
    const LayoutCase cases[] = {
        // A root of a plain tree: box at 0, line at 7, text after the lines at 19.
        {0, 0, 0, true, 0, 7, 19, 19, 7},
        // Tree lines off: the text begins over the expand box.
        {0, 0, 0, false, 0, 7, 19, 0, 7},
        // A grandchild behind a check-box gutter in a row rectangle that starts at 5.
        {5, 12, 2, true, 49, 56, 68, 68, 40},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " gutter " << c.gutter << " level " << c.level);
        const auto layout = LayoutTreeRow(c.left, c.gutter, c.level, c.lines);
        EXPECT_EQ(layout.indent, c.indent);
        EXPECT_EQ(layout.boxLeft, c.indent);
        EXPECT_EQ(layout.boxRight, c.indent + 16);
        EXPECT_EQ(layout.lineX, c.lineX);
        EXPECT_EQ(layout.stubRight, c.stubRight);
        EXPECT_EQ(layout.textLeft, c.textLeft);
        EXPECT_EQ(layout.AncestorLineX(c.level > 0 ? c.level - 1 : 0), c.parentLineX);
    }
}

TEST(TreeRowLayout, TheExpandBoxTakesBothOfItsEdges) {
    const auto layout = LayoutTreeRow(0, 12, 1, true);
    EXPECT_FALSE(layout.InExpandBox(27));
    EXPECT_TRUE(layout.InExpandBox(28));
    EXPECT_TRUE(layout.InExpandBox(44));
    EXPECT_FALSE(layout.InExpandBox(45));
    // The drop-down of the tree combo box measures the box from the level alone.
    EXPECT_TRUE(qv::trees::InDropDownExpandBox(1, 16));
    EXPECT_TRUE(qv::trees::InDropDownExpandBox(1, 32));
    EXPECT_FALSE(qv::trees::InDropDownExpandBox(1, 33));
    EXPECT_FALSE(qv::trees::InDropDownExpandBox(1, 15));
}

TEST(TreeRowLayout, TipsAndTheComboBoxMeasureRowsTheirOwnWay) {
    // The tip's text of a child sits 4 pixels right of the drawn text, after its image and gap.
    EXPECT_EQ(qv::trees::TipTextOffset(0, 2, true, true, 16), 32 + 19 + 16 + 4 + 4);
    EXPECT_EQ(qv::trees::TipTextOffset(0, 0, true, false, 16), 19);
    EXPECT_EQ(qv::trees::TipTextOffset(12, 0, false, true, 0), 12 + 4);
    // The tabbed tip counts the gutter twice and 26 pixels of lines.
    EXPECT_EQ(qv::trees::TabbedTipTextLeft(12, 1, true), 16 + 24 + 26 + 4);
    EXPECT_EQ(qv::trees::TabbedTipTextLeft(0, 0, false), 0);
    // The combo box allows a leaf its lines and image beyond the indent, a branch only the indent.
    EXPECT_EQ(qv::trees::ComboRowExtraWidth(2, true), 32 + 39);
    EXPECT_EQ(qv::trees::ComboRowExtraWidth(2, false), 32);
}

}  // namespace
