#include "win32/detail/rect_set.h"


namespace win32::detail {

RectSet RectSet::FromRects(const std::vector<RECT>& rects) {
    RectSet out;
    out.region_ = Region::FromRects(rects);
    return out;
}

long long RectSet::Area() const {
    long long area = 0;
    for (const RECT& r : Rects())
        area += static_cast<long long>(r.right - r.left) * static_cast<long long>(r.bottom - r.top);
    return area;
}

}  // namespace win32::detail
