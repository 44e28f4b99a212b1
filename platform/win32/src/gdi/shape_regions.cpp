// The pixel sets of ellipses, rounded rectangles and polygons.
#include <algorithm>
#include <cmath>

#include "internal.h"

namespace win32::detail {
namespace {

// Row `row` of an ellipse inscribed in a w x h block, as [x0, x1) relative to the block;
// false when the row is empty.
bool EllipseRow(LONG w, LONG h, LONG row, LONG* x0, LONG* x1) {
    if (w <= 0 || h <= 0) return false;
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const double a = w / 2.0, b = h / 2.0;
    const double dy = row - cy;
    const double q = 1.0 - (dy * dy) / (b * b);
    if (q < 0) return false;
    const double hw = a * std::sqrt(q);
    LONG lo = static_cast<LONG>(std::ceil(cx - hw - 1e-9));
    LONG hi = static_cast<LONG>(std::floor(cx + hw + 1e-9));
    // Keep the row symmetric about the centre.
    hi = std::max(hi, w - 1 - lo);
    lo = std::min(lo, w - 1 - hi);
    if (lo > hi) return false;
    *x0 = std::max<LONG>(lo, 0);
    *x1 = std::min<LONG>(hi + 1, w);
    return true;
}

}  // namespace

Region EllipseRegion(LONG left, LONG top, LONG right, LONG bottom) {
    RECT r = NormalizedRect(RECT{left, top, right, bottom});
    std::vector<Region::Span> spans;
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    for (LONG y = 0; y < h; ++y) {
        LONG a, b;
        if (EllipseRow(w, h, y, &a, &b)) spans.push_back({r.top + y, r.left + a, r.left + b});
    }
    return Region::FromSpans(std::move(spans));
}

Region RoundRectRegion(LONG left, LONG top, LONG right, LONG bottom, LONG ew, LONG eh) {
    RECT r = NormalizedRect(RECT{left, top, right, bottom});
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    ew = std::clamp<LONG>(ew < 0 ? -ew : ew, 0, w);
    eh = std::clamp<LONG>(eh < 0 ? -eh : eh, 0, h);
    if (ew < 2 || eh < 2) return Region::FromRect(r);
    std::vector<Region::Span> spans;
    for (LONG y = 0; y < h; ++y) {
        // Rows of the corners take the inset of the corner ellipse's row.
        LONG er = -1;
        if (y < eh / 2) er = y;
        else if (y >= h - eh / 2) er = eh - (h - y);
        LONG inset = 0;
        if (er >= 0) {
            LONG a, b;
            if (!EllipseRow(ew, eh, er, &a, &b)) continue;
            inset = a;
        }
        spans.push_back({r.top + y, r.left + inset, r.right - inset});
    }
    return Region::FromSpans(std::move(spans));
}

Region PolygonRegion(const POINT* points, const INT* counts, int polygons, int fillMode) {
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    LONG minY = 0, maxY = 0;
    bool any = false;
    const POINT* p = points;
    for (int k = 0; k < polygons; ++k) {
        int n = counts[k];
        for (int i = 0; i < n; ++i) {
            POINT a = p[i], b = p[(i + 1) % n];
            if (!any) { minY = maxY = a.y; any = true; }
            minY = std::min({minY, a.y, b.y});
            maxY = std::max({maxY, a.y, b.y});
            if (a.y == b.y) continue;
            if (a.y < b.y) edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), 1});
            else edges.push_back({double(b.x), double(b.y), double(a.x), double(a.y), -1});
        }
        p += n;
    }
    std::vector<Region::Span> spans;
    std::vector<std::pair<double, int>> xs;
    for (LONG y = minY; y < maxY; ++y) {
        xs.clear();
        for (const Edge& e : edges) {
            if (y < e.y0 || y >= e.y1) continue;
            double x = e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            xs.emplace_back(x, e.dir);
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += fillMode == WINDING ? xs[i].second : 1;
            bool inside = fillMode == WINDING ? wind != 0 : (wind % 2) != 0;
            if (!inside) continue;
            LONG a = static_cast<LONG>(std::ceil(xs[i].first));
            LONG b = static_cast<LONG>(std::ceil(xs[i + 1].first));
            if (a < b) spans.push_back({y, a, b});
        }
    }
    return Region::FromSpans(std::move(spans));
}

}  // namespace win32::detail
