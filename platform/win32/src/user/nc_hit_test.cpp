// DefWindowProcW's WM_NCHITTEST: the part of the window under a screen point.
#include "win32/detail/hit_test.h"
#include "win32/detail/non_client.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/hit_testing.h"
#include "win32/rectangles.h"
#include "win32/system_metrics.h"

namespace win32::detail {
namespace {

// The sizing border: corners reach SM_CXSIZE along each edge.
int SizingPart(const RECT& r, POINT p, SIZE frame) {
    int corner = GetSystemMetrics(SM_CXSIZE);
    bool left = p.x < r.left + frame.cx;
    bool right = p.x >= r.right - frame.cx;
    bool top = p.y < r.top + frame.cy;
    bool bottom = p.y >= r.bottom - frame.cy;
    if (top || bottom) {
        if (p.x < r.left + corner) return top ? HTTOPLEFT : HTBOTTOMLEFT;
        if (p.x >= r.right - corner) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
        return top ? HTTOP : HTBOTTOM;
    }
    if (left || right) {
        if (p.y < r.top + corner) return left ? HTTOPLEFT : HTTOPRIGHT;
        if (p.y >= r.bottom - corner) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return left ? HTLEFT : HTRIGHT;
    }
    return HTNOWHERE;
}

int CaptionPart(const RECT& inner, LONG captionBottom, POINT p, DWORD style, DWORD exStyle) {
    int button = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CXSMSIZE : SM_CXSIZE);
    if (style & WS_SYSMENU) {
        if (!(exStyle & WS_EX_TOOLWINDOW) && p.x < inner.left + button) return HTSYSMENU;
        LONG right = inner.right;
        if (p.x >= right - button) return HTCLOSE;
        right -= button;
        if (!(exStyle & WS_EX_TOOLWINDOW) && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
            if (p.x >= right - button) return HTMAXBUTTON;
            if (p.x >= right - 2 * button) return HTMINBUTTON;
        }
    }
    (void)captionBottom;
    return HTCAPTION;
}

}  // namespace

int DefaultHitTest(HWND hwnd, POINT p) {
    WindowPtr w = FindWindowObject(hwnd);
    if (!w) return HTERROR;
    UserLock lock;
    const RECT& r = w->windowRect;
    if (!PtInRect(&r, p)) return HTNOWHERE;
    if (w->style & WS_MINIMIZE) return HTCAPTION;
    if (PtInRect(&w->clientRect, p)) return HTCLIENT;
    DWORD style = w->style;
    DWORD exStyle = w->exStyle;
    SIZE frame = FrameThickness(style, exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    bool sizable = (style & WS_THICKFRAME) && !(style & WS_MAXIMIZE);
    RECT inner{r.left + frame.cx, r.top + frame.cy, r.right - frame.cx, r.bottom - frame.cy};
    if (!PtInRect(&inner, p)) return sizable ? SizingPart(r, p, frame) : HTBORDER;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        LONG captionBottom = inner.top + GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        if (p.y < captionBottom) return CaptionPart(inner, captionBottom, p, style, exStyle);
    }
    const RECT& c = w->clientRect;
    bool leftBar = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
    bool inV = (style & WS_VSCROLL) && p.y >= c.top && p.y < c.bottom &&
               (leftBar ? (p.x < c.left && p.x >= c.left - GetSystemMetrics(SM_CXVSCROLL))
                        : (p.x >= c.right && p.x < c.right + GetSystemMetrics(SM_CXVSCROLL)));
    if (inV) return HTVSCROLL;
    bool inH = (style & WS_HSCROLL) && p.y >= c.bottom && p.y < c.bottom + GetSystemMetrics(SM_CYHSCROLL) &&
               p.x >= c.left && p.x < c.right;
    if (inH) return HTHSCROLL;
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL) && p.y >= c.bottom) return sizable ? HTSIZE : HTNOWHERE;
    return HTBORDER;
}

}  // namespace win32::detail
