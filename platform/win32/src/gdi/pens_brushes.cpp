// Pens, brushes and palettes.
#include <cstring>

#include "internal.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"

using namespace win32::detail;

namespace {

HPEN AddPen(const PenData& p) {
    auto o = std::make_shared<GdiObject>();
    o->type = p.extended ? OBJ_EXTPEN : OBJ_PEN;
    o->payload = p;
    return static_cast<HPEN>(AddGdiObject(std::move(o)));
}

HBRUSH AddBrush(BrushData b) {
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_BRUSH;
    o->payload = std::move(b);
    return static_cast<HBRUSH>(AddGdiObject(std::move(o)));
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    PenData p;
    p.style = static_cast<UINT>(style);
    p.width = width < 0 ? 0 : width;
    p.color = color;
    // Styled lines are cosmetic: a wider dashed or dotted pen is drawn solid.
    if (p.width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT) p.style = PS_SOLID;
    return AddPen(p);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD penStyle, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* style) {
    const DWORD kind = penStyle & PS_STYLE_MASK;
    const bool cosmetic = (penStyle & PS_TYPE_MASK) == PS_COSMETIC;
    if (!brush || kind == PS_USERSTYLE || styleCount != 0 || style != nullptr || kind > PS_ALTERNATE ||
        (cosmetic && width != 1) || (!cosmetic && kind == PS_ALTERNATE) ||
        (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    PenData p;
    p.style = brush->lbStyle == BS_NULL ? static_cast<UINT>(PS_NULL) | (penStyle & ~PS_STYLE_MASK) : penStyle;
    p.width = static_cast<int>(width);
    p.color = brush->lbColor;
    p.extended = true;
    return AddPen(p);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    BrushData b;
    b.color = color;
    return AddBrush(std::move(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BrushData b;
    b.style = BS_HATCHED;
    b.color = color;
    b.hatch = hatch;
    return AddBrush(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto bmp = BitmapOf(bitmap);
    if (!bmp || !bmp->surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (bmp->Shadowed()) bmp->PullBits();
    auto copy = std::make_shared<Surface>(bmp->width, bmp->height);
    for (int y = 0; y < bmp->height; ++y)
        std::memcpy(copy->Row(y), bmp->surface->Row(y), static_cast<std::size_t>(bmp->width) * sizeof(DWORD));
    copy->monochrome = bmp->surface->monochrome || (bmp->dib && bmp->bitsPixel == 1);
    BrushData b;
    b.style = BS_PATTERN;
    b.pattern = std::move(copy);
    return AddBrush(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: {
        BrushData b;
        b.style = BS_NULL;
        return AddBrush(std::move(b));
    }
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    PaletteData p;
    p.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_PAL;
    o->payload = std::move(p);
    return static_cast<HPALETTE>(AddGdiObject(std::move(o)));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    auto o = GetGdiObject(palette, OBJ_PAL);
    if (!o) return 0;
    const auto& e = std::get<PaletteData>(o->payload).entries;
    if (!entries) return static_cast<UINT>(e.size());
    UINT n = 0;
    for (UINT i = start; i < e.size() && n < count; ++i, ++n) entries[n] = e[i];
    return n;
}

BOOL UnrealizeObject(HGDIOBJ object) { return GetGdiObject(object) ? TRUE : FALSE; }

BOOL GdiFlush() { return TRUE; }
