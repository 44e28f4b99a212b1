// The horizontal layout of a tree row: where a node's level begins, its expand box, its tree
// lines and its text. Drawing, clicks, tips, the check-box trees and the tree combo box all
// place a row through these functions; the few places that measure a row in their own way
// have their own named functions below, so that the difference is visible where it is used.
#pragma once

namespace qv::trees {

// Each level of the tree moves a row this far right.
constexpr int kLevelIndent = 16;
// The expand box's image width, and the width of its click range.
constexpr int kExpandBoxWidth = 16;
// The vertical line of a level runs this far into the level.
constexpr int kLineOffset = 7;
// From a level's start to where the node's text begins when tree lines are drawn; the
// horizontal line to the text ends there.
constexpr int kTreeLinesWidth = 19;
// The gap after a column's image.
constexpr int kImageGap = 4;
// The tooltip's text of a child row starts this much further right than its row's text.
constexpr int kChildTextGap = 4;

struct TreeRowLayout {
    int indent;     // where the node's level begins: the expand box's left edge
    int lineX;      // the node's own vertical line
    int stubRight;  // the horizontal line runs from lineX to here, at the row's middle
    int textLeft;   // where the first column begins
    int boxLeft;    // the expand box's click range, both edges included
    int boxRight;
    int rowLeft;    // the row's left edge plus the gutter: where level 0 begins

    // The vertical line of the ancestor at `level` (below the node's own level).
    int AncestorLineX(int level) const { return rowLeft + kLevelIndent * level + kLineOffset; }
    bool InExpandBox(int x) const { return x >= boxLeft && x <= boxRight; }
};

// The layout of a row at `level` whose rectangle begins at `left`, after a gutter of
// `gutter` pixels; `treeLines` when the tree lines of the row are drawn (the control's flag
// and the node's).
TreeRowLayout LayoutTreeRow(int left, int gutter, int level, bool treeLines);

// Where the tooltip sees a column's text begin, from the row's left edge: the row's text
// start, the image with its gap when the column has one, and the child gap for a level above 0.
int TipTextOffset(int gutter, int level, bool treeLines, bool hasImage, int imageWidth);

// The tooltip's left edge of the first column of a tabbed text: it counts the gutter twice and
// a wider tree-lines allowance than the drawing.
int TabbedTipTextLeft(int gutter, int level, bool treeLines);

// The drop-down of the tree combo box takes a branch row's expand box from its level alone,
// without a gutter: x from level x 16 to that value + 16, both included.
bool InDropDownExpandBox(int level, int x);

// The width the tree combo box allows a row beyond its text: the level's indent, and for a
// row without children the room of its lines and image.
int ComboRowExtraWidth(int level, bool leaf);

}  // namespace qv::trees
