// BeginPaint and EndPaint: the paint context is the client context clipped to the update
// region taken by the window manager; the background is erased through WM_ERASEBKGND.
#include <cstring>

#include "win32/detail/paint_bookkeeping.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/messages.h"
#include "win32/window_dcs.h"

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    using namespace win32::detail;
    if (!lpPaint) return nullptr;
    PaintBookkeeping paint;
    if (!BeginPaintBookkeeping(hWnd, paint)) return nullptr;
    HDC hdc = CreateWindowSurfaceDC(hWnd, true, &paint.updateRects);
    std::memset(lpPaint, 0, sizeof(*lpPaint));
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = paint.rcPaint;
    if (paint.eraseDue && hdc)
        lpPaint->fErase = SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (lpPaint && lpPaint->hdc) ReleaseDC(hWnd, lpPaint->hdc);
    win32::detail::EndPaintBookkeeping(hWnd);
    return TRUE;
}

namespace win32::detail {

void EraseBackgroundNow(HWND hwnd) {
    WindowPtr w = FindWindowObject(hwnd);
    if (!w) return;
    std::vector<RECT> rects;
    {
        UserLock lock;
        if (!w->eraseDue || w->system || !(w->style & WS_VISIBLE)) return;
        w->eraseDue = false;
        rects = w->update.Rects();
    }
    HDC hdc = CreateWindowSurfaceDC(hwnd, true, &rects);
    if (!hdc) return;
    SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    ReleaseDC(hwnd, hdc);
}

}  // namespace win32::detail
