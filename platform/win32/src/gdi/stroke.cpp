// Pens along lines.
#include "stroke.h"

namespace win32::detail {
namespace {

// Dash and gap lengths in pixels of the cosmetic styles.
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
constexpr int kAlternate[] = {1, 1};

}  // namespace

Stroker::Stroker(DrawTarget& t, const PenData& pen) : t_(t) {
    const int kind = pen.Kind();
    null_ = kind == PS_NULL;
    width_ = pen.width;
    color_ = t.DevicePixel(pen.color);
    back_ = t.DevicePixel(t.State().bkColor);
    opaque_ = t.State().bkMode == OPAQUE;
    rop2_ = t.State().rop2;
    if (width_ > 1) return;  // wide lines are solid
    auto use = [&](const int* s, int n) {
        style_ = s;
        styleCount_ = n;
        for (int i = 0; i < n; ++i) styleLength_ += s[i];
    };
    switch (kind) {
    case PS_DASH: use(kDash, 2); break;
    case PS_DOT: use(kDot, 2); break;
    case PS_DASHDOT: use(kDashDot, 4); break;
    case PS_DASHDOTDOT: use(kDashDotDot, 6); break;
    case PS_ALTERNATE: use(kAlternate, 2); break;
    default: break;
    }
}

void Stroker::Segment(POINT a, POINT b) {
    if (null_) return;
    if (width_ > 1) {
        // A wide line: a square of the pen's width around every pixel, the end included.
        std::vector<Region::Span> spans;
        const LONG lo = -(width_ / 2), hi = lo + width_;
        auto stamp = [&](LONG x, LONG y) {
            for (LONG dy = lo; dy < hi; ++dy) spans.push_back({y + dy, x + lo, x + hi});
        };
        LinePixels(a.x, a.y, b.x, b.y, stamp);
        stamp(b.x, b.y);
        Region r = Region::FromSpans(std::move(spans));
        PatternSource p = PatternSource::Solid(color_);
        for (const RECT& rc : r.Rects())
            for (LONG y = rc.top; y < rc.bottom; ++y) FillSpanRop2(t_, y, rc.left, rc.right, p, rop2_);
        return;
    }
    LinePixels(a.x, a.y, b.x, b.y, [&](LONG x, LONG y) {
        bool on = true;
        if (style_) {
            int p = position_ % styleLength_;
            int i = 0;
            while (p >= style_[i]) p -= style_[i++];
            on = (i % 2) == 0;
            ++position_;
        }
        if (on) PlotPixel(t_, x, y, color_, rop2_);
        else if (opaque_) PlotPixel(t_, x, y, back_, rop2_);
    });
}

}  // namespace win32::detail
