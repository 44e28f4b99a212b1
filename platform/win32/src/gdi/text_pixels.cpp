// Coverage masks onto a context's pixels, for the text functions.
#include "internal.h"

namespace win32::detail {

bool DrawTextPixels(HDC hdc, int x, int y, int width, int height, const BYTE* coverage, const RECT* background) {
    DrawTarget t(hdc);
    if (!t.Ok() || width < 0 || height < 0 || (!coverage && width * height > 0)) return false;
    const DcState& s = t.State();
    if (background) {
        PatternSource bk = PatternSource::Solid(t.DevicePixel(s.bkColor));
        RECT r = NormalizedRect(*background);
        for (LONG row = r.top; row < r.bottom; ++row) FillSpanRop3(t, t.Sy(row), t.Sx(r.left), t.Sx(r.right), bk, 0xF0);
    }
    const DWORD text = t.DevicePixel(s.textColor);
    Surface& px = t.Pixels();
    // The mask's box on the surface, walked clip rectangle by clip rectangle.
    const LONG left = t.Sx(x), top = t.Sy(y);
    ForEachClipped(t, RECT{left, top, left + width, top + height}, [&](const RECT& part) {
        for (LONG sy = part.top; sy < part.bottom; ++sy) {
            const BYTE* cov = coverage + static_cast<std::size_t>(sy - top) * static_cast<std::size_t>(width);
            DWORD* row = px.Row(sy);
            for (LONG sx = part.left; sx < part.right; ++sx) {
                const DWORD c = cov[sx - left];
                if (c == 0) continue;
                DWORD& d = row[sx];
                DWORD src = text;
                if (c < 255 && !t.Monochrome()) {
                    // Partial coverage blends the text colour over what is there.
                    src = 0;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        DWORD a = (text >> shift) & 0xFF, b = (d >> shift) & 0xFF;
                        src |= ((a * c + b * (255 - c) + 127) / 255) << shift;
                    }
                } else if (c < 128) {
                    continue;
                }
                d = Rop2Pixel(s.rop2, src, d & 0x00FFFFFF);
            }
        }
    });
    return true;
}

}  // namespace win32::detail
