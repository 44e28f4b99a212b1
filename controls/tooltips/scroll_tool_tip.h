// AF_CScrollToolTip: the tip that follows a scroll bar's thumb while the user drags it,
// showing a text the scrolled window supplies. A window calls HandleScrollMessage from its
// WM_HSCROLL or WM_VSCROLL handler.
#pragma once

#include "controls/tooltips/tool_tip.h"

class AF_CScrollToolTip : public AF_CToolTip {
public:
    AF_CScrollToolTip() = default;
    ~AF_CScrollToolTip() override = default;

    // bar is SB_HORZ or SB_VERT for the window's own bars; with a control, bar is not used.
    // FALSE only when the tip cannot be created.
    BOOL HandleScrollMessage(CWnd* window, UINT code, int bar, LPCWSTR text, CScrollBar* control);
    BOOL HandleThumbTrackMessage(CWnd* window, int bar, LPCWSTR text, CScrollBar* control);

protected:
    // The screen point for a tip of the given size beside the thumb.
    static CPoint GetSliderPositionHelper(CWnd* window, int bar, CScrollBar* control, CSize tipSize);
};
