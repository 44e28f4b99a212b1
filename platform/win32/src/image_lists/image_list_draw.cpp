// Drawing images of a list: normally (the background colour fills the mask area, or the
// mask makes it transparent), masks alone, images alone, blended, and with an overlay.
#include <algorithm>
#include <cstddef>

#include "../gdi/internal.h"
#include "image_list_object.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/image_lists.h"

using namespace win32::detail;

namespace {

DWORD Mix(DWORD a, DWORD b, DWORD bWeight) {  // bWeight of 255
    DWORD out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const DWORD x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        out |= ((x * (255 - bWeight) + y * bWeight + 127) / 255) << shift;
    }
    return out;
}

struct DrawRequest {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int srcX = 0;  // the part of the image drawn starts here
    int srcY = 0;
    COLORREF background = CLR_NONE;  // resolved: the list's colour for CLR_DEFAULT
    COLORREF foreground = CLR_NONE;  // resolved: the highlight colour for CLR_DEFAULT
    UINT style = ILD_NORMAL;
};

void DrawImage(DrawTarget& t, const ImageListObject& list, int index, const DrawRequest& r) {
    const bool imageOnly = (r.style & ILD_IMAGE) != 0;
    const bool maskOnly = (r.style & ILD_MASK) && !imageOnly;
    const bool masked = list.HasMask() && !imageOnly;
    const bool transparent = masked && ((r.style & ILD_TRANSPARENT) || r.background == CLR_NONE);
    // Blending needs the mask, as documented; 50 percent wins over 25.
    DWORD blend = 0;
    if (list.HasMask() && (r.style & ILD_BLEND50)) blend = 128;
    else if (list.HasMask() && (r.style & ILD_BLEND25)) blend = 64;
    const DWORD backPixel = PixelFromColor(r.background & 0xFFFFFF);
    const DWORD forePixel = PixelFromColor(r.foreground & 0xFFFFFF);
    const bool alpha = list.HasAlpha(index) && !imageOnly && !maskOnly;
    Surface& d = t.Pixels();
    for (int j = 0; j < r.height; ++j)
        for (int i = 0; i < r.width; ++i) {
            const LONG sx = t.Sx(r.x + i), sy = t.Sy(r.y + j);
            if (!t.Visible(sx, sy)) continue;
            DWORD& out = d.Row(sy)[sx];
            const DWORD dest = out & 0xFFFFFF;
            const int ix = r.srcX + i, iy = r.srcY + j;
            const bool clear = list.Transparent(index, ix, iy);
            DWORD p;
            if (maskOnly) {
                p = (list.HasMask() && clear) ? 0xFFFFFF : 0;
                if (r.style & ILD_TRANSPARENT) p &= dest;  // the mask is ANDed on
            } else if (masked && clear) {
                if (transparent) continue;
                p = backPixel;
            } else {
                const DWORD colour = list.Pixel(index, ix, iy);
                p = colour & 0xFFFFFF;
                if (blend) p = Mix(p, r.foreground == CLR_NONE ? dest : forePixel, blend);
                if (alpha) {
                    const DWORD under = (transparent || r.background == CLR_NONE) ? dest : backPixel;
                    p = Mix(under, p, colour >> 24);
                }
            }
            out = t.Monochrome() ? MonochromePixel(p) : p;
        }
}

}  // namespace

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
    auto l = GetImageList(list);
    if (!l) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(l->mutex);
    if (!l->Valid(index)) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "ImageList_DrawEx", {index, x, y, dx, dy, background, foreground, style});
    DrawRequest r;
    r.x = x;
    r.y = y;
    r.width = dx > 0 ? std::min(dx, l->Cx()) : l->Cx();
    r.height = dy > 0 ? std::min(dy, l->Cy()) : l->Cy();
    r.background = background == CLR_DEFAULT ? l->background : background;
    r.foreground = foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
    r.style = style;
    DrawImage(t, *l, index, r);
    const UINT overlay = (style & ILD_OVERLAYMASK) >> 8;
    if (overlay && l->Valid(l->overlays[overlay])) {
        DrawRequest o = r;
        o.style = ILD_TRANSPARENT;
        DrawImage(t, *l, l->overlays[overlay], o);
    }
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
    return ImageList_DrawEx(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p) {
    // The record up to and including dwRop is what every version has.
    constexpr DWORD kMinimumSize = offsetof(IMAGELISTDRAWPARAMS, fState);
    if (!p || p->cbSize < kMinimumSize) return FALSE;
    auto l = GetImageList(p->himl);
    if (!l) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(l->mutex);
    if (!l->Valid(p->i)) return FALSE;
    DrawRequest r;
    r.srcX = std::clamp(p->xBitmap, 0, l->Cx());
    r.srcY = std::clamp(p->yBitmap, 0, l->Cy());
    const int cx = p->cx > 0 ? p->cx : l->Cx();
    const int cy = p->cy > 0 ? p->cy : l->Cy();
    r.width = std::min(cx, l->Cx() - r.srcX);
    r.height = std::min(cy, l->Cy() - r.srcY);
    r.background = p->rgbBk == CLR_DEFAULT ? l->background : p->rgbBk;
    r.foreground = p->rgbFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p->rgbFg;
    r.style = p->fStyle;
    Record(p->hdcDst, "ImageList_DrawIndirect",
           {p->i, p->x, p->y, p->cx, p->cy, p->xBitmap, p->yBitmap, p->fStyle, p->dwRop});
    if (!(p->fStyle & ILD_ROP)) {
        DrawTarget t(p->hdcDst);
        if (!t.Ok()) return FALSE;
        r.x = p->x;
        r.y = p->y;
        DrawImage(t, *l, p->i, r);
        return TRUE;
    }
    // The raster operation combines the image part, unmasked, with the destination.
    if (r.width <= 0 || r.height <= 0) return TRUE;
    HDC memory = CreateCompatibleDC(p->hdcDst);
    if (!memory) return FALSE;
    HBITMAP part = CreateCompatibleBitmap(p->hdcDst, r.width, r.height);
    HGDIOBJ old = part ? SelectObject(memory, part) : nullptr;
    BOOL ok = FALSE;
    if (old) {
        DrawTarget t(memory);
        if (t.Ok()) {
            r.style = ILD_IMAGE;
            DrawImage(t, *l, p->i, r);
            ok = BitBlt(p->hdcDst, p->x, p->y, r.width, r.height, memory, 0, 0, p->dwRop);
        }
        SelectObject(memory, old);
    }
    if (part) DeleteObject(part);
    DeleteDC(memory);
    return ok;
}
