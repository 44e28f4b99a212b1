// Rectangle helpers, region painting and pattern transfers.
#include "internal.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/raster_ops.h"
#include "win32/regions.h"

using namespace win32::detail;

namespace {

// A brush argument may also be a system colour index plus one.
bool ResolveBrush(HBRUSH brush, BrushData* out) {
    auto value = reinterpret_cast<ULONG_PTR>(brush);
    if (value >= 1 && value <= 31) brush = GetSysColorBrush(static_cast<int>(value - 1));
    bool ok = false;
    *out = BrushFromHandle(brush, &ok);
    return ok;
}

RECT SurfaceRect(const DrawTarget& t, const RECT& logical) {
    return RECT{t.Sx(logical.left), t.Sy(logical.top), t.Sx(logical.right), t.Sy(logical.bottom)};
}

// Paints a region given in surface coordinates with a brush and a ternary operation.
BOOL Paint(DrawTarget& t, const Region& r, const BrushData* brush, BYTE rop3) {
    PatternSource p = brush ? PatternSource(*brush, t) : PatternSource{};
    FillRegionRop3(t, r, p, rop3);
    return TRUE;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    BrushData b;
    if (!rect || !ResolveBrush(brush, &b)) return 0;
    DrawTarget t(hdc);
    if (!t.Ok()) return 0;
    Record(hdc, "FillRect", {rect->left, rect->top, rect->right, rect->bottom});
    return Paint(t, Region::FromRect(SurfaceRect(t, *rect)), &b, ROP3_INDEX(PATCOPY));
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    BrushData b;
    if (!rect || !ResolveBrush(brush, &b)) return 0;
    DrawTarget t(hdc);
    if (!t.Ok()) return 0;
    Record(hdc, "FrameRect", {rect->left, rect->top, rect->right, rect->bottom});
    RECT r = SurfaceRect(t, *rect);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    Region outer = Region::FromRect(r);
    Region frame = Region::Combine(outer, Region::FromRect(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}),
                                   RGN_DIFF);
    return Paint(t, frame, &b, ROP3_INDEX(PATCOPY));
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    if (!rect) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "InvertRect", {rect->left, rect->top, rect->right, rect->bottom});
    return Paint(t, Region::FromRect(SurfaceRect(t, *rect)), nullptr, ROP3_INDEX(DSTINVERT));
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    if (!rect) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "DrawFocusRect", {rect->left, rect->top, rect->right, rect->bottom});
    RECT r = SurfaceRect(t, *rect);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    Region frame = Region::Combine(Region::FromRect(r),
                                   Region::FromRect(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), RGN_DIFF);
    // Every other pixel of the frame is inverted: those whose device x + y is even.
    const POINT o = t.DeviceOrigin();
    Surface& s = t.Pixels();
    for (const RECT& rc : frame.Rects())
        for (LONG y = rc.top; y < rc.bottom; ++y)
            t.Clip().ClipSpan(y, rc.left, rc.right, [&](LONG a, LONG b) {
                for (LONG x = a; x < b; ++x)
                    if (((x - o.x + y - o.y) & 1) == 0) s.Row(y)[x] ^= 0x00FFFFFF;
            });
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "PatBlt", {x, y, width, height, rop});
    const BYTE index = ROP3_INDEX(rop);
    if (RopUsesSource(index)) return FALSE;
    RECT r = NormalizedRect(RECT{x, y, x + width, y + height});
    BrushData b = SelectedBrush(t.Dc());
    return Paint(t, Region::FromRect(SurfaceRect(t, r)), &b, index);
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    Region* r = RegionOf(rgn);
    BrushData b;
    if (!r || !ResolveBrush(brush, &b)) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "FillRgn", {});
    return Paint(t, ToSurface(t, *r), &b, ROP3_INDEX(PATCOPY));
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
    Region* r = RegionOf(rgn);
    if (!r) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "PaintRgn", {});
    BrushData b = SelectedBrush(t.Dc());
    PatternSource p(b, t);
    Region s = ToSurface(t, *r);
    for (const RECT& rc : s.Rects())
        for (LONG y = rc.top; y < rc.bottom; ++y) FillSpanRop2(t, y, rc.left, rc.right, p, t.State().rop2);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
    Region* r = RegionOf(rgn);
    if (!r) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "InvertRgn", {});
    return Paint(t, ToSurface(t, *r), nullptr, ROP3_INDEX(DSTINVERT));
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height) {
    Region* r = RegionOf(rgn);
    BrushData b;
    if (!r || !ResolveBrush(brush, &b) || width <= 0 || height <= 0) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "FrameRgn", {width, height});
    // The frame is what is left of the region when it is shrunk by the width and height.
    Region inner = *r;
    for (auto [dx, dy] : {std::pair{width, 0}, {-width, 0}, {0, height}, {0, -height}}) {
        Region moved = *r;
        moved.Offset(dx, dy);
        inner = Region::Combine(inner, moved, RGN_AND);
    }
    return Paint(t, ToSurface(t, Region::Combine(*r, inner, RGN_DIFF)), &b, ROP3_INDEX(PATCOPY));
}
