// DefWindowProcW's WM_NCPAINT: the classic frame, the caption and the standard scroll bars.
#include <algorithm>

#include "win32/detail/non_client.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/detail/system_menu.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/focus.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/messages.h"
#include "win32/rect_functions.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// The outer frame; `rect` shrinks to what is inside it.
void DrawFrame(HDC hdc, RECT& rect, DWORD style, DWORD exStyle) {
    SIZE t = FrameThickness(style, exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    if (t.cx == 0 && t.cy == 0) return;
    if ((style & (WS_THICKFRAME | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) {
        RECT inner = rect;
        DrawEdge(hdc, &inner, EDGE_RAISED, BF_RECT | BF_ADJUST);
        RECT body{rect.left + t.cx, rect.top + t.cy, rect.right - t.cx, rect.bottom - t.cy};
        // The rest of a wide frame is the border colour.
        HBRUSH face = GetSysColorBrush((style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_3DFACE);
        RECT parts[4] = {{inner.left, inner.top, inner.right, body.top},
                         {inner.left, body.bottom, inner.right, inner.bottom},
                         {inner.left, body.top, body.left, body.bottom},
                         {body.right, body.top, inner.right, body.bottom}};
        for (RECT& p : parts)
            if (p.left < p.right && p.top < p.bottom) FillRect(hdc, &p, face);
        rect = body;
        return;
    }
    FrameRect(hdc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&rect, -t.cx, -t.cy);
}

// The caption font of the non-client metrics (the small one for tool windows).
HFONT CaptionFont(DWORD exStyle) {
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    return CreateFontIndirectW((exStyle & WS_EX_TOOLWINDOW) ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
}

// The caption buttons, right to left: Close, then Maximize (Restore when zoomed) and Minimize
// side by side when either box is asked for (the one not asked for inactive), or Help
// instead of them. Returns the left edge of the leftmost button.
LONG DrawCaptionButtons(HWND hwnd, HDC hdc, const RECT& caption, DWORD style, DWORD exStyle) {
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    const LONG width = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const LONG height = std::max<LONG>(0, caption.bottom - caption.top - 4);
    RECT box{caption.right - 2 - width, caption.top + 2, caption.right - 2, caption.top + 2 + height};
    // A greyed Close command greys the box; a press on it shows it pushed.
    UINT close = DFCS_CAPTIONCLOSE;
    if (!SystemCommandEnabled(hwnd, static_cast<UINT>(SC_CLOSE)))
        close |= DFCS_INACTIVE;
    else if (CloseBoxPushed(hwnd))
        close |= DFCS_PUSHED;
    DrawFrameControl(hdc, &box, DFC_CAPTION, close);
    LONG left = box.left;
    if (tool) return left;
    OffsetRect(&box, -width - 2, 0);
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        const UINT max = IsZoomed(hwnd) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
        DrawFrameControl(hdc, &box, DFC_CAPTION, max | ((style & WS_MAXIMIZEBOX) ? 0 : DFCS_INACTIVE));
        OffsetRect(&box, -width, 0);
        const UINT min = IsIconic(hwnd) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN;
        DrawFrameControl(hdc, &box, DFC_CAPTION, min | ((style & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE));
        left = box.left;
    } else if (exStyle & WS_EX_CONTEXTHELP) {
        DrawFrameControl(hdc, &box, DFC_CAPTION, DFCS_CAPTIONHELP);
        left = box.left;
    }
    return left;
}

void DrawCaption(HWND hwnd, HDC hdc, RECT& rect, DWORD style, DWORD exStyle) {
    if ((style & WS_CAPTION) != WS_CAPTION) return;
    int height = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    RECT caption{rect.left, rect.top, rect.right, rect.top + height};
    rect.top = caption.bottom;
    bool active = GetActiveWindow() == hwnd;
    // The caption's last line is the face colour, separating it from the client area.
    RECT line{caption.left, caption.bottom - 1, caption.right, caption.bottom};
    FillRect(hdc, &line, GetSysColorBrush(COLOR_3DFACE));
    caption.bottom -= 1;
    FillRect(hdc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));

    RECT text = caption;
    text.left += 2;
    if (style & WS_SYSMENU) text.right = DrawCaptionButtons(hwnd, hdc, caption, style, exStyle) - 2;
    int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return;
    std::u16string title(static_cast<size_t>(length) + 1, u'\0');
    length = GetWindowTextW(hwnd, title.data(), length + 1);
    HFONT font = CaptionFont(exStyle);
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(hdc, title.c_str(), length, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(hdc, old);
    DeleteObject(font);
}

void DrawClientEdge(HDC hdc, RECT& rect, DWORD exStyle) {
    if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(hdc, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (exStyle & WS_EX_STATICEDGE) DrawEdge(hdc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

}  // namespace

void PaintNonClient(HWND hwnd) {
    if (!IsWindowVisible(hwnd)) return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    RECT window;
    GetWindowRect(hwnd, &window);
    RECT rect{0, 0, window.right - window.left, window.bottom - window.top};
    DrawFrame(hdc, rect, style, exStyle);
    DrawCaption(hwnd, hdc, rect, style, exStyle);
    DrawClientEdge(hdc, rect, exStyle);
    DrawWindowScrollBars(hwnd, hdc);
    ReleaseDC(hwnd, hdc);
}

}  // namespace win32::detail
