// Qt 6's QFontMetrics::elidedText as MakeShortString's peer: the same texts elided at their
// right end to the same widths, in a sans-serif font of the dialog font's size.
#pragma once

#include <string>
#include <vector>

namespace qt_peer {

// Elides every text to `width` pixels; returns the total length of the results.
std::size_t ElideAll(const std::vector<std::u16string>& texts, int width);

}  // namespace qt_peer
