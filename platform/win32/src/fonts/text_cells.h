// The units DrawText lays out: the text after & prefix processing, each unit with its
// advance and the source range it came from, so truncations map back to the caller's text.
#pragma once

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "win32/detail/text_layout.h"

namespace win32::detail::text {

struct Cell {
    char16_t ch = 0;
    int advance = 0;
    int src = -1;        // index in the caller's text; -1 for an inserted ellipsis dot
    int srcLength = 0;   // units of the caller's text this cell stands for ("&x" is 2)
    bool prefixed = false;
};
using Cells = std::vector<Cell>;

// Where tabs stop: every `width` pixels from the start of the line, when expanded.
struct TabRule {
    bool expand = false;
    long long width = 0;
    long long Next(long long x, const Cell& cell) const {
        if (expand && cell.ch == u'\t') return width > 0 ? (x / width + 1) * width : x;
        return x + cell.advance;
    }
};

inline long long CellsWidth(const Cells& cells, std::size_t begin, std::size_t end, const TabRule& tabs) {
    long long x = 0;
    for (std::size_t i = begin; i < end; ++i) x = tabs.Next(x, cells[i]);
    return x;
}

inline int Clamp32(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Truncates a line that is wider than `limit` with "..." at its end (keep == false) or
// before the part after its last backslash (path == true); with `force`, the dots are
// added even when the line fits (more text follows). Returns false when nothing changed.
bool Ellipsize(Cells& line, long long limit, bool path, bool force, const Cell& dot, const TabRule& tabs);

}  // namespace win32::detail::text
