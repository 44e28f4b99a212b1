// The colour popup's model without a window: the table of the 40 named colours, the grid of
// cells with the optional default box above it and custom box below it, the keyboard's moves
// between them, the hit test and where the popup goes on the screen.
#pragma once

#include "win32/base_types.h"
#include "win32/user_types.h"

namespace qv::buttons {

inline constexpr int kColorCount = 40;
inline constexpr int kColorColumns = 8;
// Cell codes beside the colour indexes 0 to 39.
inline constexpr int kNoCell = -1;
inline constexpr int kCustomBox = -2;
inline constexpr int kDefaultBox = -3;

struct ColorTableEntry {
    COLORREF colour;
    UINT nameId;      // the colour's name in the library's string table
    LPCWSTR rgbText;  // "RGB(r, g, b)"
};

// The 40 colours in their order in the grid.
const ColorTableEntry& ColorTableAt(int index);
// The first index with exactly that colour; -1 for none.
int FindTableColor(COLORREF colour);

// 18 pixels, raised so that a cell keeps 5 pixels of colour inside its edges.
int ColorCellSize(int margin);

// The grid in the popup's client area.
class ColorGrid {
public:
    ColorGrid() = default;
    ColorGrid(int margin, int cellSize, bool hasDefault, bool hasCustom);

    // Sizes the popup opened at `origin` (screen), with `caption` the larger width and height
    // of the two captions in the popup's font; the boxes are set as a side effect.
    RECT Layout(POINT origin, SIZE caption);

    int IndexFromRowColumn(int row, int column) const;
    // False when the index is no cell of this grid.
    bool RowColumnOf(int index, int& row, int& column) const;
    // False when the index has no rectangle.
    bool CellRect(int index, RECT& rect) const;
    // The cell or box drawn under a client point; kNoCell outside all of them.
    int HitTest(POINT client) const;
    // The cell an arrow key (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN) moves to from `hot`; `hot`
    // itself for another key.
    int Navigate(int hot, UINT key) const;
    // The cell the popup marks as chosen for the colour it opened with.
    int ChosenCellFor(COLORREF colour, COLORREF defaultColour) const;

    bool HasDefault() const { return m_hasDefault; }
    bool HasCustom() const { return m_hasCustom; }
    int Margin() const { return m_margin; }
    int CellSize() const { return m_cellSize; }
    int Rows() const { return m_rows; }
    const RECT& DefaultBox() const { return m_defaultBox; }
    const RECT& CustomBox() const { return m_customBox; }

private:
    int Last() const { return kColorCount - 1; }
    // Where a move that leaves the grid forward (down, right) or backward (up, left) lands.
    int PastEnd() const;
    int BeforeStart() const;
    int GridTop() const;

    int m_margin = 2;
    int m_cellSize = 18;
    int m_rows = (kColorCount + kColorColumns - 1) / kColorColumns;
    bool m_hasDefault = false;
    bool m_hasCustom = false;
    RECT m_defaultBox{0, 0, 0, 0};
    RECT m_customBox{0, 0, 0, 0};
};

// A highlight index as the popup keeps it: indexes from 40 up are the custom box, anything
// below the default box is no cell.
int NormalizeHotCell(int index);

// Keeps the popup's screen rectangle within the bounds (the work area of the picker's
// monitor): moved left off the right edge, right to the left edge, and above the picker
// (`pickerHeight` higher than its own height) when it would reach below the bottom.
RECT PlaceColorPopup(RECT window, const RECT& bounds, int pickerHeight);

}  // namespace qv::buttons
