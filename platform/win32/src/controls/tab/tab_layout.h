// The classic tab row's geometry, as plain arithmetic: where each tab sits for the widths of
// its caption, how much larger the selected one draws, and the page's display area.
#pragma once

#include <vector>

#include "win32/base_types.h"

namespace win32::detail::tab_control {

inline constexpr int kPadX = 6;          // caption to tab edge, each side
inline constexpr int kPadY = 3;          // caption to tab edge, above and below
inline constexpr int kRowTop = 2;        // unselected tabs start this far down, the selected at 0
inline constexpr int kFirstLeft = 2;     // the first tab's left edge
inline constexpr int kSelectedGrow = 2;  // the selected tab reaches this far over its neighbours
inline constexpr int kPageInset = 4;     // page border and margin around the display area

// A tab's height for captions of the font's height.
inline int ItemHeight(int textHeight) { return textHeight + 2 * kPadY + 1; }

// The page frame starts under the row.
inline int PageTop(int itemHeight) { return kRowTop + itemHeight; }

// The tabs' rectangles, left to right in one row.
std::vector<RECT> LayOutRow(const std::vector<int>& captionWidths, int itemHeight);

// The selected tab as drawn: larger on three sides, down over the page's top edge.
RECT SelectedOutline(RECT item);

// TCM_ADJUSTRECT: a window rectangle to its display area (larger FALSE), or back.
void AdjustRect(RECT& r, bool larger, int itemHeight);

// The tab under the point; -1 for none.
int HitTab(const std::vector<RECT>& tabs, int selected, POINT pt);

}  // namespace win32::detail::tab_control
