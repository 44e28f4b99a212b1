// Drawing icons and cursors (DrawIconEx, DrawIcon) and DrawState's looks of icons, bitmaps
// and text.
#include <vector>

#include "blit.h"
#include "win32/detail/bitmap_pixels.h"
#include "win32/detail/icon_object.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"

using namespace win32::detail;

namespace {

DWORD BlendChannelwise(DWORD source, DWORD dest, DWORD alpha) {
    DWORD out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const DWORD s = (source >> shift) & 0xFF, d = (dest >> shift) & 0xFF;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// One icon pixel onto the screen pixel `dest` as the flags ask: mask and image together
// are AND then XOR (or an alpha blend for images with alpha); either alone is copied.
DWORD IconPixel(const IconObject& icon, int u, int v, DWORD dest, UINT flags) {
    const DWORD colour = icon.Pixel(u, v);
    const bool keep = icon.MaskBit(u, v);
    const bool image = flags & DI_IMAGE, mask = flags & DI_MASK;
    if (image && mask) {
        if (icon.hasAlpha) return BlendChannelwise(colour & 0xFFFFFF, dest, colour >> 24);
        return ((keep ? dest : 0) ^ colour) & 0xFFFFFF;
    }
    if (mask) return keep ? 0xFFFFFF : 0;
    return colour & 0xFFFFFF;
}

int DefaultSide(const IconObject& icon, bool width) {
    return GetSystemMetrics(icon.isIcon ? (width ? SM_CXICON : SM_CYICON) : (width ? SM_CXCURSOR : SM_CYCURSOR));
}

}  // namespace

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFreeBrush, UINT flags) {
    auto object = GetIconObject(icon);
    if (!object) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    if (!(flags & DI_NORMAL) || cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!cx) cx = (flags & DI_DEFAULTSIZE) ? DefaultSide(*object, true) : object->width;
    if (!cy) cy = (flags & DI_DEFAULTSIZE) ? DefaultSide(*object, false) : object->height;
    // With a brush the icon is composed on that background before it reaches the screen.
    if (flickerFreeBrush) {
        RECT r{x, y, x + cx, y + cy};
        FillRect(hdc, &r, flickerFreeBrush);
    }
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "DrawIconEx", {x, y, cx, cy, static_cast<std::int64_t>(flags)});
    Surface& d = t.Pixels();
    ForEachStretched(t.Sx(x), t.Sy(y), cx, cy, 0, 0, object->width, object->height,
                     [&](LONG dx, LONG dy, LONG u, LONG v) {
                         if (!t.Visible(dx, dy)) return;
                         DWORD& out = d.Row(dy)[dx];
                         const DWORD p = IconPixel(*object, u, v, out & 0xFFFFFF, flags);
                         out = t.Monochrome() ? MonochromePixel(p) : p;
                     });
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_COMPAT | DI_DEFAULTSIZE);
}

// ---- DrawState ---------------------------------------------------------------------------------
namespace {

struct StateRequest {
    UINT type = DST_COMPLEX;
    DRAWSTATEPROC output = nullptr;
    LPARAM data = 0;
    WPARAM wData = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;

    LPCWSTR Text() const { return reinterpret_cast<LPCWSTR>(data); }
    int TextLength() const {
        if (wData) return static_cast<int>(wData);
        int n = 0;
        while (Text()[n]) ++n;
        return n;
    }
    UINT TextFormat() const {
        UINT format = DT_SINGLELINE | DT_NOCLIP;
        if (type == DST_TEXT) format |= DT_NOPREFIX;
        if (flags & DSS_HIDEPREFIX) format |= DT_HIDEPREFIX;
        if (flags & DSS_PREFIXONLY) format |= DT_PREFIXONLY;
        if (flags & DSS_RIGHT) format |= DT_RIGHT;
        return format;
    }
};

bool ImageSize(HDC hdc, StateRequest& r) {
    if (r.cx && r.cy) return true;
    SIZE size{0, 0};
    switch (r.type) {
        case DST_ICON: {
            auto icon = GetIconObject(reinterpret_cast<HICON>(r.data));
            if (!icon) return false;
            size = SIZE{icon->width, icon->height};
            break;
        }
        case DST_BITMAP: {
            BITMAP bm{};
            if (!GetObjectW(reinterpret_cast<HBITMAP>(r.data), sizeof(bm), &bm)) return false;
            size = SIZE{bm.bmWidth, bm.bmHeight};
            break;
        }
        case DST_TEXT:
        case DST_PREFIXTEXT: {
            if (!r.data) return false;
            RECT calc{0, 0, 0, 0};
            DrawTextW(hdc, r.Text(), r.TextLength(), &calc, r.TextFormat() | DT_CALCRECT);
            size = SIZE{calc.right - calc.left, calc.bottom - calc.top};
            break;
        }
        default: return false;  // a complex image has no size of its own
    }
    if (!r.cx) r.cx = size.cx;
    if (!r.cy) r.cy = size.cy;
    return true;
}

// Draws the image with its top-left at (x, y) of `target`.
bool Render(HDC target, const StateRequest& r, int x, int y) {
    if (r.output) {
        POINT previous{};
        OffsetViewportOrgEx(target, x, y, &previous);
        const BOOL ok = r.output(target, r.data, r.wData, r.cx, r.cy);
        SetViewportOrgEx(target, previous.x, previous.y, nullptr);
        return ok != FALSE;
    }
    switch (r.type) {
        case DST_ICON:
            return DrawIconEx(target, x, y, reinterpret_cast<HICON>(r.data), r.cx, r.cy, 0, nullptr, DI_NORMAL) != FALSE;
        case DST_BITMAP: {
            HDC source = CreateCompatibleDC(target);
            HGDIOBJ old = SelectObject(source, reinterpret_cast<HBITMAP>(r.data));
            const BOOL ok = old && BitBlt(target, x, y, r.cx, r.cy, source, 0, 0, SRCCOPY);
            if (old) SelectObject(source, old);
            DeleteDC(source);
            return ok != FALSE;
        }
        case DST_TEXT:
        case DST_PREFIXTEXT: {
            RECT box{x, y, x + r.cx, y + r.cy};
            const int mode = SetBkMode(target, TRANSPARENT);
            DrawTextW(target, r.Text(), r.TextLength(), &box, r.TextFormat());
            SetBkMode(target, mode);
            return true;
        }
        default: return false;
    }
}

// The image drawn black-on-white on a scratch bitmap; true where it is not white.
std::optional<PixelImage> RenderScratch(HDC hdc, const StateRequest& r) {
    HDC scratch = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateBitmap(r.cx, r.cy, 1, 32, nullptr);
    HGDIOBJ oldBitmap = SelectObject(scratch, bitmap);
    RECT all{0, 0, r.cx, r.cy};
    FillRect(scratch, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = SelectObject(scratch, GetCurrentObject(hdc, OBJ_FONT));
    SetTextColor(scratch, RGB(0, 0, 0));
    const bool ok = Render(scratch, r, 0, 0);
    SelectObject(scratch, oldFont);
    SelectObject(scratch, oldBitmap);
    DeleteDC(scratch);
    auto pixels = ok ? ReadBitmapPixels(bitmap) : std::nullopt;
    DeleteObject(bitmap);
    return pixels;
}

COLORREF BrushColour(HBRUSH brush, COLORREF fallback) {
    LOGBRUSH lb{};
    if (brush && GetObjectW(brush, sizeof(lb), &lb) == sizeof(lb) && lb.lbStyle == BS_SOLID) return lb.lbColor;
    return fallback;
}

}  // namespace

BOOL DrawStateW(HDC hdc, HBRUSH foreground, DRAWSTATEPROC output, LPARAM data, WPARAM wData, int x, int y, int cx,
                int cy, UINT flags) {
    StateRequest r{flags & 0x000F, output, data, wData, cx, cy, flags};
    if (r.type > DST_BITMAP || (r.type == DST_COMPLEX && !output) || !GetDc(hdc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!ImageSize(hdc, r) || r.cx <= 0 || r.cy <= 0) return FALSE;
    if (!(flags & (DSS_DISABLED | DSS_MONO | DSS_UNION))) return Render(hdc, r, x, y) ? TRUE : FALSE;

    auto scratch = RenderScratch(hdc, r);
    if (!scratch) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "DrawState", {x, y, r.cx, r.cy, static_cast<std::int64_t>(flags)});
    auto paint = [&](int ox, int oy, auto colourAt) {
        for (int j = 0; j < r.cy; ++j)
            for (int i = 0; i < r.cx; ++i) {
                const DWORD p = scratch->At(i, j) & 0xFFFFFF;
                if (p == 0xFFFFFF) continue;
                const LONG sx = t.Sx(x + ox + i), sy = t.Sy(y + oy + j);
                DWORD colour = 0;
                if (!t.Visible(sx, sy) || !colourAt(i, j, p, &colour)) continue;
                t.Pixels().Set(sx, sy, t.Monochrome() ? MonochromePixel(colour) : colour);
            }
    };
    if (flags & DSS_DISABLED) {
        // Embossed: the shape in the highlight colour one pixel down and right, then in
        // the shadow colour in place.
        const DWORD light = PixelFromColor(GetSysColor(COLOR_3DHILIGHT));
        const DWORD shadow = PixelFromColor(GetSysColor(COLOR_3DSHADOW));
        paint(1, 1, [&](int, int, DWORD, DWORD* c) { return *c = light, true; });
        paint(0, 0, [&](int, int, DWORD, DWORD* c) { return *c = shadow, true; });
    } else if (flags & DSS_MONO) {
        const DWORD mono = PixelFromColor(BrushColour(foreground, GetSysColor(COLOR_WINDOWTEXT)));
        paint(0, 0, [&](int, int, DWORD, DWORD* c) { return *c = mono, true; });
    } else {
        // Dithered: every other pixel of the image in a checkerboard.
        paint(0, 0, [&](int i, int j, DWORD p, DWORD* c) { return *c = p, ((x + i + y + j) & 1) == 0; });
    }
    return TRUE;
}
