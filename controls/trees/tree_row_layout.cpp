/*
 * Turns a row's level, gutter and flags into pixel positions by plain arithmetic without any
 * state, so equal arguments give equal positions.
 */
#include "controls/trees/tree_row_layout.h"

namespace qv::trees {
namespace {

// The tree combo box's allowance for a leaf's lines and image.
constexpr int kComboLeafExtra = 39;
// The tabbed tooltip's allowance for the tree lines.
constexpr int kTabbedTreeLinesWidth = 26;

}  // namespace

// With left 0, gutter 2, level 1 and tree lines, rowLeft is 2, indent 18, lineX 25 and textLeft
// 37, and the expand box runs from 18 to 34.
TreeRowLayout LayoutTreeRow(int left, int gutter, int level, bool treeLines) {
    TreeRowLayout layout{};
    layout.rowLeft = left + gutter;
    layout.indent = layout.rowLeft + kLevelIndent * level;
    layout.lineX = layout.indent + kLineOffset;
    layout.stubRight = layout.indent + kTreeLinesWidth;
    layout.textLeft = treeLines ? layout.indent + kTreeLinesWidth : layout.indent;
    layout.boxLeft = layout.indent;
    layout.boxRight = layout.indent + kExpandBoxWidth;
    return layout;
}

int TipTextOffset(int gutter, int level, bool treeLines, bool hasImage, int imageWidth) {
    int offset = LayoutTreeRow(0, gutter, level, treeLines).textLeft;
    if (hasImage) offset += imageWidth + kImageGap;
    if (level > 0) offset += kChildTextGap;
    return offset;
}

int TabbedTipTextLeft(int gutter, int level, bool treeLines) {
    // The same row gives 16 + 4 + 26 + 4 = 50 here, against 41 from TipTextOffset without an
    // image.
    return kLevelIndent * level + 2 * gutter + (treeLines ? kTabbedTreeLinesWidth : 0) +
           (level > 0 ? kChildTextGap : 0);
}

bool InDropDownExpandBox(int level, int x) {
    const int box = kLevelIndent * level;
    return x >= box && x <= box + kExpandBoxWidth;
}

// A leaf at level 2 gets 32 + 39 = 71.
int ComboRowExtraWidth(int level, bool leaf) { return level * kLevelIndent + (leaf ? kComboLeafExtra : 0); }

}  // namespace qv::trees
