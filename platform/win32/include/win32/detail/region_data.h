// The rectangle-list form of a region: y-x banded, non-overlapping rectangles.
//
// Rectangles are sorted by top then left; rectangles of one band share top and bottom and
// neither overlap nor touch; adjacent bands with the same spans are merged. That canonical
// form makes equality a comparison of the lists.
#pragma once

#include <functional>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

class Region {
public:
    Region() = default;
    static Region FromRect(const RECT& r);
    // The union of rectangles in any order, overlapping or not, in one sweep.
    static Region FromRects(std::vector<RECT> rects);
    // Rows of spans [x0, x1) at y; rows may come in any order and spans may overlap.
    struct Span {
        LONG y;
        LONG x0;
        LONG x1;
    };
    static Region FromSpans(std::vector<Span> spans);

    const std::vector<RECT>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Type() const;
    RECT Box() const;
    bool Contains(LONG x, LONG y) const;
    bool Intersects(const RECT& r) const;
    void Offset(LONG dx, LONG dy);
    bool operator==(const Region& o) const;

    // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (RGN_COPY is a plain copy).
    static Region Combine(const Region& a, const Region& b, int mode);
    Region Intersect(const RECT& r) const { return Combine(*this, FromRect(r), 1); }

    // Calls fn(x0, x1) for each part of the span [x0, x1) at row y inside the region.
    template <typename F>
    void ClipSpan(LONG y, LONG x0, LONG x1, F&& fn) const {
        for (const RECT& r : rects_) {
            if (r.top > y) break;
            if (r.bottom <= y) continue;
            LONG a = r.left > x0 ? r.left : x0;
            LONG b = r.right < x1 ? r.right : x1;
            if (a < b) fn(a, b);
        }
    }

private:
    std::vector<RECT> rects_;
};

}  // namespace win32::detail
