/*
 * Computes the bar's child positions and splitter limits from plain integers, keeping no state
 * between calls.
 */
#include "frames/tabs/tab_bar_layout.h"

#include <algorithm>

namespace qv::tabs {

namespace {
// What window coordinates keep; a position beyond it would overflow the creation rectangles.
constexpr int kCoordinateLimit = 32767;
}  // namespace

BarChildren LayOutBar(int position, int left, int width, int minimumPane, int vScrollWidth) {
    int x = position < 0 ? left + minimumPane : position;
    // With width 500, minimum 50 and a 17-pixel vertical scroll bar, position 600 becomes 450: the
    // splitter spans 450 to 460 and the scroll bar 462 to 485.
    x = std::min(x, width - minimumPane);
    BarChildren c;
    c.tabLeft = left;
    c.tabRight = x;
    c.splitterLeft = x;
    c.splitterRight = x + kSplitterWidth;
    c.scrollLeft = x + kSplitterWidth + kScrollBarGap;
    c.scrollRight = width + 2 - vScrollWidth;
    return c;
}

int DraggedSplitterLeft(int left, int dx, int width, int minimumPane) {
    // Added in 64 bits because a large drag could overflow int. The right limit is applied last,
    // so it wins when the bar is too narrow for both.
    long long next = static_cast<long long>(left) + dx;
    next = std::max<long long>(next, minimumPane);
    if (next + kSplitterWidth > static_cast<long long>(width) - minimumPane) next = width - minimumPane;
    return static_cast<int>(next);
}

int BoundedStoredSplitterPos(int stored) { return std::clamp(stored, -kCoordinateLimit, kCoordinateLimit); }

}  // namespace qv::tabs
