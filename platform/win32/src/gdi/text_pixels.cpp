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
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const DWORD c = coverage[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i)];
            if (c == 0) continue;
            const LONG sx = t.Sx(x + i), sy = t.Sy(y + j);
            if (!t.Visible(sx, sy)) continue;
            DWORD& d = px.Row(sy)[sx];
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
    return true;
}

}  // namespace win32::detail
