// InvalidateRect and its relatives, UpdateWindow and RedrawWindow.
#include "win32/painting.h"

#include "win32/detail/message_queue.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"

namespace win32::detail {
namespace {

// A null window stands for the desktop, which repaints every top-level window.
WindowPtr Target(HWND hwnd) { return hwnd ? WindowOrError(hwnd) : DesktopObject(); }

bool RegionArea(HRGN rgn, RectSet& out) {
    std::vector<RECT> rects;
    if (!RegionToRects(rgn, rects)) return false;
    for (const RECT& r : rects) out.Union(r);
    return true;
}

void PaintNow(const WindowPtr& w, bool children) {
    bool due;
    std::vector<HWND> kids;
    {
        UserLock lock;
        due = (w->style & WS_VISIBLE) && (!w->update.Empty() || w->internalPaint || w->frameDue);
        if (children) kids.assign(w->children.begin(), w->children.end());
    }
    if (due && !w->system) SendMessageW(w->hwnd, WM_PAINT, 0, 0);
    if (!children) return;
    for (HWND h : kids)
        if (WindowPtr c = FindWindowObject(h)) PaintNow(c, true);
}

void EraseNow(const WindowPtr& w) {
    bool frame;
    {
        UserLock lock;
        frame = w->frameDue;
        w->frameDue = false;
    }
    if (frame && !w->system) SendMessageW(w->hwnd, WM_NCPAINT, 1, 0);
    EraseBackgroundNow(w->hwnd);
}

}  // namespace
}  // namespace win32::detail

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn) { return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    UserLock lock;
    if (lpRect) *lpRect = w->update.Bounds();
    return w->update.Empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return ERROR;
    std::vector<RECT> rects;
    {
        UserLock lock;
        rects = w->update.Rects();
    }
    if (!RectsToRegion(hRgn, rects)) return ERROR;
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL UpdateWindow(HWND hWnd) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    bool due;
    {
        UserLock lock;
        due = !w->update.Empty() || w->frameDue;
    }
    if (due) SendMessageW(hWnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
    using namespace win32::detail;
    WindowPtr w = Target(hWnd);
    if (!w) return FALSE;
    RectSet area;
    bool whole = !lprcUpdate && !hrgnUpdate;
    if (hrgnUpdate) {
        if (!RegionArea(hrgnUpdate, area)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    } else if (lprcUpdate) {
        area.Union(*lprcUpdate);
    }
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !hWnd);
    if (flags & RDW_INVALIDATE) {
        if (!(flags & RDW_ALLCHILDREN) && !(flags & RDW_NOCHILDREN)) {
            // The documented default: children share the invalidation unless WS_CLIPCHILDREN.
            UserLock lock;
            children = !(w->style & WS_CLIPCHILDREN);
        }
        if (whole || !area.Empty()) {
            InvalidateArea(w, whole ? nullptr : &area, (flags & RDW_ERASE) != 0, whole && (flags & RDW_FRAME),
                           children);
        }
    } else if (flags & RDW_VALIDATE) {
        ValidateArea(w, whole ? nullptr : &area, (flags & RDW_ALLCHILDREN) != 0);
    }
    {
        UserLock lock;
        if (flags & RDW_INTERNALPAINT) {
            w->internalPaint = true;
            NotePaintPending(*w);
        }
        if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
        if (flags & RDW_NOERASE) w->eraseDue = false;
        if (flags & RDW_NOFRAME) w->frameDue = false;
    }
    if (flags & RDW_INTERNALPAINT) WakeQueue(w->threadId);
    if (flags & (RDW_ERASENOW | RDW_UPDATENOW)) EraseNow(w);
    if (flags & RDW_UPDATENOW) PaintNow(w, (flags & RDW_ALLCHILDREN) != 0 || !hWnd);
    return TRUE;
}
