// The visible area of a window, for the device contexts' clipping.
#include <algorithm>

#include "win32/detail/paint_bookkeeping.h"
#include "win32/detail/rect_set.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/detail/window_shape.h"
#include "win32/window_styles.h"

namespace win32::detail {
namespace {

// Subtracts the visible windows above `self` in its parent's list (a window with a region
// hides only what its region covers).
void SubtractAbove(RectSet& area, const WindowObject& parent, HWND self) {
    std::vector<RECT> above;
    for (HWND h : parent.children) {
        if (h == self) break;
        WindowPtr s = FindWindowObject(h);
        // A layered top-level window is blended over the screen: it hides nothing beneath.
        if (!s || !(s->style & WS_VISIBLE) || (!s->IsChild() && (s->exStyle & WS_EX_LAYERED))) continue;
        if (HasWindowShape(*s))
            area.Subtract(WindowShapeOnScreen(*s));
        else
            above.push_back(s->windowRect);
    }
    if (!above.empty()) area.Subtract(RectSet::FromRects(above));
}

}  // namespace

void VisibleRects(HWND hwnd, bool client, std::vector<RECT>& out, bool clipChildren) {
    out = VisibleArea(hwnd, client, clipChildren).Rects();
}

RectSet VisibleArea(HWND hwnd, bool client, bool clipChildren) {
    UserLock lock;
    WindowPtr w = FindWindowObject(hwnd);
    if (!w) return RectSet();
    RECT base = client ? w->clientRect : w->windowRect;
    RectSet area(base);
    if (clipChildren && (w->style & WS_CLIPCHILDREN)) {
        std::vector<RECT> boxes;
        for (HWND h : w->children) {
            WindowPtr c = FindWindowObject(h);
            if (!c || !(c->style & WS_VISIBLE)) continue;
            if (HasWindowShape(*c))
                area.Subtract(WindowShapeOnScreen(*c));
            else
                boxes.push_back(c->windowRect);
        }
        if (!boxes.empty()) area.Subtract(RectSet::FromRects(boxes));
    }
    for (WindowPtr cur = w; cur && !cur->system;) {
        if (!(cur->style & WS_VISIBLE)) return RectSet();
        // A window and all it holds draw only inside its region and its ancestors' regions.
        if (HasWindowShape(*cur)) area.Intersect(WindowShapeOnScreen(*cur));
        WindowPtr parent = FindWindowObject(cur->parent);
        if (!parent) break;
        // Top-level windows are always clipped by the windows above them.
        if (!cur->IsChild() || (cur->style & WS_CLIPSIBLINGS)) SubtractAbove(area, *parent, cur->hwnd);
        if (!parent->system) area.Intersect(parent->clientRect);
        cur = parent;
    }
    area.Offset(-base.left, -base.top);
    return area;
}

}  // namespace win32::detail
