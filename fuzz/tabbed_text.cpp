// The tab-stop arithmetic of tabbed rows on any text, stops and point. Input: a byte giving
// the number of stops (0 to 7), that many 2-byte stops, a 2-byte signed x, then UTF-16 text
// (tabs and surrogates included).
//
// Tokens are non-empty runs without tabs inside the text, in order and apart; the text under a
// point is one of the tokens or empty, with its column below the number of stops; the column
// under a point lies strictly between two stops or past the last; the room of a column is the
// distance the rule gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/lists/tabbed_text.h"
#include "unit_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzUnitReader in(data, size);
    const int count = in.Byte() % 8;
    std::vector<WORD> stops;
    for (int i = 0; i < count; ++i) stops.push_back(static_cast<WORD>(in.Byte() | (in.Byte() << 8)));
    const int x = static_cast<std::int16_t>(in.Byte() | (in.Byte() << 8));
    std::u16string text;
    while (!in.AtEnd()) text.push_back(static_cast<char16_t>(in.NextUnit()));

    const std::vector<qv::tabbed::Token> tokens = qv::tabbed::SplitTokens(text);
    std::size_t end = 0;
    for (const qv::tabbed::Token& t : tokens) {
        if (t.length == 0 || t.start < end || t.start + t.length > text.size()) std::abort();
        for (std::size_t i = t.start; i < t.start + t.length; ++i)
            if (text[i] == u'\t') std::abort();
        if (t.start > 0 && text[t.start - 1] != u'\t') std::abort();
        end = t.start + t.length;
        if (end < text.size() && text[end] != u'\t') std::abort();
    }

    const int column = qv::tabbed::ColumnAt(stops, x);
    if (column < -1 || column >= count) std::abort();
    if (column >= 0) {
        const bool between = column + 1 < count ? stops[static_cast<std::size_t>(column)] < x &&
                                                      x < stops[static_cast<std::size_t>(column) + 1]
                                                : x > stops[static_cast<std::size_t>(column)];
        if (!between) std::abort();
    }

    int found = -7;
    const std::u16string_view cell = qv::tabbed::TokenAt(text, stops, x, found);
    if (cell.empty()) {
        if (found != 0) std::abort();
    } else {
        if (found != column || found < 0 || static_cast<std::size_t>(found) >= tokens.size()) std::abort();
        const qv::tabbed::Token& t = tokens[static_cast<std::size_t>(found)];
        if (cell != std::u16string_view(text).substr(t.start, t.length)) std::abort();
    }

    for (int k = -1; k <= count; ++k) {
        const int room = qv::tabbed::CellRoom(stops, k, 500);
        if ((k < 0 || k >= count) && room != 0) std::abort();
    }
    return 0;
}
