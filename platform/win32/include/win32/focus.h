// Who receives input: keyboard focus, the active and foreground windows, mouse capture.
// Focus, activation and capture are kept per thread; the foreground window is the system's.
#pragma once

#include "win32/base_types.h"

HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hWnd);
HWND GetCapture();
BOOL ReleaseCapture();
