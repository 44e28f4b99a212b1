/*
 * Holds the colour table and the geometry of the popup, with no window or drawing of its own.
 * Layout must run first: it sets the row count and the box rectangles that the lookups use.
 * IndexFromRowColumn and RowColumnOf translate between indexes and positions, CellRect turns an
 * index into a client rectangle, and HitTest goes the other way with the same numbers. Navigate
 * treats the default box, the cells and the custom box as one ring, skipping boxes the grid lacks.
 */
#include "controls/buttons/color_popup_grid.h"

#include <algorithm>
#include <array>

#include "resource.h"
#include "win32/rect_functions.h"
#include "win32/virtual_keys.h"

namespace qv::buttons {
namespace {

// The position here is the cell index, eight to a row, so red at 16 starts the third row.
// Reordering moves cells and their tips together. Too few entries would still compile, the rest
// being filled with zeros.
constexpr std::array<ColorTableEntry, kColorCount> kTable = {{
    {RGB(0, 0, 0), IDS_COLOR_BLACK, u"RGB(0, 0, 0)"},
    {RGB(165, 42, 0), IDS_COLOR_BROWN, u"RGB(165, 42, 0)"},
    {RGB(0, 64, 64), IDS_COLOR_DARK_OLIVE_GREEN, u"RGB(0, 64, 64)"},
    {RGB(0, 85, 0), IDS_COLOR_DARK_GREEN, u"RGB(0, 85, 0)"},
    {RGB(0, 0, 94), IDS_COLOR_DARK_TEAL, u"RGB(0, 0, 94)"},
    {RGB(0, 0, 139), IDS_COLOR_DARK_BLUE, u"RGB(0, 0, 139)"},
    {RGB(75, 0, 130), IDS_COLOR_INDIGO, u"RGB(75, 0, 130)"},
    {RGB(40, 40, 40), IDS_COLOR_DARK_GREY, u"RGB(40, 40, 40)"},
    {RGB(139, 0, 0), IDS_COLOR_DARK_RED, u"RGB(139, 0, 0)"},
    {RGB(255, 104, 32), IDS_COLOR_ORANGE, u"RGB(255, 104, 32)"},
    {RGB(139, 139, 0), IDS_COLOR_DARK_YELLOW, u"RGB(139, 139, 0)"},
    {RGB(0, 147, 0), IDS_COLOR_GREEN, u"RGB(0, 147, 0)"},
    {RGB(56, 142, 142), IDS_COLOR_TEAL, u"RGB(56, 142, 142)"},
    {RGB(0, 0, 255), IDS_COLOR_BLUE, u"RGB(0, 0, 255)"},
    {RGB(123, 123, 192), IDS_COLOR_BLUE_GREY, u"RGB(123, 123, 192)"},
    {RGB(102, 102, 102), IDS_COLOR_GREY_40, u"RGB(102, 102, 102)"},
    {RGB(255, 0, 0), IDS_COLOR_RED, u"RGB(255, 0, 0)"},
    {RGB(255, 173, 91), IDS_COLOR_LIGHT_ORANGE, u"RGB(255, 173, 91)"},
    {RGB(50, 205, 50), IDS_COLOR_LIME, u"RGB(50, 205, 50)"},
    {RGB(60, 179, 113), IDS_COLOR_SEA_GREEN, u"RGB(60, 179, 113)"},
    {RGB(127, 255, 212), IDS_COLOR_AQUA, u"RGB(127, 255, 212)"},
    {RGB(125, 158, 192), IDS_COLOR_LIGHT_BLUE, u"RGB(125, 158, 192)"},
    {RGB(128, 0, 128), IDS_COLOR_VIOLET, u"RGB(128, 0, 128)"},
    {RGB(127, 127, 127), IDS_COLOR_GREY_50, u"RGB(127, 127, 127)"},
    {RGB(255, 192, 203), IDS_COLOR_PINK, u"RGB(255, 192, 203)"},
    {RGB(255, 215, 0), IDS_COLOR_GOLD, u"RGB(255, 215, 0)"},
    {RGB(255, 255, 0), IDS_COLOR_YELLOW, u"RGB(255, 255, 0)"},
    {RGB(0, 255, 0), IDS_COLOR_BRIGHT_GREEN, u"RGB(0, 255, 0)"},
    {RGB(64, 224, 208), IDS_COLOR_TURQUOISE, u"RGB(64, 224, 208)"},
    {RGB(192, 255, 255), IDS_COLOR_SKY_BLUE, u"RGB(192, 255, 255)"},
    {RGB(72, 0, 72), IDS_COLOR_PLUM, u"RGB(72, 0, 72)"},
    {RGB(192, 192, 192), IDS_COLOR_LIGHT_GREY, u"RGB(192, 192, 192)"},
    {RGB(255, 228, 225), IDS_COLOR_ROSE, u"RGB(255, 228, 225)"},
    {RGB(210, 180, 140), IDS_COLOR_TAN, u"RGB(210, 180, 140)"},
    {RGB(255, 255, 224), IDS_COLOR_LIGHT_YELLOW, u"RGB(255, 255, 224)"},
    {RGB(152, 251, 152), IDS_COLOR_PALE_GREEN, u"RGB(152, 251, 152)"},
    {RGB(175, 238, 238), IDS_COLOR_PALE_TURQUOISE, u"RGB(175, 238, 238)"},
    {RGB(104, 131, 139), IDS_COLOR_PALE_BLUE, u"RGB(104, 131, 139)"},
    {RGB(230, 230, 250), IDS_COLOR_LAVENDER, u"RGB(230, 230, 250)"},
    {RGB(255, 255, 255), IDS_COLOR_WHITE, u"RGB(255, 255, 255)"},
}};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

const ColorTableEntry& ColorTableAt(int index) {
    // An index out of range gives the nearest end: -3 gives black, 50 gives white.
    return kTable[static_cast<std::size_t>(std::clamp(index, 0, kColorCount - 1))];
}

// The whole value is compared, high byte included, so CLR_DEFAULT does not match black.
int FindTableColor(COLORREF colour) {
    for (int i = 0; i < kColorCount; ++i)
        if (kTable[static_cast<std::size_t>(i)].colour == colour) return i;
    return -1;
}

// Keeps at least 5 pixels for the swatch inside the margins and a one-pixel ring. A margin of 2
// leaves 12, so 18 stands; a margin of 6 would leave 4, so the cell grows to 19.
int ColorCellSize(int margin) {
    int size = 18;
    if (size - 2 * margin - 2 < 5) size = 2 * margin + 7;
    return size;
}

ColorGrid::ColorGrid(int margin, int cellSize, bool hasDefault, bool hasCustom)
    : m_margin(margin), m_cellSize(cellSize), m_hasDefault(hasDefault), m_hasCustom(hasCustom) {}

// Example with margin 2, cell 18, caption 80 by 13 and both boxes: the bare grid is 148 by 94. The
// default box becomes (2, 2, 146, 27) and raises the height to 123; the custom box becomes (2,
// 123, 146, 148) and raises it to 152.
RECT ColorGrid::Layout(POINT origin, SIZE caption) {
    const int m = m_margin, b = m_cellSize;
    int w = 0, h = 0;
    if (m_hasDefault || m_hasCustom) {
        w = caption.cx + 2 * m;
        h = caption.cy + 4 * m + 2;
    }
    m_rows = (kColorCount + kColorColumns - 1) / kColorColumns;
    RECT window{origin.x, origin.y, origin.x + kColorColumns * b + 2 * m, origin.y + m_rows * b + 2 * m};
    // Widens the window for a long caption, then turns w into the width between the margins. A
    // second call changes nothing, so both boxes get the same width.
    auto widen = [&] {
        if (w > Width(window)) window.right = window.left + w;
        w = Width(window) - 2 * m;
    };
    if (m_hasDefault) {
        widen();
        m_defaultBox = RECT{m, m, m + w, 2 * m + h};
        window.bottom += Height(m_defaultBox) + 2 * m;
    }
    if (m_hasCustom) {
        widen();
        // The height so far already includes the default box, so this block has to come second.
        const int top = Height(window);
        m_customBox = RECT{m, top, m + w, top + m + h};
        window.bottom += Height(m_customBox) + 2 * m;
    }
    return window;
}

int ColorGrid::IndexFromRowColumn(int row, int column) const {
    if ((row == kCustomBox || column == kCustomBox) && m_hasCustom) return kCustomBox;
    if ((row == kDefaultBox || column == kDefaultBox) && m_hasDefault) return kDefaultBox;
    if (row < 0 || column < 0 || row >= m_rows || column >= kColorColumns) return kNoCell;
    const int index = row * kColorColumns + column;
    // Matters only if the last row is partly filled; 40 colours fill five rows exactly.
    return index < kColorCount ? index : kNoCell;
}

bool ColorGrid::RowColumnOf(int index, int& row, int& column) const {
    if ((index == kCustomBox && m_hasCustom) || (index == kDefaultBox && m_hasDefault)) {
        // A box reports its own id as both row and column, which IndexFromRowColumn turns back
        // into the box.
        row = column = index;
        return true;
    }
    if (index >= 0 && index < kColorCount) {
        row = index / kColorColumns;
        column = index % kColorColumns;
        return true;
    }
    row = column = kNoCell;
    return false;
}

// In the example at Layout this is 2 + 25 + 2 = 29 with a default box, and 2 without one.
int ColorGrid::GridTop() const { return m_margin + (m_hasDefault ? Height(m_defaultBox) + m_margin : 0); }

bool ColorGrid::CellRect(int index, RECT& rect) const {
    if (index == kCustomBox && m_hasCustom) {
        rect = m_customBox;
        return true;
    }
    if (index == kDefaultBox && m_hasDefault) {
        rect = m_defaultBox;
        return true;
    }
    if (index < 0 || index >= kColorCount) return false;
    // Index 17 is row 2, column 1: with margin 2, cell 18 and a grid top of 29 it lies at (20, 65,
    // 38, 83).
    const int left = (index % kColorColumns) * m_cellSize + m_margin;
    const int top = (index / kColorColumns) * m_cellSize + GridTop();
    rect = RECT{left, top, left + m_cellSize, top + m_cellSize};
    return true;
}

// The boxes and cells are hit where CellRect puts them (and so where they are painted).
int ColorGrid::HitTest(POINT p) const {
    if (m_hasCustom && PtInRect(&m_customBox, p)) return kCustomBox;
    if (m_hasDefault && PtInRect(&m_defaultBox, p)) return kDefaultBox;
    const int x = p.x - m_margin, y = p.y - GridTop();
    // Division rounds towards zero, so without this test a point just left of or above the grid
    // would fall into the first column or row.
    if (x < 0 || y < 0) return kNoCell;
    const int index = IndexFromRowColumn(y / m_cellSize, x / m_cellSize);
    RECT cell;
    return index >= 0 && CellRect(index, cell) && PtInRect(&cell, p) ? index : kNoCell;
}

// The stop after the last cell; with no boxes the ring closes on the first cell. BeforeStart is
// its counterpart for moving backwards.
int ColorGrid::PastEnd() const { return m_hasCustom ? kCustomBox : m_hasDefault ? kDefaultBox : 0; }
int ColorGrid::BeforeStart() const { return m_hasDefault ? kDefaultBox : m_hasCustom ? kCustomBox : Last(); }

// With nothing hot, or with the id of a box the grid lacks, Down and Right go to PastEnd, Up and
// Left to BeforeStart.
int ColorGrid::Navigate(int hot, UINT key) const {
    const bool onDefault = hot == kDefaultBox && m_hasDefault;
    const bool onCustom = hot == kCustomBox && m_hasCustom;
    const bool onCell = hot >= 0 && hot < kColorCount;
    const int row = onCell ? hot / kColorColumns : kNoCell;
    const int column = onCell ? hot % kColorColumns : kNoCell;
    auto orPastEnd = [&](int index) { return index >= 0 ? index : PastEnd(); };
    switch (key) {
    case VK_DOWN:
        if (onDefault) return 0;
        if (onCustom) return m_hasDefault ? kDefaultBox : 0;
        // From the bottom row, row + 1 is out of range and gives kNoCell, which becomes PastEnd:
        // Down from 39 reaches the custom box if there is one.
        return orPastEnd(onCell ? IndexFromRowColumn(row + 1, column) : kNoCell);
    case VK_UP:
        if (onDefault) return m_hasCustom ? kCustomBox : Last();
        if (onCustom) return Last();
        if (onCell && row >= 1) return IndexFromRowColumn(row - 1, column);
        return BeforeStart();
    case VK_RIGHT:
        if (onDefault) return 0;
        if (onCustom) return m_hasDefault ? kDefaultBox : 0;
        if (!onCell) return PastEnd();
        // Right runs on into the next row, 7 to 8, and Left runs back from 8 to 7.
        return orPastEnd(column < kColorColumns - 1 ? IndexFromRowColumn(row, column + 1)
                                                    : IndexFromRowColumn(row + 1, 0));
    case VK_LEFT:
        if (onDefault) return m_hasCustom ? kCustomBox : Last();
        if (onCustom) return Last();
        if (onCell && column >= 1) return IndexFromRowColumn(row, column - 1);
        if (onCell && row >= 1) return IndexFromRowColumn(row - 1, kColorColumns - 1);
        return BeforeStart();
    default: return hot;
    }
}

int ColorGrid::ChosenCellFor(COLORREF colour, COLORREF defaultColour) const {
    // The default box comes first: if the default is black, black selects the box and not cell 0.
    // Colours outside the table fall to the custom box.
    if (m_hasDefault && colour == defaultColour) return kDefaultBox;
    const int index = FindTableColor(colour);
    if (index >= 0) return index;
    return m_hasCustom ? kCustomBox : kNoCell;
}

int NormalizeHotCell(int index) {
    if (index >= kColorCount) return kCustomBox;
    return index < kDefaultBox ? kNoCell : index;
}

RECT PlaceColorPopup(RECT window, const RECT& bounds, int pickerHeight) {
    // The left edge is fixed last, so a popup wider than the bounds keeps its left side visible.
    if (window.right > bounds.right) OffsetRect(&window, bounds.right - window.right, 0);
    if (window.left < bounds.left) OffsetRect(&window, bounds.left - window.left, 0);
    // Flips the popup above the picker, taking its top to be the picker's bottom: top 700, height
    // 152, picker height 24 and a limit of 800 give a new top of 524 and a bottom of 676, the
    // picker's top.
    if (window.bottom > bounds.bottom) OffsetRect(&window, 0, -(Height(window) + pickerHeight));
    return window;
}

}  // namespace qv::buttons
