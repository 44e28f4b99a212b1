// The layout of a frame's control bars: WM_SIZEPARENT goes to each bar with the rectangle the
// bars before it left and one deferred-positioning handle; each bar takes its share off it.
#pragma once

#include "win32/base_types.h"
#include "win32/user_types.h"

inline constexpr UINT WM_SIZEPARENT = 0x0361;

struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;       // null when the layout is only asked for
    RECT rect;       // what is left, in the parent's client coordinates
    SIZE sizeTotal;  // what the bars took
    BOOL bStretch;   // bars stretch over the whole side
};

// Puts the window at lpRect (parent client coordinates) through the layout's handle; nothing
// when the layout has none.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
