// SetWindowRgn and GetWindowRgn, and the window shapes hit testing and clipping use.
#include "win32/window_regions.h"

#include "win32/detail/gdi_object.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/detail/window_registry.h"
#include "win32/detail/window_shape.h"
#include "win32/gdi.h"
#include "win32/rect_functions.h"
#include "win32/window_styles.h"

namespace win32::detail {

bool HasWindowShape(const WindowObject& w) { return w.shape != nullptr; }

bool InWindowShape(const WindowObject& w, POINT screen) {
    if (screen.x < w.windowRect.left || screen.x >= w.windowRect.right || screen.y < w.windowRect.top ||
        screen.y >= w.windowRect.bottom)
        return false;
    return !w.shape || w.shape->Contains(screen.x - w.windowRect.left, screen.y - w.windowRect.top);
}

RectSet WindowShapeOnScreen(const WindowObject& w) {
    RectSet area(w.windowRect);
    if (w.shape) {
        RectSet cut = RectSet::FromRects(w.shape->Rects());
        cut.Offset(w.windowRect.left, w.windowRect.top);
        area.Intersect(cut);
    }
    return area;
}

namespace {

// What the window covered, before and after the change, is painted again: the window itself,
// the parent of a child, the windows behind a top-level window.
void RepaintShapeChange(const WindowPtr& w) {
    WindowPtr parent;
    std::vector<WindowPtr> behind;
    RECT inParent{};
    {
        UserLock lock;
        if (!(w->style & WS_VISIBLE)) return;
        parent = FindWindowObject(w->parent);
        if (!parent) return;
        if (w->IsChild()) {
            POINT o = ClientOrigin(*parent);
            inParent = RECT{w->windowRect.left - o.x, w->windowRect.top - o.y, w->windowRect.right - o.x,
                            w->windowRect.bottom - o.y};
        } else {
            bool after = false;
            for (HWND h : parent->children) {
                if (h == w->hwnd) {
                    after = true;
                    continue;
                }
                WindowPtr s = after ? FindWindowObject(h) : nullptr;
                if (s && (s->style & WS_VISIBLE)) {
                    RECT both{};
                    if (IntersectRect(&both, &s->windowRect, &w->windowRect)) behind.push_back(s);
                }
            }
        }
    }
    InvalidateArea(w, nullptr, true, true, true);
    if (w->IsChild() && !parent->system) {
        RectSet gone(inParent);
        InvalidateArea(parent, &gone, true, false, true);
    }
    for (const WindowPtr& s : behind) InvalidateArea(s, nullptr, true, true, true);
}

}  // namespace
}  // namespace win32::detail

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return 0;
    std::shared_ptr<const Region> shape;
    if (hRgn) {
        Region* r = RegionOf(hRgn);
        if (!r) return 0;
        shape = std::make_shared<const Region>(*r);
    }
    if (bRedraw) RepaintShapeChange(w);
    {
        UserLock lock;
        w->shape = std::move(shape);
    }
    if (bRedraw) RepaintShapeChange(w);
    // The region is the system's now.
    if (hRgn) DeleteObject(hRgn);
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return ERROR;
    Region* target = RegionOf(hRgn);
    if (!target) return ERROR;
    UserLock lock;
    if (!w->shape) return ERROR;
    *target = *w->shape;
    return target->Type();
}

int GetWindowRgnBox(HWND hWnd, LPRECT lprc) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w || !lprc) return ERROR;
    UserLock lock;
    if (!w->shape) return ERROR;
    *lprc = w->shape->Box();
    return w->shape->Type();
}
