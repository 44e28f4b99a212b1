// Region algebra over banded rectangle lists.
#include <algorithm>
#include <map>

#include "win32/detail/region_data.h"
#include "win32/gdi_types.h"

namespace win32::detail {
namespace {

using Spans = std::vector<std::pair<LONG, LONG>>;

// The spans of the band [y0, y1) of a canonical region (every rectangle covers it fully or not at all).
// The spans of the rectangles (sorted by top) that cover the band [y0, y1). Bands are asked
// for in increasing y, so `from` moves past the rectangles that end above them for good.
Spans BandSpans(const std::vector<RECT>& rects, std::size_t& from, LONG y0, LONG y1) {
    while (from < rects.size() && rects[from].bottom <= y0) ++from;
    Spans out;
    for (std::size_t i = from; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (r.top > y0) break;
        if (r.bottom >= y1) out.emplace_back(r.left, r.right);
    }
    return out;
}

bool Apply(int mode, bool a, bool b) {
    switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
    }
}

Spans CombineSpans(const Spans& a, const Spans& b, int mode) {
    std::vector<LONG> xs;
    for (auto& s : a) { xs.push_back(s.first); xs.push_back(s.second); }
    for (auto& s : b) { xs.push_back(s.first); xs.push_back(s.second); }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Both lists are sorted and disjoint, so one cursor each walks them along the edges.
    std::size_t ia = 0, ib = 0;
    auto inside = [](const Spans& s, std::size_t& at, LONG x) {
        while (at < s.size() && s[at].second <= x) ++at;
        return at < s.size() && s[at].first <= x;
    };
    Spans out;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!Apply(mode, inside(a, ia, xs[i]), inside(b, ib, xs[i]))) continue;
        if (!out.empty() && out.back().second == xs[i]) out.back().second = xs[i + 1];
        else out.emplace_back(xs[i], xs[i + 1]);
    }
    return out;
}

// Appends a band, merging it into the previous one when it continues it with the same spans.
void AppendBand(std::vector<RECT>& out, std::size_t& prevStart, LONG y0, LONG y1, const Spans& spans) {
    if (spans.empty()) return;
    std::size_t prevCount = out.size() - prevStart;
    if (prevCount == spans.size() && prevCount > 0 && out[prevStart].bottom == y0) {
        bool same = true;
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (out[prevStart + i].left != spans[i].first || out[prevStart + i].right != spans[i].second) same = false;
        if (same) {
            for (std::size_t i = 0; i < spans.size(); ++i) out[prevStart + i].bottom = y1;
            return;
        }
    }
    prevStart = out.size();
    for (auto& s : spans) out.push_back(RECT{s.first, y0, s.second, y1});
}

}  // namespace

Region Region::FromRect(const RECT& r) {
    Region g;
    if (r.left < r.right && r.top < r.bottom) g.rects_.push_back(r);
    return g;
}

Region Region::FromRects(std::vector<RECT> rects) {
    std::erase_if(rects, [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; });
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    std::vector<LONG> ys;
    ys.reserve(rects.size() * 2);
    for (const RECT& r : rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // One sweep down the bands, with the rectangles that cover the current one.
    Region g;
    std::size_t prevStart = 0, next = 0;
    std::vector<RECT> active;
    Spans row;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const LONG y0 = ys[i], y1 = ys[i + 1];
        std::erase_if(active, [&](const RECT& r) { return r.bottom <= y0; });
        while (next < rects.size() && rects[next].top <= y0) active.push_back(rects[next++]);
        row.clear();
        for (const RECT& r : active) row.emplace_back(r.left, r.right);
        std::sort(row.begin(), row.end());
        Spans merged;
        for (auto& s : row) {
            if (!merged.empty() && s.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        }
        AppendBand(g.rects_, prevStart, y0, y1, merged);
    }
    return g;
}

Region Region::FromSpans(std::vector<Span> spans) {
    std::map<LONG, Spans> rows;
    for (const Span& s : spans)
        if (s.x0 < s.x1) rows[s.y].emplace_back(s.x0, s.x1);
    Region g;
    std::size_t prevStart = 0;
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end());
        Spans merged;
        for (auto& s : row) {
            if (!merged.empty() && s.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, s.second);
            else merged.push_back(s);
        }
        AppendBand(g.rects_, prevStart, y, y + 1, merged);
    }
    return g;
}

int Region::Type() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::Box() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(LONG x, LONG y) const {
    for (const RECT& r : rects_) {
        if (r.top > y) break;
        if (y < r.bottom && x >= r.left && x < r.right) return true;
    }
    return false;
}

bool Region::Intersects(const RECT& q) const {
    for (const RECT& r : rects_)
        if (r.left < q.right && q.left < r.right && r.top < q.bottom && q.top < r.bottom) return true;
    return false;
}

void Region::Offset(LONG dx, LONG dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::operator==(const Region& o) const {
    if (rects_.size() != o.rects_.size()) return false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const RECT& a = rects_[i];
        const RECT& b = o.rects_[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
    }
    return true;
}

namespace {

bool Covers(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

Region Region::Combine(const Region& a, const Region& b, int mode) {
    if (mode == RGN_COPY) return a;
    // Clipping by a rectangle, the common case, without the band sweep: a single rectangle
    // covering the other region leaves it as it is, and two rectangles meet in one.
    if (mode == RGN_AND) {
        if (a.rects_.empty() || b.rects_.empty()) return Region{};
        if (a.rects_.size() == 1 && Covers(a.rects_.front(), b.Box())) return b;
        if (b.rects_.size() == 1 && Covers(b.rects_.front(), a.Box())) return a;
        if (a.rects_.size() == 1 && b.rects_.size() == 1) {
            const RECT& p = a.rects_.front();
            const RECT& q = b.rects_.front();
            return FromRect(RECT{std::max(p.left, q.left), std::max(p.top, q.top), std::min(p.right, q.right),
                                 std::min(p.bottom, q.bottom)});
        }
    }
    std::vector<LONG> ys;
    for (const RECT& r : a.rects_) { ys.push_back(r.top); ys.push_back(r.bottom); }
    for (const RECT& r : b.rects_) { ys.push_back(r.top); ys.push_back(r.bottom); }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    std::size_t prevStart = 0;
    std::size_t fromA = 0, fromB = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        Spans sa = BandSpans(a.rects_, fromA, ys[i], ys[i + 1]);
        Spans sb = BandSpans(b.rects_, fromB, ys[i], ys[i + 1]);
        AppendBand(out.rects_, prevStart, ys[i], ys[i + 1], CombineSpans(sa, sb, mode));
    }
    return out;
}

}  // namespace win32::detail
