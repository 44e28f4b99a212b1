// ScrollWindow and ScrollWindowEx: the update region moves with the contents, the uncovered
// area becomes invalid and children move when asked; the pixels are the graphics area's.
#include "win32/detail/paint_bookkeeping.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/detail/window_registry.h"
#include "win32/painting.h"
#include "win32/rectangles.h"
#include "win32/window_position.h"

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return ERROR;
    RECT client;
    std::vector<HWND> children;
    {
        UserLock lock;
        client = RECT{0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top};
        children.assign(w->children.begin(), w->children.end());
    }
    RECT scroll = prcScroll ? *prcScroll : client;
    RECT clip = client;
    if (prcClip) IntersectRect(&clip, &clip, prcClip);
    RECT source;
    IntersectRect(&source, &scroll, &clip);
    ScrollWindowPixels(hWnd, source, dx, dy, clip);

    // What was invalid inside the scrolled area moves with it.
    {
        UserLock lock;
        RectSet inside = w->update;
        inside.Intersect(source);
        w->update.Subtract(source);
        inside.Offset(dx, dy);
        inside.Intersect(clip);
        w->update.Union(inside);
        NotePaintPending(*w);
    }
    // The part of the area that no moved pixels cover.
    RectSet uncovered(source);
    RECT moved = source;
    OffsetRect(&moved, dx, dy);
    uncovered.Subtract(moved);
    if (flags & SW_SCROLLCHILDREN) {
        for (HWND h : children) {
            RECT r;
            GetWindowRect(h, &r);
            POINT o{r.left, r.top};
            {
                UserLock lock;
                POINT co = ClientOrigin(*w);
                o = POINT{o.x - co.x, o.y - co.y};
            }
            RECT inParent{o.x, o.y, o.x + (r.right - r.left), o.y + (r.bottom - r.top)};
            RECT hit;
            if (!prcScroll || IntersectRect(&hit, &inParent, &scroll))
                SetWindowPos(h, nullptr, o.x + dx, o.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    if (flags & SW_INVALIDATE) InvalidateArea(w, &uncovered, (flags & SW_ERASE) != 0, false, false);
    if (prcUpdate) *prcUpdate = uncovered.Bounds();
    if (hrgnUpdate) RectsToRegion(hrgnUpdate, uncovered.Rects());
    return uncovered.Empty() ? NULLREGION : uncovered.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect) {
    // Without a scroll rectangle every child moves too.
    UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR ? TRUE : FALSE;
}
