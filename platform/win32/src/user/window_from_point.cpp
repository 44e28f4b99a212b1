// WindowFromPoint and ChildWindowFromPoint(Ex).
#include "win32/detail/hit_test.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/detail/window_shape.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/rectangles.h"

namespace win32::detail {
namespace {

bool Usable(const WindowObject& w) { return (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED); }

// The deepest usable window under a point among the children of a parent, top first,
// without asking anyone (candidates answering HTTRANSPARENT are skipped by the caller).
std::vector<HWND> Candidates(const WindowObject& parent, POINT pt) {
    std::vector<HWND> out;
    for (HWND h : parent.children) {
        WindowPtr w = FindWindowObject(h);
        if (!w || !Usable(*w) || !InWindowShape(*w, pt)) continue;
        out.push_back(h);
    }
    return out;
}

HWND Descend(HWND hwnd, POINT pt, int& hit);

// Tries the candidates of a parent in z-order; the first one that does not answer
// HTTRANSPARENT (descending into its children) wins.
HWND Among(const std::vector<HWND>& candidates, POINT pt, int& hit) {
    for (HWND h : candidates)
        if (HWND found = Descend(h, pt, hit)) return found;
    return nullptr;
}

HWND Descend(HWND hwnd, POINT pt, int& hit) {
    std::vector<HWND> inner;
    {
        UserLock lock;
        WindowPtr w = FindWindowObject(hwnd);
        if (!w) return nullptr;
        if (PtInRect(&w->clientRect, pt) && !(w->style & WS_MINIMIZE)) inner = Candidates(*w, pt);
    }
    if (HWND child = Among(inner, pt, hit)) return child;
    LRESULT r = SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    if (static_cast<int>(r) == HTTRANSPARENT) return nullptr;
    hit = static_cast<int>(r);
    return hwnd;
}

}  // namespace

HWND WindowAtPoint(POINT screen, int& hitTest) {
    hitTest = HTNOWHERE;
    std::vector<HWND> top;
    {
        UserLock lock;
        top = Candidates(*DesktopObject(), screen);
    }
    return Among(top, screen, hitTest);
}

}  // namespace win32::detail

HWND WindowFromPoint(POINT Point) {
    int hit;
    return win32::detail::WindowAtPoint(Point, hit);
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) { return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL); }

HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags) {
    using namespace win32::detail;
    WindowPtr parent = WindowOrError(hwnd);
    if (!parent) return nullptr;
    UserLock lock;
    RECT box{0, 0, parent->clientRect.right - parent->clientRect.left,
             parent->clientRect.bottom - parent->clientRect.top};
    if (!PtInRect(&box, pt)) return nullptr;
    POINT screen{pt.x + parent->clientRect.left, pt.y + parent->clientRect.top};
    for (HWND h : parent->children) {
        WindowPtr c = FindWindowObject(h);
        if (!c || !InWindowShape(*c, screen)) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
        return h;
    }
    return hwnd;
}
