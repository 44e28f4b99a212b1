// The classic look of a scroll bar: arrow buttons at the ends, a dotted track and a raised
// thumb whose length follows the page.
#include <algorithm>

#include "win32/coordinates.h"
#include "win32/bitmaps.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/detail/surface.h"
#include "win32/drawing.h"
#include "win32/rect_functions.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/messages.h"
#include "win32/scroll_bars.h"
#include "win32/system_metrics.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// Works out where the parts of a scroll bar lie and draws them. For a window's own bars,
// DrawWindowScrollBars takes the place from ScrollBarRect and the figures from ScrollBarOf, has
// ScrollBarLayout split the bar into arrows, track and thumb, and passes the parts to
// DrawScrollBarParts. An empty rectangle stands for a bar or part that is not there, and the
// drawing skips it.
constexpr int kMinThumb = 8;

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The track: while the scroll-bar colour is the face colour (the classic default), a checker
// of the highlight and face colours, so the raised thumb stands out; otherwise the
// scroll-bar colour.
void FillTrack(HDC hdc, const RECT& track) {
    if (GetSysColor(COLOR_SCROLLBAR) != GetSysColor(COLOR_3DFACE)) {
        FillRect(hdc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
        return;
    }
    const DWORD light = PixelFromColor(GetSysColor(COLOR_3DHILIGHT)), face = PixelFromColor(GetSysColor(COLOR_3DFACE));
    DWORD bits[8 * 8];
    // Eight is even, so the checker runs on without a seam where the pattern repeats.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) bits[y * 8 + x] = (x + y) % 2 ? face : light;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 32, bits);
    HBRUSH brush = pattern ? CreatePatternBrush(pattern) : nullptr;
    // If the bitmap or the brush could not be made, the track is filled with the plain scroll-bar
    // colour instead.
    FillRect(hdc, &track, brush ? brush : GetSysColorBrush(COLOR_SCROLLBAR));
    if (brush) DeleteObject(brush);
    if (pattern) DeleteObject(pattern);
}

}  // namespace

void DrawScrollBarParts(HDC hdc, ScrollBarParts parts, bool vertical, UINT disabled, HBRUSH trackBrush,
                        WORD pushed) {
    if (!Empty(parts.track)) {
        // A caller's own brush fills the track as it is; no brush, or the system's scroll-bar
        // brush, leads to the checker in FillTrack.
        if (trackBrush && trackBrush != GetSysColorBrush(COLOR_SCROLLBAR))
            FillRect(hdc, &parts.track, trackBrush);
        else
            FillTrack(hdc, parts.track);
    }
    UINT first = (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | ((disabled & ESB_DISABLE_LTUP) ? DFCS_INACTIVE : 0);
    UINT last = (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | ((disabled & ESB_DISABLE_RTDN) ? DFCS_INACTIVE : 0);
    // SB_LINEUP is 0, so a caller with nothing pressed has to pass another code, as
    // DrawWindowScrollBars does with SB_ENDSCROLL. The codes for left and right have the same
    // values as those for up and down, so this serves both directions.
    if (pushed == SB_LINEUP) first |= DFCS_PUSHED;
    if (pushed == SB_LINEDOWN) last |= DFCS_PUSHED;
    if (!Empty(parts.first)) DrawFrameControl(hdc, &parts.first, DFC_SCROLL, first);
    if (!Empty(parts.last)) DrawFrameControl(hdc, &parts.last, DFC_SCROLL, last);
    if (!Empty(parts.thumb)) DrawEdge(hdc, &parts.thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

RECT ScrollBarRect(HWND hwnd, int bar) {
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    RECT window;
    RECT client;
    if (!GetWindowRect(hwnd, &window) || !GetClientRect(hwnd, &client)) return RECT{};
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    // Moves the client rectangle into window coordinates, which a window DC uses. With the window
    // at (100,100) and the client origin at (104,130) on the screen, a client 200 wide and 150
    // high gives a vertical bar from x 204, y 30 to 180.
    OffsetRect(&client, o.x - window.left, o.y - window.top);
    if (bar == SB_VERT && (style & WS_VSCROLL)) {
        int w = GetSystemMetrics(SM_CXVSCROLL);
        if (exStyle & WS_EX_LEFTSCROLLBAR) return RECT{client.left - w, client.top, client.left, client.bottom};
        return RECT{client.right, client.top, client.right + w, client.bottom};
    }
    if (bar == SB_HORZ && (style & WS_HSCROLL))
        return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    return RECT{};
}

ScrollBarParts ScrollBarLayout(const RECT& bar, bool vertical, const ScrollBarData& data) {
    // All parts but the thumb start as the full bar, so only the edges along its length need
    // setting; the thumb stays empty until it is known to be needed.
    ScrollBarParts p{bar, bar, bar, RECT{}};
    LONG length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    // Each arrow gets at most half the length, so the two never overlap: a bar 20 long with arrows
    // of 17 gets two of 10 and no track.
    LONG arrow = std::min<LONG>(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), length / 2);
    LONG& firstEnd = vertical ? p.first.bottom : p.first.right;
    LONG& lastStart = vertical ? p.last.top : p.last.left;
    firstEnd = (vertical ? bar.top : bar.left) + arrow;
    lastStart = (vertical ? bar.bottom : bar.right) - arrow;
    (vertical ? p.track.top : p.track.left) = firstEnd;
    (vertical ? p.track.bottom : p.track.right) = lastStart;

    LONG trackLength = lastStart - firstEnd;
    long long range = static_cast<long long>(data.max) - data.min + 1;
    bool scrollable = data.min < data.max && static_cast<long long>(data.page) <= data.max - data.min;
    // Leaving here also ensures that the clamp of the thumb below has its lower bound no greater
    // than the track length.
    if (!scrollable || data.disabled == ESB_DISABLE_BOTH || trackLength < kMinThumb) return p;
    LONG thumb = data.page ? static_cast<LONG>(trackLength * static_cast<long long>(data.page) / range)
                           : (vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB));
    thumb = std::clamp<LONG>(thumb, kMinThumb, trackLength);
    long long positions = static_cast<long long>(data.max) - data.min - std::max<long long>(static_cast<long long>(data.page) - 1, 0);
    // During a drag the thumb follows trackPos while pos keeps its value.
    int pos = data.tracking ? data.trackPos : data.pos;
    // The free track is shared among the positions that can be reached. For 0..99 with page 10 on
    // a track of 100, the thumb is 10 and there are 90 steps, so position 45 gives offset 45 and
    // position 90 puts the thumb against the far arrow.
    LONG offset = positions > 0 ? static_cast<LONG>((trackLength - thumb) * (static_cast<long long>(pos) - data.min) / positions) : 0;
    p.thumb = p.track;
    (vertical ? p.thumb.top : p.thumb.left) = firstEnd + offset;
    (vertical ? p.thumb.bottom : p.thumb.right) = firstEnd + offset + thumb;
    return p;
}

void DrawWindowScrollBars(HWND hwnd, HDC hdc) {
    for (int bar : {SB_HORZ, SB_VERT}) {
        RECT r = ScrollBarRect(hwnd, bar);
        if (Empty(r)) continue;
        bool vertical = bar == SB_VERT;
        ScrollBarData data = ScrollBarOf(hwnd, bar);
        ScrollBarParts parts = ScrollBarLayout(r, vertical, data);
        DrawScrollBarParts(hdc, parts, vertical, data.disabled, nullptr, SB_ENDSCROLL);
    }
    // The corner between two bars.
    RECT v = ScrollBarRect(hwnd, SB_VERT);
    RECT h = ScrollBarRect(hwnd, SB_HORZ);
    if (!Empty(v) && !Empty(h)) {
        // The corner takes its columns from the vertical bar and its rows from the horizontal one,
        // so it also fits a bar on the left side.
        RECT corner{v.left, h.top, v.right, h.bottom};
        FillRect(hdc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
}

}  // namespace win32::detail
