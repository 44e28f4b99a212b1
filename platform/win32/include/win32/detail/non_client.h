// The simple non-client model: frame widths from the border styles, the caption for
// WS_CAPTION, scroll bars for WS_HSCROLL / WS_VSCROLL.
#pragma once

#include "win32/base_types.h"
#include "win32/system_metrics.h"
#include "win32/user_types.h"

namespace win32::detail {

struct FrameInsets {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// The width of the frame on every side (without caption or scroll bars).
SIZE FrameThickness(DWORD style, DWORD exStyle);
// Everything between the window rectangle and the client rectangle.
FrameInsets NonClientInsets(DWORD style, DWORD exStyle);
// The client rectangle inside a window rectangle (never inverted).
RECT ClientFromWindowRect(const RECT& window, DWORD style, DWORD exStyle);

// The classic desktop's non-client metrics, sizes from the system metrics: the caption fonts
// are 8-point bold, the menu, status and message fonts 8-point regular.
NONCLIENTMETRICSW NonClientMetrics();

// The sizes the system proposes in WM_GETMINMAXINFO before the window may change them.
MINMAXINFO DefaultMinMaxInfo(DWORD style, DWORD exStyle);

}  // namespace win32::detail
