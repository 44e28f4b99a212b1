// The arithmetic of tab-separated rows: splitting a text into its columns, finding the column
// under a point, and the room a column's text has. Tab stops are unsigned 16-bit x positions.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace qv::tabbed {

// One column's text inside the row's text.
struct Token {
    std::size_t start = 0;
    std::size_t length = 0;
};

// The tokens of a text split at tabs the way wcstok splits: a run of tabs is one separator and
// leading or trailing tabs make no empty column.
std::vector<Token> SplitTokens(std::u16string_view text);

// The column under x: k when stop k < x < stop k + 1 (k before the last stop), the last
// stop's column when x passes it; -1 on a stop, left of stop 0, or without stops.
int ColumnAt(std::span<const WORD> stops, int x);

// The text under x: the token of the column there, or empty when that column has no token
// (tokens after the last stop's column are never found). column receives the token's column,
// or 0 when nothing is found.
std::u16string_view TokenAt(std::u16string_view text, std::span<const WORD> stops, int x, int& column);

// The width a column's text has before it is clipped: the distance to the next stop, the
// client width beyond the last stop, and with a single stop, stop 0 for column 0.
int CellRoom(std::span<const WORD> stops, int column, int clientWidth);

}  // namespace qv::tabbed
