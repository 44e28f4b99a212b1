// Bit-block transfers with ternary raster operations.
#include <algorithm>
#include <cstring>

#include "blit.h"
#include "win32/raster_ops.h"

namespace win32::detail {
namespace {

// One row of a transfer without stretching: the source pixels [s, s + n) onto the
// destination pixels starting at x of row y.
template <typename Source>
void TransferRow(DWORD* out, const DWORD* in, LONG x, LONG n, LONG y, BYTE rop3, const PatternSource& pattern,
                 bool usesPattern, Source&& source) {
    if (!usesPattern && rop3 == 0xCC) {  // SRCCOPY
        for (LONG i = 0; i < n; ++i) out[x + i] = source(in[i]);
        return;
    }
    const bool uniform = !usesPattern || pattern.Uniform();
    const DWORD fixed = usesPattern && uniform ? pattern.Color() : 0;
    for (LONG i = 0; i < n; ++i) {
        DWORD p = fixed;
        if (!uniform && !pattern.At(x + i, y, &p)) continue;  // a transparent hatch gap
        DWORD& d = out[x + i];
        d = Rop3Pixel(rop3, p, source(in[i]), d & 0x00FFFFFF);
    }
}

// A transfer of the same size without a mask and without mirroring, row by row and clip
// rectangle by clip rectangle; the pixels are those of the general path below.
void StraightTransfer(DrawTarget& t, LONG x, LONG y, LONG width, LONG height, const BlitSource& src, BYTE rop3,
                      const PatternSource& pattern, bool usesPattern) {
    const Surface& from = *src.pixels;
    // Only where the source has pixels: the rest of the destination stays as it is.
    RECT r{std::max(x, x - src.x), std::max(y, y - src.y), std::min(x + width, x - src.x + from.Width()),
           std::min(y + height, y - src.y + from.Height())};
    if (r.left >= r.right || r.top >= r.bottom) return;
    Surface& d = t.Pixels();
    // The source may be the destination itself (scrolling): read from a copy of the block.
    std::unique_ptr<Surface> copy;
    const Surface* read = &from;
    LONG readX = src.x + (r.left - x), readY = src.y + (r.top - y);
    if (&from == &d) {
        copy = std::make_unique<Surface>(r.right - r.left, r.bottom - r.top);
        for (LONG j = 0; j < r.bottom - r.top; ++j)
            std::memcpy(copy->Row(j), from.Row(readY + j) + readX, sizeof(DWORD) * static_cast<std::size_t>(r.right - r.left));
        read = copy.get();
        readX = 0;
        readY = 0;
    }
    const bool monoToColor = from.monochrome && !t.Monochrome();
    const bool colorToMono = !from.monochrome && t.Monochrome();
    const DWORD fore = t.DevicePixel(t.State().textColor), back = t.DevicePixel(t.State().bkColor);
    const DWORD bkPixel = src.bkPixel;
    ForEachClipped(t, r, [&](const RECT& part) {
        for (LONG row = part.top; row < part.bottom; ++row) {
            const DWORD* in = read->Row(readY + (row - r.top)) + readX + (part.left - r.left);
            DWORD* out = d.Row(row);
            const LONG n = part.right - part.left;
            if (monoToColor)
                TransferRow(out, in, part.left, n, row, rop3, pattern, usesPattern,
                            [&](DWORD v) { return (v & 0x00FFFFFF) ? back : fore; });
            else if (colorToMono)
                TransferRow(out, in, part.left, n, row, rop3, pattern, usesPattern,
                            [&](DWORD v) { return (v & 0x00FFFFFF) == bkPixel ? DWORD{0xFFFFFF} : DWORD{0}; });
            else
                TransferRow(out, in, part.left, n, row, rop3, pattern, usesPattern,
                            [](DWORD v) { return v & 0x00FFFFFF; });
        }
    });
}

}  // namespace

void StretchTransfer(DrawTarget& t, LONG x, LONG y, LONG width, LONG height, const BlitSource* source, BYTE rop3,
                     const Surface* mask, POINT maskOrigin, BYTE maskRop) {
    const bool usesSource = RopUsesSource(rop3) || (mask && RopUsesSource(maskRop));
    const bool usesPattern = RopUsesPattern(rop3) || (mask && RopUsesPattern(maskRop));
    PatternSource pattern;
    if (usesPattern) {
        pattern = PatternSource(SelectedBrush(t.Dc()), t);
        if (pattern.Null()) return;
    }
    if (!mask && !usesSource) {
        FillRegionRop3(t, Region::FromRect(NormalizedRect(RECT{x, y, x + width, y + height})), pattern, rop3);
        return;
    }
    if (!mask && source && source->pixels && width > 0 && height > 0 && width == source->width &&
        height == source->height) {
        StraightTransfer(t, x, y, width, height, *source, rop3, pattern, usesPattern);
        return;
    }
    // Copy the source first: it may be the destination itself (scrolling).
    std::unique_ptr<Surface> copy;
    BlitSource src{};
    if (usesSource) {
        if (!source || !source->pixels) return;
        src = *source;
        const LONG sx0 = src.width < 0 ? src.x + src.width : src.x;
        const LONG sy0 = src.height < 0 ? src.y + src.height : src.y;
        const LONG sw = src.width < 0 ? -src.width : src.width, sh = src.height < 0 ? -src.height : src.height;
        copy = std::make_unique<Surface>(sw, sh);
        copy->monochrome = src.pixels->monochrome;
        for (LONG j = 0; j < sh; ++j)
            for (LONG i = 0; i < sw; ++i) {
                // Pixels outside the source read as the destination would: unchanged marks below.
                LONG px = sx0 + i, py = sy0 + j;
                copy->Set(i, j, src.pixels->InBounds(px, py) ? (src.pixels->Get(px, py) & 0x00FFFFFF) : 0xFF000000);
            }
        src.x = src.width < 0 ? sw : 0;
        src.y = src.height < 0 ? sh : 0;
    }
    const bool monoToColor = usesSource && copy->monochrome && !t.Monochrome();
    const bool colorToMono = usesSource && !copy->monochrome && t.Monochrome();
    const DWORD fore = t.DevicePixel(t.State().textColor), back = t.DevicePixel(t.State().bkColor);
    Surface& d = t.Pixels();
    auto put = [&](LONG dx, LONG dy, LONG sx, LONG sy) {
        if (!t.Visible(dx, dy)) return;
        DWORD s = 0;
        BYTE rop = rop3;
        if (mask) {
            LONG mx = maskOrigin.x + (dx - (width < 0 ? x + width : x));
            LONG my = maskOrigin.y + (dy - (height < 0 ? y + height : y));
            bool bit = mask->InBounds(mx, my) && (mask->Get(mx, my) & 0xFFFFFF) != 0;
            if (!bit) rop = maskRop;
        }
        if (usesSource) {
            s = copy->Get(sx, sy);
            if (s & 0xFF000000) return;  // outside the source
            if (monoToColor) s = s ? back : fore;
            else if (colorToMono) s = s == src.bkPixel ? 0xFFFFFF : 0;
        }
        DWORD p = 0;
        if (usesPattern && !pattern.At(dx, dy, &p)) return;  // a transparent hatch gap
        DWORD& out = d.Row(dy)[dx];
        out = Rop3Pixel(rop, p, s, out & 0x00FFFFFF);
    };
    if (usesSource) {
        ForEachStretched(x, y, width, height, src.x, src.y, src.width, src.height, put);
    } else {
        RECT r = NormalizedRect(RECT{x, y, x + width, y + height});
        for (LONG j = r.top; j < r.bottom; ++j)
            for (LONG i = r.left; i < r.right; ++i) put(i, j, 0, 0);
    }
}

}  // namespace win32::detail

using namespace win32::detail;

namespace {

BOOL Transfer(const char* name, HDC dest, int x, int y, int width, int height, HDC srcDc, int xSrc, int ySrc,
              int srcWidth, int srcHeight, DWORD rop, HBITMAP mask = nullptr, int xMask = 0, int yMask = 0) {
    DrawTarget t(dest);
    if (!t.Ok()) return FALSE;
    Record(dest, name, {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, rop});
    const BYTE fore = ROP3_INDEX(rop);
    const BYTE back = static_cast<BYTE>((rop >> 24) & 0xFF);
    const bool needsSource = RopUsesSource(fore) || (mask && RopUsesSource(back));
    std::shared_ptr<BitmapObject> maskBitmap;
    if (mask) {
        maskBitmap = BitmapOf(mask);
        if (!maskBitmap || !maskBitmap->surface->monochrome) return FALSE;
    }
    BlitSource src;
    std::unique_ptr<DrawTarget> s;
    if (needsSource) {
        s = std::make_unique<DrawTarget>(srcDc, false);
        if (!s->Ok()) return FALSE;
        src.pixels = &s->Pixels();
        src.x = s->Sx(xSrc);
        src.y = s->Sy(ySrc);
        src.width = srcWidth;
        src.height = srcHeight;
        src.bkPixel = PixelFromColor(s->State().bkColor & 0xFFFFFF);
    }
    StretchTransfer(t, t.Sx(x), t.Sy(y), width, height, needsSource ? &src : nullptr, fore,
                    maskBitmap ? maskBitmap->surface.get() : nullptr, POINT{xMask, yMask}, back);
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    return Transfer("BitBlt", dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
    return Transfer("StretchBlt", dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop);
}

BOOL MaskBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, HBITMAP mask, int xMask,
             int yMask, DWORD rop) {
    if (!mask) rop = (rop & 0x00FFFFFF) | ((rop << 8) & 0xFF000000);
    return Transfer("MaskBlt", dest, x, y, width, height, src, xSrc, ySrc, width, height, rop, mask, xMask, yMask);
}
