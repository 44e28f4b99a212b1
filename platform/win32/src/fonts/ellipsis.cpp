// The ellipses of DrawText: the widest head that fits before "..." (and the kept tail of a
// path), found by bisection since a longer head never makes the line narrower.
#include "text_cells.h"

namespace win32::detail::text {
namespace {

Cells Compose(const Cells& line, std::size_t headLength, std::size_t tailBegin, const Cell& dot) {
    Cells out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(headLength));
    out.insert(out.end(), 3, dot);
    out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(tailBegin), line.end());
    return out;
}

}  // namespace

bool Ellipsize(Cells& line, long long limit, bool path, bool force, const Cell& dot, const TabRule& tabs) {
    if (!force && CellsWidth(line, 0, line.size(), tabs) <= limit) return false;
    std::size_t tailBegin = line.size();
    if (path) {
        for (std::size_t i = line.size(); i-- > 0;) {
            if (line[i].ch == u'\\') {
                tailBegin = i;
                break;
            }
        }
    }
    // The largest head length in [0, tailBegin] whose composition fits; 0 when none does.
    std::size_t lo = 0;
    std::size_t hi = tailBegin;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        const Cells candidate = Compose(line, mid, tailBegin, dot);
        if (CellsWidth(candidate, 0, candidate.size(), tabs) <= limit) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    line = Compose(line, lo, tailBegin, dot);
    return true;
}

}  // namespace win32::detail::text
