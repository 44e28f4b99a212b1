// Shared helpers of the graphics area: drawing targets, raster operations and patterns.
#pragma once

#include <memory>
#include <optional>

#include "win32/detail/dc_object.h"
#include "win32/detail/gdi_object.h"
#include "win32/detail/region_data.h"
#include "win32/detail/surface.h"
#include "win32/gdi_types.h"

namespace win32::detail {

// ---- raster operations --------------------------------------------------------------------
// Applied bit by bit: bit i of the table `code` (the ROP2 code minus one) is the result for
// pen bit (i >> 1) and destination bit (i & 1).
inline DWORD Rop2Pixel(int rop2, DWORD p, DWORD d) {
    const unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
    DWORD r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    return r & 0x00FFFFFF;
}
// Bit i of `index` is the result for pattern bit (i >> 2), source bit ((i >> 1) & 1) and
// destination bit (i & 1).
inline DWORD Rop3Pixel(BYTE index, DWORD p, DWORD s, DWORD d) {
    DWORD r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(index & (1 << i))) continue;
        DWORD term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        r |= term;
    }
    return r & 0x00FFFFFF;
}
inline bool RopUsesSource(BYTE index) { return (((index >> 2) ^ index) & 0x33) != 0; }
inline bool RopUsesPattern(BYTE index) { return (((index >> 4) ^ index) & 0x0F) != 0; }

// A raster operation whose pattern and source pixels are fixed is a function of the
// destination alone, bit by bit: each result bit is the table's entry for a destination bit
// of 1 or of 0. Equal to Rop2Pixel / Rop3Pixel for those pixels, at the cost of two masks.
struct FixedRop {
    DWORD ones = 0;   // result bits where the destination bit is 1
    DWORD zeros = 0;  // and where it is 0
    static FixedRop Of3(BYTE index, DWORD p, DWORD s) {
        return FixedRop{Rop3Pixel(index, p, s, 0x00FFFFFF), Rop3Pixel(index, p, s, 0)};
    }
    static FixedRop Of2(int rop2, DWORD pen) { return FixedRop{Rop2Pixel(rop2, pen, 0x00FFFFFF), Rop2Pixel(rop2, pen, 0)}; }
    // The destination does not matter: every pixel becomes `ones`.
    bool Constant() const { return ones == zeros; }
    DWORD Apply(DWORD d) const { return (d & ones) | (~d & zeros & 0x00FFFFFF); }
    // Applies the operation to the pixels [x0, x1) of a row: a plain fill where it can.
    void Row(DWORD* row, LONG x0, LONG x1) const;
};

// ---- drawing targets ------------------------------------------------------------------------
// The pixels, clip and coordinate offset of one operation on a device context. A shadowed
// DIB section is converted in on opening and out again when the target closes.
class DrawTarget {
public:
    explicit DrawTarget(HDC hdc, bool writes = true);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    bool Ok() const { return dc_ != nullptr && surface_ != nullptr; }
    DcObject& Dc() { return *dc_; }
    DcState& State() { return dc_->state; }
    Surface& Pixels() { return *surface_; }
    const Region& Clip() const { return clip_; }
    bool Monochrome() const { return surface_->monochrome; }
    // Logical to surface coordinates.
    LONG Sx(LONG x) const { return x + dx_; }
    LONG Sy(LONG y) const { return y + dy_; }
    LONG OffsetX() const { return dx_; }
    LONG OffsetY() const { return dy_; }
    // Device (0, 0) of the context on the surface, for brush origins.
    POINT DeviceOrigin() const { return dc_->origin; }
    bool Visible(LONG sx, LONG sy) const { return clip_.Contains(sx, sy); }
    // A colour as a pixel of this target (black or white on a monochrome one).
    DWORD DevicePixel(COLORREF c) const;

private:
    std::shared_ptr<DcObject> dc_;
    Surface* surface_ = nullptr;
    std::shared_ptr<BitmapObject> bitmap_;
    Region clip_;
    LONG dx_ = 0;
    LONG dy_ = 0;
    bool writes_ = true;
};

// The clip of a context in surface coordinates: the surface, the device clip and the
// context's own clip region together.
Region EffectiveClip(const DcObject& dc);
// Logical to device coordinates of the context (MM_TEXT).
inline POINT LogicalToDevice(const DcState& s, POINT p) {
    return POINT{p.x - s.windowOrg.x + s.viewportOrg.x, p.y - s.windowOrg.y + s.viewportOrg.y};
}

// ---- patterns --------------------------------------------------------------------------------------
// The pixels a brush paints at surface positions, in a target's colours.
class PatternSource {
public:
    PatternSource() = default;
    PatternSource(const BrushData& brush, DrawTarget& t);
    static PatternSource Solid(DWORD pixel);

    bool Null() const { return null_; }
    // One pixel everywhere (a solid brush): the fast paths paint it row by row.
    bool Uniform() const { return !null_ && solid_; }
    DWORD Color() const { return color_; }
    // The brush pixel at a surface position; false where a hatch's gaps are transparent.
    bool At(LONG x, LONG y, DWORD* pixel) const;
    // The pixels [a, b) of a surface row through `rop3` with this (not null) brush, the
    // pattern walked along the row: the pixels of At, without its division per pixel.
    void ApplyRow(DWORD* row, LONG y, LONG a, LONG b, BYTE rop3) const;

private:
    bool null_ = true;
    bool solid_ = true;
    DWORD color_ = 0;
    DWORD back_ = 0;
    bool backTransparent_ = false;
    int hatch_ = -1;
    std::shared_ptr<Surface> pattern_;
    DWORD monoFore_ = 0;  // a monochrome pattern's 0 and 1 pixels
    DWORD monoBack_ = 0;
    bool mono_ = false;
    LONG orgX_ = 0;
    LONG orgY_ = 0;
};

// The selected brush of a context (the DC brush colour for DC_BRUSH).
BrushData SelectedBrush(const DcObject& dc);
PenData SelectedPen(const DcObject& dc);
BrushData BrushFromHandle(HBRUSH brush, bool* ok);

// Spans in surface coordinates, clipped to the target.
void FillSpanRop2(DrawTarget& t, LONG y, LONG x0, LONG x1, const PatternSource& p, int rop2);
void FillSpanRop3(DrawTarget& t, LONG y, LONG x0, LONG x1, const PatternSource& p, BYTE rop3);
void FillRegionRop3(DrawTarget& t, const Region& surfaceRegion, const PatternSource& p, BYTE rop3);
// Calls fn(rect) for each part of the surface rectangle `r` inside the target's clip, the clip's
// rectangle list walked once.
template <typename F>
void ForEachClipped(const DrawTarget& t, const RECT& r, F&& fn) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    for (const RECT& c : t.Clip().Rects()) {
        if (c.top >= r.bottom) break;
        if (c.bottom <= r.top) continue;
        RECT i{c.left > r.left ? c.left : r.left, c.top > r.top ? c.top : r.top,
               c.right < r.right ? c.right : r.right, c.bottom < r.bottom ? c.bottom : r.bottom};
        if (i.left < i.right) fn(i);
    }
}
// One pen pixel with the context's ROP2 (clipped).
void PlotPixel(DrawTarget& t, LONG sx, LONG sy, DWORD pixel, int rop2);

// ---- shared pieces --------------------------------------------------------------------------------
// Pixels along a line from (x0, y0) towards (x1, y1), the last one excluded, in the original's
// order and choice of pixels; fn(x, y) for each.
template <typename F>
void LinePixels(LONG x0, LONG y0, LONG x1, LONG y1, F&& fn);

RECT NormalizedRect(const RECT& r);
// A region in logical coordinates moved to surface coordinates.
Region ToSurface(const DrawTarget& t, const Region& logical);
// Polygon interiors as spans (pixel centres inside, the right and bottom edges excluded).
Region PolygonRegion(const POINT* points, const INT* counts, int polygons, int fillMode);
Region EllipseRegion(LONG left, LONG top, LONG right, LONG bottom);
Region RoundRectRegion(LONG left, LONG top, LONG right, LONG bottom, LONG ew, LONG eh);

void Record(HDC hdc, const char* operation, std::initializer_list<std::int64_t> args);
DWORD ColorTableEntry(const RGBQUAD& q);

template <typename F>
void LinePixels(LONG x0, LONG y0, LONG x1, LONG y1, F&& fn) {
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long adx = dx < 0 ? -dx : dx;
    const long long ady = dy < 0 ? -dy : dy;
    // The nearest pixel on the minor axis; a tie goes to the smaller coordinate (the
    // diamond's top or left vertex).
    auto nearest = [](long long num, long long den) -> long long {
        // ceil((2 * num - den) / (2 * den)) for den > 0
        long long n = 2 * num - den;
        long long d = 2 * den;
        long long q = n / d;
        if ((n % d != 0) && ((n > 0) == (d > 0))) ++q;
        return q;
    };
    if (adx >= ady) {
        const long long step = dx < 0 ? -1 : 1;
        for (long long i = 0; i < adx; ++i) {
            long long y = y0 + nearest(dy * i, adx);
            fn(static_cast<LONG>(x0 + step * i), static_cast<LONG>(y));
        }
    } else {
        const long long step = dy < 0 ? -1 : 1;
        for (long long i = 0; i < ady; ++i) {
            long long x = x0 + nearest(dx * i, ady);
            fn(static_cast<LONG>(x), static_cast<LONG>(y0 + step * i));
        }
    }
}

}  // namespace win32::detail
