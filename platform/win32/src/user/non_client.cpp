// The simple non-client model and the default WM_GETMINMAXINFO sizes.
#include <algorithm>

#include "win32/detail/non_client.h"
#include "win32/detail/screen_state.h"
#include "win32/system_metrics.h"
#include "win32/window_styles.h"

namespace win32::detail {

SIZE FrameThickness(DWORD style, DWORD exStyle) {
    SIZE t{0, 0};
    if (style & WS_THICKFRAME)
        t = SIZE{GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        t = SIZE{GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
    else if (style & WS_BORDER)
        t = SIZE{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
    if (exStyle & WS_EX_CLIENTEDGE) {
        t.cx += GetSystemMetrics(SM_CXEDGE);
        t.cy += GetSystemMetrics(SM_CYEDGE);
    }
    if (exStyle & WS_EX_STATICEDGE) {
        t.cx += GetSystemMetrics(SM_CXBORDER);
        t.cy += GetSystemMetrics(SM_CYBORDER);
    }
    return t;
}

FrameInsets NonClientInsets(DWORD style, DWORD exStyle) {
    SIZE t = FrameThickness(style, exStyle);
    FrameInsets in{t.cx, t.cy, t.cx, t.cy};
    if ((style & WS_CAPTION) == WS_CAPTION)
        in.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (style & WS_VSCROLL) {
        LONG& side = (exStyle & WS_EX_LEFTSCROLLBAR) ? in.left : in.right;
        side += GetSystemMetrics(SM_CXVSCROLL);
    }
    if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return in;
}

RECT ClientFromWindowRect(const RECT& window, DWORD style, DWORD exStyle) {
    FrameInsets in = NonClientInsets(style, exStyle);
    RECT c{window.left + in.left, window.top + in.top, window.right - in.right, window.bottom - in.bottom};
    // A window smaller than its frame has an empty client area at the frame's inner corner.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

MINMAXINFO DefaultMinMaxInfo(DWORD style, DWORD exStyle) {
    // A maximised window's frame lies just outside the primary monitor.
    SIZE t = FrameThickness(style, exStyle);
    RECT screen = PrimaryMonitor().monitor;
    MINMAXINFO info{};
    info.ptMaxSize = POINT{screen.right - screen.left + 2 * t.cx, screen.bottom - screen.top + 2 * t.cy};
    info.ptMaxPosition = POINT{-t.cx, -t.cy};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return info;
}

}  // namespace win32::detail
