// Screen helpers: the wheel scroll-line count and keeping rectangles on the screen.
#pragma once

#include "win32/base_types.h"

// Lines to scroll per wheel notch, cached; TRUE asks the system again.
UINT QvGetMouseScrollLines(BOOL refresh);

extern "C" {
// Moves a rectangle (screen coordinates) that lies wholly beyond one edge of the work area
// back onto it, keeping its size; TRUE when it was moved. The left and top limits are 0.
BOOL QvAdjustRectToFitScreen(RECT* rect);
}
