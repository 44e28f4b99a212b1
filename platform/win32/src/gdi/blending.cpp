// Gradients, alpha blending and colour-keyed transfers; also exported by msimg32.dll.
#include <algorithm>
#include <cmath>

#include "blit.h"
#include "win32/detail/module_registry.h"
#include "win32/error_codes.h"
#include "win32/raster_ops.h"

using namespace win32::detail;

namespace {

DWORD Mix(DWORD c0, DWORD c1, long long num, long long den) {
    DWORD out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        long long a = (c0 >> shift) & 0xFF, b = (c1 >> shift) & 0xFF;
        out |= static_cast<DWORD>(a + (b - a) * num / den) << shift;
    }
    return out;
}

DWORD VertexPixel(const TRIVERTEX& v) {
    return (DWORD(v.Red >> 8) << 16) | (DWORD(v.Green >> 8) << 8) | DWORD(v.Blue >> 8);
}

void Put(DrawTarget& t, LONG x, LONG y, DWORD p) {
    if (!t.Visible(x, y)) return;
    t.Pixels().Set(x, y, t.Monochrome() ? MonochromePixel(p) : p);
}

bool FillGradientRect(DrawTarget& t, const TRIVERTEX& a, const TRIVERTEX& b, bool vertical) {
    const TRIVERTEX& l = a.x <= b.x ? a : b;
    const TRIVERTEX& r = a.x <= b.x ? b : a;
    const TRIVERTEX& tp = a.y <= b.y ? a : b;
    const TRIVERTEX& bt = a.y <= b.y ? b : a;
    const LONG x0 = t.Sx(l.x), x1 = t.Sx(r.x), y0 = t.Sy(tp.y), y1 = t.Sy(bt.y);
    if (x0 >= x1 || y0 >= y1) return true;
    // Colours run from the first vertex of the axis to the second, which is never reached.
    const DWORD c0 = VertexPixel(vertical ? tp : l), c1 = VertexPixel(vertical ? bt : r);
    for (LONG y = y0; y < y1; ++y)
        for (LONG x = x0; x < x1; ++x)
            Put(t, x, y, vertical ? Mix(c0, c1, y - y0, y1 - y0) : Mix(c0, c1, x - x0, x1 - x0));
    return true;
}

void FillGradientTriangle(DrawTarget& t, const TRIVERTEX& a, const TRIVERTEX& b, const TRIVERTEX& c) {
    POINT p[3] = {{t.Sx(a.x), t.Sy(a.y)}, {t.Sx(b.x), t.Sy(b.y)}, {t.Sx(c.x), t.Sy(c.y)}};
    INT counts[1] = {3};
    Region area = PolygonRegion(p, counts, 1, ALTERNATE);
    const double det = double(p[1].y - p[2].y) * (p[0].x - p[2].x) + double(p[2].x - p[1].x) * (p[0].y - p[2].y);
    if (det == 0) return;
    const DWORD ca = VertexPixel(a), cb = VertexPixel(b), cc = VertexPixel(c);
    for (const RECT& rc : area.Rects())
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x) {
                double wa = (double(p[1].y - p[2].y) * (x - p[2].x) + double(p[2].x - p[1].x) * (y - p[2].y)) / det;
                double wb = (double(p[2].y - p[0].y) * (x - p[2].x) + double(p[0].x - p[2].x) * (y - p[2].y)) / det;
                double wc = 1.0 - wa - wb;
                DWORD out = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    double v = wa * ((ca >> shift) & 0xFF) + wb * ((cb >> shift) & 0xFF) + wc * ((cc >> shift) & 0xFF);
                    out |= static_cast<DWORD>(std::clamp(std::lround(v), 0L, 255L)) << shift;
                }
                Put(t, x, y, out);
            }
}

DWORD Div255(DWORD v) { return (v + 127) / 255; }

}  // namespace

BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertexCount, PVOID mesh, ULONG meshCount, ULONG mode) {
    if (!vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "GradientFill", {vertexCount, meshCount, mode});
    for (ULONG i = 0; i < meshCount; ++i) {
        if (mode == GRADIENT_FILL_TRIANGLE) {
            const GRADIENT_TRIANGLE& g = static_cast<const GRADIENT_TRIANGLE*>(mesh)[i];
            if (g.Vertex1 >= vertexCount || g.Vertex2 >= vertexCount || g.Vertex3 >= vertexCount) return FALSE;
            FillGradientTriangle(t, vertices[g.Vertex1], vertices[g.Vertex2], vertices[g.Vertex3]);
        } else {
            const GRADIENT_RECT& g = static_cast<const GRADIENT_RECT*>(mesh)[i];
            if (g.UpperLeft >= vertexCount || g.LowerRight >= vertexCount) return FALSE;
            FillGradientRect(t, vertices[g.UpperLeft], vertices[g.LowerRight], mode == GRADIENT_FILL_RECT_V);
        }
    }
    return TRUE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0 || blend.BlendOp != AC_SRC_OVER ||
        blend.BlendFlags != 0 || (blend.AlphaFormat & ~AC_SRC_ALPHA) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawTarget t(dest);
    DrawTarget s(src, false);
    if (!t.Ok() || !s.Ok()) return FALSE;
    Record(dest, "AlphaBlend", {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, blend.SourceConstantAlpha,
                                blend.AlphaFormat});
    const LONG sx = s.Sx(xSrc), sy = s.Sy(ySrc);
    // The source rectangle must lie inside the source surface.
    if (sx < 0 || sy < 0 || sx + srcWidth > s.Pixels().Width() || sy + srcHeight > s.Pixels().Height()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD sca = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    // Read the source before writing: the two may share a surface.
    std::vector<DWORD> pixels;
    pixels.reserve(static_cast<std::size_t>(srcWidth) * static_cast<std::size_t>(srcHeight));
    for (LONG j = 0; j < srcHeight; ++j)
        for (LONG i = 0; i < srcWidth; ++i) pixels.push_back(s.Pixels().Get(sx + i, sy + j));
    Surface& d = t.Pixels();
    ForEachStretched(t.Sx(x), t.Sy(y), width, height, 0, 0, srcWidth, srcHeight, [&](LONG dx, LONG dy, LONG u, LONG v) {
        if (!t.Visible(dx, dy)) return;
        const DWORD sp = pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(srcWidth) + static_cast<std::size_t>(u)];
        DWORD& dp = d.Row(dy)[dx];
        DWORD out = 0;
        if (perPixel) {
            // Premultiplied source: dst = src * sca + dst * (1 - srcAlpha * sca).
            const DWORD a = Div255((sp >> 24) * sca);
            for (int shift = 0; shift <= 24; shift += 8) {
                DWORD sc = Div255(((sp >> shift) & 0xFF) * sca);
                DWORD dc = (dp >> shift) & 0xFF;
                out |= std::min<DWORD>(255, sc + Div255(dc * (255 - a))) << shift;
            }
        } else {
            for (int shift = 0; shift <= 24; shift += 8) {
                DWORD sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                out |= Div255(sc * sca + dc * (255 - sca)) << shift;
            }
        }
        dp = t.Monochrome() ? MonochromePixel(out & 0xFFFFFF) : out;
    });
    return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, UINT transparent) {
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawTarget t(dest);
    DrawTarget s(src, false);
    if (!t.Ok() || !s.Ok()) return FALSE;
    Record(dest, "TransparentBlt", {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, transparent});
    const DWORD key = PixelFromColor(transparent & 0xFFFFFF);
    const LONG sx = s.Sx(xSrc), sy = s.Sy(ySrc);
    std::vector<DWORD> pixels;
    for (LONG j = 0; j < srcHeight; ++j)
        for (LONG i = 0; i < srcWidth; ++i)
            pixels.push_back(s.Pixels().InBounds(sx + i, sy + j) ? (s.Pixels().Get(sx + i, sy + j) & 0xFFFFFF) : key);
    const bool monoToColor = s.Monochrome() && !t.Monochrome();
    const DWORD fore = t.DevicePixel(t.State().textColor), back = t.DevicePixel(t.State().bkColor);
    ForEachStretched(t.Sx(x), t.Sy(y), width, height, 0, 0, srcWidth, srcHeight, [&](LONG dx, LONG dy, LONG u, LONG v) {
        DWORD p = pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(srcWidth) + static_cast<std::size_t>(u)];
        if (p == key || !t.Visible(dx, dy)) return;
        if (monoToColor) p = p ? back : fore;
        t.Pixels().Set(dx, dy, t.Monochrome() ? MonochromePixel(p) : p);
    });
    return TRUE;
}

namespace {

SystemModuleRegistration g_msimg32({
    u"C:\\Windows\\System32\\msimg32.dll",
    nullptr,
    0,
    {
        Export("AlphaBlend", &AlphaBlend),
        Export("GradientFill", &GradientFill),
        Export("TransparentBlt", &TransparentBlt),
    },
    nullptr,
});

}  // namespace
