// Brush patterns and the pixel loops shared by every drawing operation.
#include <algorithm>

#include "internal.h"
#include "win32/gdi_objects.h"

namespace win32::detail {
namespace {

LONG Mod(LONG v, LONG m) {
    LONG r = v % m;
    return r < 0 ? r + m : r;
}

bool HatchBit(int hatch, LONG x, LONG y) {
    switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

}  // namespace

PatternSource PatternSource::Solid(DWORD pixel) {
    PatternSource p;
    p.null_ = false;
    p.color_ = pixel;
    return p;
}

PatternSource::PatternSource(const BrushData& b, DrawTarget& t) {
    const DcState& s = t.State();
    orgX_ = t.DeviceOrigin().x + s.brushOrg.x;
    orgY_ = t.DeviceOrigin().y + s.brushOrg.y;
    switch (b.style) {
    case BS_SOLID:
        null_ = false;
        color_ = t.DevicePixel(b.color);
        break;
    case BS_HATCHED:
        null_ = false;
        solid_ = false;
        hatch_ = static_cast<int>(b.hatch);
        color_ = t.DevicePixel(b.color);
        back_ = t.DevicePixel(s.bkColor);
        backTransparent_ = s.bkMode == TRANSPARENT;
        break;
    case BS_PATTERN:
        if (!b.pattern || b.pattern->Width() == 0 || b.pattern->Height() == 0) break;
        null_ = false;
        solid_ = false;
        pattern_ = b.pattern;
        mono_ = b.pattern->monochrome && !t.Monochrome();
        // A monochrome pattern is drawn in the context's text (0) and background (1) colours.
        monoFore_ = t.DevicePixel(s.textColor);
        monoBack_ = t.DevicePixel(s.bkColor);
        break;
    default: break;
    }
}

bool PatternSource::At(LONG x, LONG y, DWORD* pixel) const {
    if (solid_) {
        *pixel = color_;
        return true;
    }
    if (hatch_ >= 0) {
        if (HatchBit(hatch_, Mod(x - orgX_, 8), Mod(y - orgY_, 8))) {
            *pixel = color_;
            return true;
        }
        *pixel = back_;
        return !backTransparent_;
    }
    LONG px = Mod(x - orgX_, pattern_->Width());
    LONG py = Mod(y - orgY_, pattern_->Height());
    DWORD v = pattern_->Get(px, py) & 0x00FFFFFF;
    if (mono_) v = v ? monoBack_ : monoFore_;
    *pixel = v;
    return true;
}

void PatternSource::ApplyRow(DWORD* row, LONG y, LONG a, LONG b, BYTE rop3) const {
    auto put = [&](LONG x, DWORD pat) {
        row[x] = rop3 == 0xF0 ? pat : Rop3Pixel(rop3, pat, 0, row[x] & 0x00FFFFFF);  // PATCOPY or any other
    };
    if (solid_) {
        for (LONG x = a; x < b; ++x) put(x, color_);
        return;
    }
    if (hatch_ >= 0) {
        const LONG py = Mod(y - orgY_, 8);
        LONG px = Mod(a - orgX_, 8);
        for (LONG x = a; x < b; ++x) {
            if (HatchBit(hatch_, px, py)) put(x, color_);
            else if (!backTransparent_) put(x, back_);
            if (++px == 8) px = 0;
        }
        return;
    }
    const LONG w = pattern_->Width();
    const DWORD* pattern = pattern_->Row(Mod(y - orgY_, pattern_->Height()));
    LONG px = Mod(a - orgX_, w);
    for (LONG x = a; x < b; ++x) {
        DWORD v = pattern[px] & 0x00FFFFFF;
        if (mono_) v = v ? monoBack_ : monoFore_;
        put(x, v);
        if (++px == w) px = 0;
    }
}

BrushData BrushFromHandle(HBRUSH brush, bool* ok) {
    auto o = GetGdiObject(brush, OBJ_BRUSH);
    const BrushData* b = BrushOf(o.get());
    *ok = b != nullptr;
    return b ? *b : BrushData{};
}

BrushData SelectedBrush(const DcObject& dc) {
    bool ok = false;
    BrushData b = BrushFromHandle(dc.state.brush, &ok);
    if (b.dcBrush) b.color = dc.state.dcBrushColor;
    if (!ok) b.style = BS_NULL;
    return b;
}

PenData SelectedPen(const DcObject& dc) {
    auto o = GetGdiObject(dc.state.pen, OBJ_PEN);
    const PenData* p = PenOf(o.get());
    if (!p) return PenData{PS_NULL, 0, 0, false, false};
    PenData r = *p;
    if (r.dcPen) r.color = dc.state.dcPenColor;
    return r;
}

void FixedRop::Row(DWORD* row, LONG x0, LONG x1) const {
    if (Constant()) {
        std::fill(row + x0, row + x1, ones);
        return;
    }
    for (LONG x = x0; x < x1; ++x) row[x] = Apply(row[x]);
}

namespace {

// The pixels [a, b) of row y through a pattern that is not uniform (and is used).
void PatternSpanRop3(Surface& s, LONG y, LONG a, LONG b, const PatternSource& p, BYTE rop3) {
    p.ApplyRow(s.Row(y), y, a, b, rop3);
}

}  // namespace

void FillSpanRop2(DrawTarget& t, LONG y, LONG x0, LONG x1, const PatternSource& p, int rop2) {
    if (p.Null() || x0 >= x1) return;
    Surface& s = t.Pixels();
    if (p.Uniform()) {
        const FixedRop op = FixedRop::Of2(rop2, p.Color());
        t.Clip().ClipSpan(y, x0, x1, [&](LONG a, LONG b) { op.Row(s.Row(y), a, b); });
        return;
    }
    t.Clip().ClipSpan(y, x0, x1, [&](LONG a, LONG b) {
        DWORD* row = s.Row(y);
        for (LONG x = a; x < b; ++x) {
            DWORD pen;
            if (!p.At(x, y, &pen)) continue;
            row[x] = rop2 == R2_COPYPEN ? pen : Rop2Pixel(rop2, pen, row[x] & 0x00FFFFFF);
        }
    });
}

void FillSpanRop3(DrawTarget& t, LONG y, LONG x0, LONG x1, const PatternSource& p, BYTE rop3) {
    if (x0 >= x1) return;
    const bool usesPattern = RopUsesPattern(rop3);
    if (usesPattern && p.Null()) return;
    Surface& s = t.Pixels();
    if (!usesPattern || p.Uniform()) {
        const FixedRop op = FixedRop::Of3(rop3, usesPattern ? p.Color() : 0, 0);
        t.Clip().ClipSpan(y, x0, x1, [&](LONG a, LONG b) { op.Row(s.Row(y), a, b); });
        return;
    }
    t.Clip().ClipSpan(y, x0, x1, [&](LONG a, LONG b) { PatternSpanRop3(s, y, a, b, p, rop3); });
}

void FillRegionRop3(DrawTarget& t, const Region& r, const PatternSource& p, BYTE rop3) {
    const bool usesPattern = RopUsesPattern(rop3);
    if (usesPattern && p.Null()) return;
    Surface& s = t.Pixels();
    const bool fixed = !usesPattern || p.Uniform();
    const FixedRop op = FixedRop::Of3(rop3, usesPattern && fixed ? p.Color() : 0, 0);
    for (const RECT& rc : r.Rects())
        ForEachClipped(t, rc, [&](const RECT& part) {
            for (LONG y = part.top; y < part.bottom; ++y) {
                if (fixed) op.Row(s.Row(y), part.left, part.right);
                else PatternSpanRop3(s, y, part.left, part.right, p, rop3);
            }
        });
}

void PlotPixel(DrawTarget& t, LONG sx, LONG sy, DWORD pixel, int rop2) {
    if (!t.Visible(sx, sy)) return;
    DWORD& d = t.Pixels().Row(sy)[sx];
    d = Rop2Pixel(rop2, pixel, d & 0x00FFFFFF);
}

RECT NormalizedRect(const RECT& r) {
    RECT n = r;
    if (n.left > n.right) std::swap(n.left, n.right);
    if (n.top > n.bottom) std::swap(n.top, n.bottom);
    return n;
}

Region ToSurface(const DrawTarget& t, const Region& logical) {
    Region r = logical;
    r.Offset(t.OffsetX(), t.OffsetY());
    return r;
}

DWORD ColorTableEntry(const RGBQUAD& q) {
    return (static_cast<DWORD>(q.rgbRed) << 16) | (static_cast<DWORD>(q.rgbGreen) << 8) | q.rgbBlue;
}

}  // namespace win32::detail
