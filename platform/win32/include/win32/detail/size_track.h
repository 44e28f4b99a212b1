// The arithmetic and the entry points of the move-size loop.
#pragma once

#include "win32/base_types.h"
#include "win32/user_types.h"

namespace win32::detail {

// The WMSZ_* edge of a sizing hit-test code; 0 for any other code.
WPARAM SizingEdge(int hitTest);

// The rectangle a drag of the edge by (dx, dy) gives from `start`, its width and height held
// within the tracking sizes; the edges that do not move stay put.
RECT TrackedRect(const RECT& start, WPARAM edge, LONG dx, LONG dy, const MINMAXINFO& limits);

// DefWindowProc's WM_NCLBUTTONDOWN with a sizing code: the window sized is the window itself
// when it has a sizing border, else (a grip inside a window) its top-level window. True when
// the code was a sizing one.
bool SizingButtonDown(HWND hwnd, int hitTest, POINT screen);

// DefWindowProc's SC_SIZE: the loop itself, until the button is released, Escape is pressed,
// the capture goes elsewhere or the input runs out.
void RunSizeLoop(HWND hwnd, WPARAM edge, POINT screen);

}  // namespace win32::detail
