// SetWindowPos: WM_WINDOWPOSCHANGING (the receiver may change the WINDOWPOS), WM_NCCALCSIZE
// when a size is given or the frame changes, the change itself (descendants move along), z-order,
// showing or hiding, activation, then WM_WINDOWPOSCHANGED.
#include <algorithm>
#include <vector>

#include "win32/detail/activation.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/detail/window_registry.h"
#include "win32/detail/z_order.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/window_classes.h"
#include "win32/window_position.h"

namespace win32::detail {
namespace {

constexpr UINT kKnownFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE |
                             SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_NOCOPYBITS |
                             SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | SWP_DEFERERASE | SWP_ASYNCWINDOWPOS;

RECT Relative(const RECT& r, POINT origin) {
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}
RECT Absolute(const RECT& r, POINT origin) {
    return RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
}
bool SameSize(const RECT& a, const RECT& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// The new client rectangle in parent coordinates, from WM_NCCALCSIZE.
RECT CalcClient(const WindowPtr& w, const RECT& newWindow, const RECT& oldWindow, const RECT& oldClient,
                WINDOWPOS& pos) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = newWindow;
    params.rgrc[1] = oldWindow;
    params.rgrc[2] = oldClient;
    params.lppos = &pos;
    SendMessageW(w->hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    RECT c = params.rgrc[0];
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

struct Snapshot {
    RECT window;  // parent coordinates
    RECT client;  // parent coordinates
    POINT origin;
    bool visible;
};

Snapshot Take(const WindowPtr& w) {
    UserLock lock;
    POINT o = PositionOrigin(*w);
    return Snapshot{Relative(w->windowRect, o), Relative(w->clientRect, o), o, (w->style & WS_VISIBLE) != 0};
}

// Newly exposed parts are invalidated; the class styles ask for all of it on a resize.
void Repaint(const WindowPtr& w, const Snapshot& before, const RECT& newClient, bool shown, bool frameChanged) {
    bool visible;
    UINT classStyle;
    {
        UserLock lock;
        visible = (w->style & WS_VISIBLE) != 0;
        classStyle = w->windowClass ? w->windowClass->style : 0;
    }
    if (!visible) return;
    LONG oldW = before.client.right - before.client.left;
    LONG oldH = before.client.bottom - before.client.top;
    LONG newW = newClient.right - newClient.left;
    LONG newH = newClient.bottom - newClient.top;
    // The screen's pixels do not travel with a window: a moved one is drawn again where it is.
    const bool moved = before.client.left != newClient.left || before.client.top != newClient.top;
    bool whole = shown || frameChanged || moved || (oldW != newW && (classStyle & CS_HREDRAW)) ||
                 (oldH != newH && (classStyle & CS_VREDRAW));
    if (whole) {
        InvalidateArea(w, nullptr, true, true, true);
        return;
    }
    if (oldW == newW && oldH == newH) return;
    // The frame's edges and caption moved with the size: it is drawn again.
    InvalidateFrame(w);
    RectSet exposed(RECT{0, 0, newW, newH});
    exposed.Subtract(RECT{0, 0, oldW, oldH});
    if (!exposed.Empty()) InvalidateArea(w, &exposed, true, true, true);
}

// The parent gets back what the window covered and no longer does.
void Uncover(const WindowPtr& w, const RECT& oldWindow, const RECT& newWindow, bool wasVisible, bool isVisible) {
    if (!wasVisible) return;
    WindowPtr parent;
    {
        UserLock lock;
        if (!w->IsChild()) return;
        parent = FindWindowObject(w->parent);
    }
    if (!parent) return;
    RectSet gone(oldWindow);
    if (isVisible) gone.Subtract(newWindow);
    if (!gone.Empty()) InvalidateArea(parent, &gone, true, false, true);
}

// The visible siblings in front of a window (caller holds the user lock).
std::vector<WindowPtr> InFront(const WindowObject& w) {
    std::vector<WindowPtr> out;
    WindowPtr parent = FindWindowObject(w.parent);
    if (!parent) return out;
    for (HWND h : parent->children) {
        if (h == w.hwnd) break;
        if (WindowPtr s = FindWindowObject(h); s && (s->style & WS_VISIBLE)) out.push_back(s);
    }
    return out;
}

LONG ClampSize(LONG v) { return std::clamp<LONG>(v, 0, kCoordinateLimit); }

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Holds(const std::vector<WindowPtr>& list, const WindowPtr& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

// A change of z-order shows what the windows that changed places covered: the window itself
// where a window that was in front of it no longer is, a sibling it went behind where it is.
void RepaintReordered(const WindowPtr& w, const std::vector<WindowPtr>& before, const std::vector<WindowPtr>& after) {
    RECT mine;
    {
        UserLock lock;
        if (!(w->style & WS_VISIBLE)) return;
        mine = w->windowRect;
    }
    bool uncovered = false;
    std::vector<WindowPtr> covered;
    {
        UserLock lock;
        for (const WindowPtr& s : before)
            if (!Holds(after, s) && Overlap(s->windowRect, mine)) uncovered = true;
        for (const WindowPtr& s : after)
            if (!Holds(before, s) && Overlap(s->windowRect, mine)) covered.push_back(s);
    }
    if (uncovered) InvalidateArea(w, nullptr, true, true, true);
    for (const WindowPtr& s : covered) InvalidateArea(s, nullptr, true, true, true);
}

}  // namespace
}  // namespace win32::detail

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    if (w->system || (uFlags & ~kKnownFlags)) {
        SetLastError(w->system ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!(uFlags & (SWP_NOZORDER)) && hWndInsertAfter == hWnd) uFlags |= SWP_NOZORDER;
    Snapshot before = Take(w);
    WINDOWPOS pos{hWnd, hWndInsertAfter, X, Y, std::max(cx, 0), std::max(cy, 0), uFlags};
    if (uFlags & SWP_NOMOVE) {
        pos.x = before.window.left;
        pos.y = before.window.top;
    }
    if (uFlags & SWP_NOSIZE) {
        pos.cx = before.window.right - before.window.left;
        pos.cy = before.window.bottom - before.window.top;
    }
    // Showing a shown window or hiding a hidden one changes nothing.
    if ((pos.flags & SWP_SHOWWINDOW) && before.visible) pos.flags &= ~SWP_SHOWWINDOW;
    if ((pos.flags & SWP_HIDEWINDOW) && !before.visible) pos.flags &= ~SWP_HIDEWINDOW;

    if (!(pos.flags & SWP_NOSENDCHANGING)) {
        SendMessageW(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!FindWindowObject(hWnd)) return FALSE;
    }
    // Coordinates and sizes are held within a range whose sums cannot overflow.
    LONG nx = (pos.flags & SWP_NOMOVE) ? before.window.left : ClampCoordinate(pos.x);
    LONG ny = (pos.flags & SWP_NOMOVE) ? before.window.top : ClampCoordinate(pos.y);
    LONG ncx = (pos.flags & SWP_NOSIZE) ? before.window.right - before.window.left : ClampSize(pos.cx);
    LONG ncy = (pos.flags & SWP_NOSIZE) ? before.window.bottom - before.window.top : ClampSize(pos.cy);
    RECT newWindow{nx, ny, nx + ncx, ny + ncy};
    bool sized = !SameSize(newWindow, before.window);
    RECT newClient;
    // The client area is worked out afresh whenever a size is given, even the same one, so a
    // border style changed since shows at the next such move.
    if (sized || !(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED)) {
        newClient = CalcClient(w, newWindow, before.window, before.client, pos);
        if (!FindWindowObject(hWnd)) return FALSE;
    } else {
        LONG dx = newWindow.left - before.window.left;
        LONG dy = newWindow.top - before.window.top;
        newClient = RECT{before.client.left + dx, before.client.top + dy, before.client.right + dx,
                         before.client.bottom + dy};
    }
    bool shown = (pos.flags & SWP_SHOWWINDOW) != 0;
    bool hidden = (pos.flags & SWP_HIDEWINDOW) != 0;
    std::vector<WindowPtr> frontBefore, frontAfter;
    {
        UserLock lock;
        POINT o = PositionOrigin(*w);
        RECT oldClientScreen = w->clientRect;
        w->windowRect = Absolute(newWindow, o);
        w->clientRect = Absolute(newClient, o);
        OffsetDescendants(*w, w->clientRect.left - oldClientScreen.left, w->clientRect.top - oldClientScreen.top);
        if (!(pos.flags & SWP_NOZORDER)) {
            frontBefore = InFront(*w);
            ApplyZOrder(w, pos.hwndInsertAfter, (pos.flags & SWP_NOOWNERZORDER) != 0);
            frontAfter = InFront(*w);
        }
        if (shown) w->style |= WS_VISIBLE;
        if (hidden) w->style &= ~WS_VISIBLE;
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = newWindow;
    }
    if (!(pos.flags & SWP_NOREDRAW)) {
        Repaint(w, before, newClient, shown, (pos.flags & SWP_FRAMECHANGED) != 0);
        Uncover(w, before.window, newWindow, before.visible, !hidden && (before.visible || shown));
        if (before.visible && !shown && !hidden) RepaintReordered(w, frontBefore, frontAfter);
    }
    if (hidden) {
        ValidateArea(w, nullptr, true);
        ActivateOtherThan(w);
    }
    bool child;
    bool visible;
    {
        UserLock lock;
        child = w->IsChild();
        visible = (w->style & WS_VISIBLE) != 0;
    }
    if (!(pos.flags & SWP_NOACTIVATE) && !child && visible && !hidden) ActivateWindow(w, WA_ACTIVE);
    if (!FindWindowObject(hWnd)) return FALSE;

    WINDOWPOS done = pos;
    done.x = newWindow.left;
    done.y = newWindow.top;
    done.cx = newWindow.right - newWindow.left;
    done.cy = newWindow.bottom - newWindow.top;
    // What did not change is reported as not changed, so WM_MOVE and WM_SIZE follow only real changes.
    bool clientMoved = newClient.left != before.client.left || newClient.top != before.client.top;
    if (newWindow.left == before.window.left && newWindow.top == before.window.top && !clientMoved)
        done.flags |= SWP_NOMOVE;
    else
        done.flags &= ~SWP_NOMOVE;
    if (!sized && SameSize(newClient, before.client))
        done.flags |= SWP_NOSIZE;
    else
        done.flags &= ~SWP_NOSIZE;
    SendMessageW(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
