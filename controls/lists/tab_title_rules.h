// The arithmetic of a header strip with draggable separators, shared by the tab title bars:
// which separator a point hits, the range a dragged separator may take, and the passing of a
// drag to a neighbour that stands on the same position. Item 0 has no separator.
#pragma once

#include <span>

namespace qv::tab_title {

// The highest item k >= 1 with position - grip < x < position + grip; -1 when none.
int SeparatorAt(std::span<const int> positions, int x, int grip);

struct DragRange {
    int index = -1;
    int left = 0;   // the separator may be placed from left ...
    int right = 0;  // ... to right, both included
    bool Contains(int x) const { return left <= x && x <= right; }
};

// The range of separator `index`: from the previous separator (0 for the first) to the next
// one, or the client's right edge for the last.
DragRange RangeOf(std::span<const int> positions, int index, int clientRight);

// One mouse move of dx while dragging: a separator that sits on its left neighbour's position
// passes the drag to that neighbour when moving left (whose right limit then keeps 2 pixels
// from the one it left), on its right neighbour's when moving right. Item 0 has no separator,
// so no drag passes to it.
DragRange PassDrag(std::span<const int> positions, DragRange drag, int dx, int clientRight);

}  // namespace qv::tab_title
