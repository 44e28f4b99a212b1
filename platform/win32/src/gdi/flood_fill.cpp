// Flood fills with the selected brush, iterative over spans.
#include <vector>

#include "internal.h"
#include "win32/drawing.h"

using namespace win32::detail;

BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type) {
    if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "ExtFloodFill", {x, y, color, type});
    const LONG sx = t.Sx(x), sy = t.Sy(y);
    if (!t.Visible(sx, sy)) return FALSE;
    Surface& s = t.Pixels();
    const DWORD key = t.DevicePixel(color);
    auto fillable = [&](LONG px, LONG py) {
        if (!t.Visible(px, py)) return false;
        const DWORD v = s.Get(px, py) & 0xFFFFFF;
        return type == FLOODFILLBORDER ? v != key : v == key;
    };
    if (!fillable(sx, sy)) return FALSE;
    // Mark the area first, then paint it: painting may produce the key colour again.
    const int w = s.Width(), h = s.Height();
    std::vector<bool> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    auto idx = [&](LONG px, LONG py) { return static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px); };
    std::vector<Region::Span> spans;
    std::vector<POINT> stack{{sx, sy}};
    while (!stack.empty()) {
        POINT p = stack.back();
        stack.pop_back();
        if (seen[idx(p.x, p.y)] || !fillable(p.x, p.y)) continue;
        LONG l = p.x, r = p.x;
        while (l > 0 && !seen[idx(l - 1, p.y)] && fillable(l - 1, p.y)) --l;
        while (r + 1 < w && !seen[idx(r + 1, p.y)] && fillable(r + 1, p.y)) ++r;
        for (LONG i = l; i <= r; ++i) seen[idx(i, p.y)] = true;
        spans.push_back({p.y, l, r + 1});
        for (LONG ny : {p.y - 1, p.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (LONG i = l; i <= r; ++i)
                if (!seen[idx(i, ny)] && fillable(i, ny)) stack.push_back({i, ny});
        }
    }
    PatternSource brush(SelectedBrush(t.Dc()), t);
    for (const auto& sp : spans) FillSpanRop3(t, sp.y, sp.x0, sp.x1, brush, 0xF0);
    return TRUE;
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF color) { return ExtFloodFill(hdc, x, y, color, FLOODFILLBORDER); }
