/*
 * Works on plain positions without a window: a hit test finds the separator, RangeOf sets its
 * limits, and PassDrag may hand the drag to a stacked neighbour.
 */
#include "controls/lists/tab_title_rules.h"

namespace qv::tab_title {

int SeparatorAt(std::span<const int> positions, int x, int grip) {
    // Runs downwards, so the highest of several stacked separators wins.
    for (int k = static_cast<int>(positions.size()) - 1; k >= 1; --k) {
        const int pos = positions[static_cast<std::size_t>(k)];
        // Position 50 with grip 2 is hit at 49, 50 and 51.
        if (pos - grip < x && x < pos + grip) return k;
    }
    return -1;
}

namespace {

int LeftLimit(std::span<const int> positions, int index) {
    return index - 1 >= 1 ? positions[static_cast<std::size_t>(index - 1)] : 0;
}

int RightLimit(std::span<const int> positions, int index, int clientRight) {
    return index + 1 < static_cast<int>(positions.size()) ? positions[static_cast<std::size_t>(index + 1)] : clientRight;
}

}  // namespace

DragRange RangeOf(std::span<const int> positions, int index, int clientRight) {
    return DragRange{index, LeftLimit(positions, index), RightLimit(positions, index, clientRight)};
}

DragRange PassDrag(std::span<const int> positions, DragRange drag, int dx, int clientRight) {
    const int count = static_cast<int>(positions.size());
    int i = drag.index;
    if (i < 0 || i >= count) return drag;
    const int pos = positions[static_cast<std::size_t>(i)];
    // With positions 0, 40, 40 and separator 2 dragged left, separator 1 takes over with the range
    // 0 to 38.
    if (dx < 0 && i > 1 && pos == drag.left) {
        --i;
        return DragRange{i, LeftLimit(positions, i), positions[static_cast<std::size_t>(i + 1)] - 2};
    }
    if (dx > 0 && i + 1 < count && pos == drag.right) {
        ++i;
        return DragRange{i, LeftLimit(positions, i), RightLimit(positions, i, clientRight)};
    }
    return drag;
}

}  // namespace qv::tab_title
