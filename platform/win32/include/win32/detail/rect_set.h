// An exact area made of rectangles: update regions and visible areas of windows.
//
// The area is kept in the graphics side's banded region form, so the window manager and the
// device contexts share one region algebra. The rectangles never overlap and are never
// empty, so the area is their plain sum.
#pragma once

#include <vector>

#include "win32/base_types.h"
#include "win32/detail/region_data.h"

namespace win32::detail {

class RectSet {
public:
    RectSet() = default;
    explicit RectSet(const RECT& r) { Union(r); }
    // The union of many rectangles in one sweep: adding them one at a time costs the square
    // of their number.
    static RectSet FromRects(const std::vector<RECT>& rects);

    bool Empty() const { return region_.Empty(); }
    const std::vector<RECT>& Rects() const { return region_.Rects(); }
    const Region& AsRegion() const { return region_; }
    void Clear() { region_ = Region(); }

    // An empty area or a single rectangle, the common cases, take the short ways: the banded
    // form of one rectangle is that rectangle, so the result is the same as the full combination.
    void Union(const RECT& r) {
        if (region_.Empty())
            region_ = Region::FromRect(r);
        else
            Combine(Region::FromRect(r), kOr);
    }
    void Union(const RectSet& other) {
        if (region_.Empty())
            region_ = other.region_;
        else if (!other.Empty())
            Combine(other.region_, kOr);
    }
    void Subtract(const RECT& r) { Combine(Region::FromRect(r), kDiff); }
    void Subtract(const RectSet& other) { Combine(other.region_, kDiff); }
    void Intersect(const RECT& r) {
        if (region_.Empty()) return;
        if (region_.Rects().size() == 1) {
            const RECT& a = region_.Rects().front();
            region_ = Region::FromRect(RECT{a.left > r.left ? a.left : r.left, a.top > r.top ? a.top : r.top,
                                            a.right < r.right ? a.right : r.right, a.bottom < r.bottom ? a.bottom : r.bottom});
            return;
        }
        Combine(Region::FromRect(r), kAnd);
    }
    void Intersect(const RectSet& other) { Combine(other.region_, kAnd); }
    void Offset(LONG dx, LONG dy) { region_.Offset(dx, dy); }

    // The smallest rectangle holding the area; (0, 0, 0, 0) when empty.
    RECT Bounds() const { return region_.Box(); }
    bool Contains(POINT pt) const { return region_.Contains(pt.x, pt.y); }
    // The number of points in the area.
    long long Area() const;

private:
    // The combination modes of CombineRgn.
    static constexpr int kAnd = 1, kOr = 2, kDiff = 4;
    void Combine(const Region& other, int mode) { region_ = Region::Combine(region_, other, mode); }

    Region region_;
};

}  // namespace win32::detail
