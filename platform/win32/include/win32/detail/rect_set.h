// An exact area made of rectangles: update regions and visible areas of windows.
//
// The rectangles never overlap and are never empty, so the area is their plain sum.
#pragma once

#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

class RectSet {
public:
    RectSet() = default;
    explicit RectSet(const RECT& r) { Union(r); }

    bool Empty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    void Clear() { rects_.clear(); }

    void Union(const RECT& r);
    void Union(const RectSet& other);
    void Subtract(const RECT& r);
    void Subtract(const RectSet& other);
    void Intersect(const RECT& r);
    void Intersect(const RectSet& other);
    void Offset(LONG dx, LONG dy);

    // The smallest rectangle holding the area; (0, 0, 0, 0) when empty.
    RECT Bounds() const;
    bool Contains(POINT pt) const;
    // The number of points in the area.
    long long Area() const;

private:
    std::vector<RECT> rects_;
};

}  // namespace win32::detail
