// What the user would see: the screen, or one window's part of it, as pixels (write them
// with qvtest::WritePng), and running the message loop until nothing is left to do. The
// calling thread's caret shows (inverted) while it is not hidden.
#pragma once

#include "qvtest/gdi.h"
#include "win32/base_types.h"

namespace qvtest {

// The whole virtual screen; pixel (0, 0) is its top-left corner.
Image CaptureScreen();
// The window's rectangle (or its client area) cut out of the screen; the parts beyond the
// screen are black. Empty for a bad window.
Image CaptureWindow(HWND hwnd, bool clientOnly = false);

// Dispatches every message of the calling thread's queue, WM_PAINT included, until none is
// left. Returns the number dispatched; stops at `limit` (a window that never validates).
int PumpUntilIdle(int limit = 100000);

}  // namespace qvtest
