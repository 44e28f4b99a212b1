// Shortening a cell text to a column's width with "...", keeping whole code points (a
// surrogate pair is never split). Widths come from a measuring function, so that the rule can
// be driven without a device context; the longest fitting prefix is found by bisection, in a
// logarithmic number of measurements.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv::lists {

using MeasureText = std::function<int(std::u16string_view)>;

// The text itself when it is empty or its width plus offset fits the column; else the longest
// prefix of one or more code points whose width plus offset plus that of "..." fits, followed
// by "..."; when not even the first code point fits with "...", that code point alone (wider
// than the column with the offset) or followed by "..." (fits alone).
std::u16string ShortenToWidth(std::u16string_view text, int columnWidth, int offset, const MeasureText& measure);

}  // namespace qv::lists
