// Rectangles, ellipses, rounded rectangles and polygons: outlined with the pen, filled
// with the brush, both through the context's ROP2.
#include <numeric>

#include "stroke.h"
#include "win32/drawing.h"

using namespace win32::detail;

namespace {

void FillWithBrush(DrawTarget& t, const Region& surfaceRegion) {
    PatternSource p(SelectedBrush(t.Dc()), t);
    if (p.Null()) return;
    const int rop2 = t.State().rop2;
    for (const RECT& rc : surfaceRegion.Rects())
        for (LONG y = rc.top; y < rc.bottom; ++y) FillSpanRop2(t, y, rc.left, rc.right, p, rop2);
}

void FillWithPen(DrawTarget& t, const PenData& pen, const Region& surfaceRegion) {
    PatternSource p = PatternSource::Solid(t.DevicePixel(pen.color));
    const int rop2 = t.State().rop2;
    for (const RECT& rc : surfaceRegion.Rects())
        for (LONG y = rc.top; y < rc.bottom; ++y) FillSpanRop2(t, y, rc.left, rc.right, p, rop2);
}

// The pixels of a shape with no 4-neighbour outside: what is left inside a 1-pixel outline.
Region Interior(const Region& shape) {
    Region r = shape;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        Region moved = shape;
        moved.Offset(dx, dy);
        r = Region::Combine(r, moved, RGN_AND);
    }
    return r;
}

// Outline and fill of a closed shape given by the pixel sets of its outer edge and, for
// wide pens, of the inside of the pen.
void DrawShape(DrawTarget& t, const Region& outer, const Region& inner) {
    PenData pen = SelectedPen(t.Dc());
    Region ring = Region::Combine(outer, inner, RGN_DIFF);
    FillWithPen(t, pen, ring);
    FillWithBrush(t, inner);
}

struct Box {
    LONG l, t, r, b;
};

Box SurfaceBox(const DrawTarget& t, int left, int top, int right, int bottom) {
    RECT n = NormalizedRect(RECT{left, top, right, bottom});
    return Box{t.Sx(n.left), t.Sy(n.top), t.Sx(n.right), t.Sy(n.bottom)};
}

// The box a wide pen's outline covers: centred on the figure's edge, or inside it.
Box PenBox(const PenData& pen, Box b) {
    if (pen.width <= 1 || pen.Kind() == PS_INSIDEFRAME) return b;
    const LONG half = pen.width / 2;
    return Box{b.l - half, b.t - half, b.r - 1 - half + pen.width, b.b - 1 - half + pen.width};
}

template <typename MakeRegion>
BOOL Figure(HDC hdc, const char* name, int left, int top, int right, int bottom, MakeRegion make,
            std::initializer_list<std::int64_t> args) {
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, name, args);
    PenData pen = SelectedPen(t.Dc());
    Box b = SurfaceBox(t, left, top, right, bottom);
    if (pen.Kind() == PS_NULL) {
        // Without a pen the figure is one pixel smaller on the right and at the bottom.
        FillWithBrush(t, make(b.l, b.t, b.r - 1, b.b - 1));
        return TRUE;
    }
    if (pen.width <= 1) {
        Region shape = make(b.l, b.t, b.r, b.b);
        Region inner = Interior(shape);
        if (pen.Kind() == PS_SOLID || pen.Kind() == PS_INSIDEFRAME) {
            DrawShape(t, shape, inner);
        } else {
            FillWithBrush(t, inner);
            // Styled outlines run around the figure's edge pixels.
            Stroker s(t, pen);
            Region ring = Region::Combine(shape, inner, RGN_DIFF);
            for (const RECT& rc : ring.Rects())
                for (LONG y = rc.top; y < rc.bottom; ++y) s.Segment(POINT{rc.left, y}, POINT{rc.right, y});
        }
        return TRUE;
    }
    Box o = PenBox(pen, b);
    const LONG w = pen.width;
    DrawShape(t, make(o.l, o.t, o.r, o.b), make(o.l + w, o.t + w, o.r - w, o.b - w));
    return TRUE;
}

}  // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    PenData pen = SelectedPen(t.Dc());
    const int kind = pen.Kind();
    if (pen.width <= 1 && kind != PS_SOLID && kind != PS_INSIDEFRAME && kind != PS_NULL) {
        // A styled outline is a closed path through the corner pixels.
        Record(hdc, "Rectangle", {left, top, right, bottom});
        Box b = SurfaceBox(t, left, top, right, bottom);
        if (b.r - b.l < 1 || b.b - b.t < 1) return TRUE;
        FillWithBrush(t, Region::FromRect(RECT{b.l + 1, b.t + 1, b.r - 1, b.b - 1}));
        Stroker s(t, pen);
        POINT c[] = {{b.l, b.t}, {b.r - 1, b.t}, {b.r - 1, b.b - 1}, {b.l, b.b - 1}};
        for (int i = 0; i < 4; ++i) s.Segment(c[i], c[(i + 1) % 4]);
        return TRUE;
    }
    return Figure(
        hdc, "Rectangle", left, top, right, bottom,
        [](LONG l, LONG tp, LONG r, LONG b) { return Region::FromRect(RECT{l, tp, r, b}); },
        {left, top, right, bottom});
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return Figure(
        hdc, "Ellipse", left, top, right, bottom,
        [](LONG l, LONG t, LONG r, LONG b) { return EllipseRegion(l, t, r, b); }, {left, top, right, bottom});
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    return Figure(
        hdc, "RoundRect", left, top, right, bottom,
        [&](LONG l, LONG t, LONG r, LONG b) { return RoundRectRegion(l, t, r, b, width, height); },
        {left, top, right, bottom, width, height});
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
    if (!points || !counts || polygons <= 0) return FALSE;
    for (int i = 0; i < polygons; ++i)
        if (counts[i] < 2) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "PolyPolygon", {polygons});
    const int total = std::accumulate(counts, counts + polygons, 0);
    std::vector<POINT> surf(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) surf[static_cast<std::size_t>(i)] = POINT{t.Sx(points[i].x), t.Sy(points[i].y)};
    FillWithBrush(t, PolygonRegion(surf.data(), counts, polygons, t.State().polyFillMode));
    Stroker s(t, SelectedPen(t.Dc()));
    const POINT* p = surf.data();
    for (int k = 0; k < polygons; ++k) {
        for (int i = 0; i < counts[k]; ++i) s.Segment(p[i], p[(i + 1) % counts[k]]);
        p += counts[k];
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    INT counts[1] = {count};
    return PolyPolygon(hdc, points, counts, 1);
}
