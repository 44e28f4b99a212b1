// Geometry shared by positioning, hit testing and painting.
#include "win32/detail/window_geometry.h"

#include "win32/window_styles.h"

namespace win32::detail {

POINT PositionOrigin(const WindowObject& window) {
    if (window.IsChild())
        if (WindowPtr parent = FindWindowObject(window.parent)) return ClientOrigin(*parent);
    return POINT{0, 0};
}

void OffsetDescendants(const WindowObject& window, LONG dx, LONG dy) {
    for (HWND h : window.children) {
        WindowPtr c = FindWindowObject(h);
        if (!c) continue;
        for (RECT* r : {&c->windowRect, &c->clientRect}) *r = RECT{r->left + dx, r->top + dy, r->right + dx, r->bottom + dy};
        OffsetDescendants(*c, dx, dy);
    }
}

bool IsShownOnScreen(const WindowObject& window) {
    for (WindowPtr w = FindWindowObject(window.hwnd); w; w = FindWindowObject(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

WindowPtr RootWindow(const WindowPtr& window) {
    WindowPtr w = window;
    while (w && w->IsChild()) {
        WindowPtr up = FindWindowObject(w->parent);
        if (!up || up->system) break;
        w = up;
    }
    return w;
}

}  // namespace win32::detail
