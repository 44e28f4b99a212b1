// Hit testing for input routing.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

// The window WindowFromPoint finds and the hit-test code its WM_NCHITTEST answered.
HWND WindowAtPoint(POINT screen, int& hitTest);
// DefWindowProcW's answer to WM_NCHITTEST for the window's styles.
int DefaultHitTest(HWND hwnd, POINT screen);
// The system cursor DefWindowProcW's WM_SETCURSOR shows outside the client area for a
// hit-test code: the sizing arrows on the sizing border, the arrow elsewhere.
HCURSOR CursorForHitCode(int hitTest);

}  // namespace win32::detail
