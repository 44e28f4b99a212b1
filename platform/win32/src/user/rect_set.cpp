#include "win32/detail/rect_set.h"

namespace win32::detail {

RectSet RectSet::FromRects(const std::vector<RECT>& rects) {
    std::vector<Region> parts;
    parts.reserve(rects.size());
    for (const RECT& r : rects)
        if (r.left < r.right && r.top < r.bottom) parts.push_back(Region::FromRect(r));
    while (parts.size() > 1) {
        std::size_t half = 0;
        for (std::size_t i = 0; i < parts.size(); i += 2)
            parts[half++] = i + 1 < parts.size() ? Region::Combine(parts[i], parts[i + 1], kOr) : std::move(parts[i]);
        parts.resize(half);
    }
    RectSet out;
    if (!parts.empty()) out.region_ = std::move(parts.front());
    return out;
}

long long RectSet::Area() const {
    long long area = 0;
    for (const RECT& r : Rects())
        area += static_cast<long long>(r.right - r.left) * static_cast<long long>(r.bottom - r.top);
    return area;
}

}  // namespace win32::detail
