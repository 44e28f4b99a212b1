// The state, geometry, drawing and mouse tracking of the standard scroll bars.
#pragma once

#include <cstddef>

#include "win32/base_types.h"

namespace win32::detail {

struct ScrollBarData {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabled = 0;  // ESB_DISABLE_* arrows
    bool tracking = false;
};

// The bar of a window (SB_HORZ or SB_VERT); a copy, all defaults when never set.
ScrollBarData ScrollBarOf(HWND hwnd, int bar);

// Drops the bars' record of a window that is being destroyed.
void ForgetScrollBars(HWND hwnd);
// How many windows have a bars' record (for tests of its lifetime).
std::size_t ScrollBarRecordCount();

// Marks a bar as dragged with its thumb at `pos` (SIF_TRACKPOS), or not dragged any more.
void SetScrollTrack(HWND hwnd, int bar, bool tracking, int pos);

// The rectangle of a window's bar in window coordinates; empty when the style lacks it.
RECT ScrollBarRect(HWND hwnd, int bar);

// The parts of a bar rectangle: arrows at both ends, the track between, the thumb on it.
struct ScrollBarParts {
    RECT first;   // up / left arrow
    RECT last;    // down / right arrow
    RECT track;   // between the arrows
    RECT thumb;   // empty when there is nothing to scroll or the bar is disabled
};
ScrollBarParts ScrollBarLayout(const RECT& bar, bool vertical, const ScrollBarData& data);

// Draws a window's standard bars into its window context.
void DrawWindowScrollBars(HWND hwnd, HDC windowDC);
// Draws a bar's parts: the track with `trackBrush` when it is one of the caller's, else in the
// classic way (null or the system's scroll-bar brush); the arrows greyed as `disabled` says
// (ESB_DISABLE_*), the one of `pushed` (SB_LINEUP / SB_LINEDOWN) pressed in; the thumb raised.
void DrawScrollBarParts(HDC hdc, ScrollBarParts parts, bool vertical, UINT disabled, HBRUSH trackBrush,
                        WORD pushed);

// The request a point on a bar stands for (SB_LINE*, SB_PAGE*, SB_THUMBTRACK on the thumb,
// SB_ENDSCROLL off the bar), and the position the thumb stands for with its start at `start`.
WORD ScrollBarRequestAt(const ScrollBarParts& parts, bool vertical, POINT pt);
int ScrollBarPositionForThumb(const ScrollBarParts& parts, bool vertical, const ScrollBarData& data, LONG start);

// A press on a window's bar (hitTest HTVSCROLL / HTHSCROLL, screen point) starts tracking;
// the moves and the release while it tracks arrive here from DefWindowProcW. True when
// the message was taken.
bool ScrollBarButtonDown(HWND hwnd, int hitTest, POINT screen);
bool ScrollBarMouseMove(HWND hwnd, POINT client);
bool ScrollBarButtonUp(HWND hwnd, POINT client);

}  // namespace win32::detail
