/*
 * Maps an x position to a column, and the column to the piece of a row's text standing there.
 * TokenAt uses the index ColumnAt finds among the stops as an index into what SplitTokens returns;
 * CellRoom reads widths from the same stops. The view TokenAt returns points into the caller's
 * text, which must outlive it.
 */
#include "controls/lists/tabbed_text.h"

namespace qv::tabbed {

std::vector<Token> SplitTokens(std::u16string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == u'\t') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != u'\t') ++i;
        // Trailing tabs leave start at the end of the text and add no token: tab, a, tab, tab, b,
        // tab gives starts 1 and 4.
        if (i > start) tokens.push_back(Token{start, i - start});
    }
    return tokens;
}

int ColumnAt(std::span<const WORD> stops, int x) {
    const int count = static_cast<int>(stops.size());
    if (count == 0) return -1;
    for (int k = 0; k + 1 < count; ++k)
        if (stops[static_cast<std::size_t>(k)] < x && x < stops[static_cast<std::size_t>(k + 1)]) return k;
    return x > stops[static_cast<std::size_t>(count - 1)] ? count - 1 : -1;
}

std::u16string_view TokenAt(std::u16string_view text, std::span<const WORD> stops, int x, int& column) {
    column = 0;
    const int k = ColumnAt(stops, x);
    if (k < 0) return {};
    const std::vector<Token> tokens = SplitTokens(text);
    if (k >= static_cast<int>(tokens.size())) return {};
    column = k;
    const Token& t = tokens[static_cast<std::size_t>(k)];
    return text.substr(t.start, t.length);
}

int CellRoom(std::span<const WORD> stops, int column, int clientWidth) {
    const int count = static_cast<int>(stops.size());
    if (column < 0 || column >= count) return 0;
    if (count == 1 && column == 0) return stops[0];
    // Stops 0, 80 and 200 in a client 300 wide give rooms of 80, 120 and 100.
    if (column + 1 < count) return stops[static_cast<std::size_t>(column + 1)] - stops[static_cast<std::size_t>(column)];
    return clientWidth - stops[static_cast<std::size_t>(column)];
}

}  // namespace qv::tabbed
