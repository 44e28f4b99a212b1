// What the window manager's painting needs from the graphics: regions as rectangles, the
// pixels of a scroll and the erase with the class brush.
#include <vector>

#include "win32/detail/gdi_object.h"
#include "win32/detail/paint_bookkeeping.h"
#include "win32/detail/rect_set.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/windows_core.h"

namespace win32::detail {

bool RegionToRects(HRGN region, std::vector<RECT>& rects) {
    Region* r = RegionOf(region);
    if (!r) return false;
    rects = r->Rects();
    return true;
}

bool RectsToRegion(HRGN region, const std::vector<RECT>& rects) {
    Region* r = RegionOf(region);
    if (!r) return false;
    Region result;
    for (const RECT& rect : rects) result = Region::Combine(result, Region::FromRect(rect), RGN_OR);
    *r = std::move(result);
    return true;
}

void ScrollWindowPixels(HWND hwnd, const RECT& source, int dx, int dy, const RECT& clip) {
    WindowPtr w = FindWindowObject(hwnd);
    if (!w || source.left >= source.right || source.top >= source.bottom) return;
    POINT client;
    {
        UserLock lock;
        client = POINT{w->clientRect.left, w->clientRect.top};
    }
    std::vector<RECT> visible;
    VisibleRects(hwnd, true, visible);
    RectSet dest;
    for (const RECT& r : visible) dest.Union(r);
    dest.Intersect(clip);
    dest.Intersect(RECT{source.left + dx, source.top + dy, source.right + dx, source.bottom + dy});
    if (dest.Empty()) return;

    std::shared_ptr<Surface> screen = ScreenSurface();
    POINT o = ScreenSurfaceOrigin();
    int ox = static_cast<int>(client.x - o.x);
    int oy = static_cast<int>(client.y - o.y);
    // The source is read whole before anything is written: the areas may overlap.
    int width = static_cast<int>(source.right - source.left);
    int height = static_cast<int>(source.bottom - source.top);
    std::vector<DWORD> block(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    std::vector<bool> have(block.size(), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sx = ox + static_cast<int>(source.left) + x;
            int sy = oy + static_cast<int>(source.top) + y;
            if (!screen->InBounds(sx, sy)) continue;
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            block[i] = screen->Get(sx, sy);
            have[i] = true;
        }
    for (const RECT& r : dest.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                size_t i = static_cast<size_t>(y - dy - source.top) * static_cast<size_t>(width) +
                           static_cast<size_t>(x - dx - source.left);
                int tx = ox + static_cast<int>(x);
                int ty = oy + static_cast<int>(y);
                if (have[i] && screen->InBounds(tx, ty)) screen->Set(tx, ty, block[i]);
            }
}

bool EraseWithClassBrush(HWND hwnd, HDC hdc) {
    WindowPtr w = FindWindowObject(hwnd);
    if (!w || !hdc) return false;
    HBRUSH brush;
    {
        UserLock lock;
        brush = w->windowClass ? w->windowClass->background : nullptr;
    }
    if (!brush) return false;
    // COLOR_x + 1 stands for the system colour's brush.
    auto value = reinterpret_cast<UINT_PTR>(brush);
    if (value <= static_cast<UINT_PTR>(COLOR_MENUBAR) + 1) brush = GetSysColorBrush(static_cast<int>(value) - 1);
    RECT client;
    if (!GetClientRect(hwnd, &client)) return false;
    return FillRect(hdc, &client, brush) != 0;
}

}  // namespace win32::detail
