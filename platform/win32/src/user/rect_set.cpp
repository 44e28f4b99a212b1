// The rectangle set: every operation keeps the pieces disjoint.
#include "win32/detail/rect_set.h"

#include <algorithm>

namespace win32::detail {
namespace {

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The parts of a outside b (up to four bands), appended to out.
void Cut(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    if (!Overlap(a, b)) {
        out.push_back(a);
        return;
    }
    if (a.top < b.top) out.push_back(RECT{a.left, a.top, a.right, b.top});
    if (b.bottom < a.bottom) out.push_back(RECT{a.left, b.bottom, a.right, a.bottom});
    LONG top = std::max(a.top, b.top);
    LONG bottom = std::min(a.bottom, b.bottom);
    if (a.left < b.left) out.push_back(RECT{a.left, top, b.left, bottom});
    if (b.right < a.right) out.push_back(RECT{b.right, top, a.right, bottom});
}

}  // namespace

void RectSet::Union(const RECT& r) {
    if (IsEmpty(r)) return;
    // Add only the parts of r that no piece covers yet.
    std::vector<RECT> fresh{r};
    for (const RECT& have : rects_) {
        std::vector<RECT> next;
        for (const RECT& f : fresh) Cut(f, have, next);
        fresh.swap(next);
        if (fresh.empty()) return;
    }
    rects_.insert(rects_.end(), fresh.begin(), fresh.end());
}

void RectSet::Union(const RectSet& other) {
    for (const RECT& r : other.rects_) Union(r);
}

void RectSet::Subtract(const RECT& r) {
    if (IsEmpty(r)) return;
    std::vector<RECT> out;
    for (const RECT& have : rects_) Cut(have, r, out);
    rects_.swap(out);
}

void RectSet::Subtract(const RectSet& other) {
    for (const RECT& r : other.rects_) Subtract(r);
}

void RectSet::Intersect(const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& have : rects_) {
        RECT i{std::max(have.left, r.left), std::max(have.top, r.top), std::min(have.right, r.right),
               std::min(have.bottom, r.bottom)};
        if (!IsEmpty(i)) out.push_back(i);
    }
    rects_.swap(out);
}

void RectSet::Intersect(const RectSet& other) {
    RectSet result;
    for (const RECT& r : other.rects_) {
        RectSet part = *this;
        part.Intersect(r);
        // Pieces of other are disjoint, so the parts are too.
        result.rects_.insert(result.rects_.end(), part.rects_.begin(), part.rects_.end());
    }
    rects_.swap(result.rects_);
}

void RectSet::Offset(LONG dx, LONG dy) {
    for (RECT& r : rects_) r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT RectSet::Bounds() const {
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

bool RectSet::Contains(POINT pt) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
        return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
    });
}

long long RectSet::Area() const {
    long long sum = 0;
    for (const RECT& r : rects_) sum += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return sum;
}

}  // namespace win32::detail
