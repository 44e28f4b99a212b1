// Mapping points between screen and client coordinates.
#pragma once

#include "win32/base_types.h"

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// The low word of the result is the horizontal offset added, the high word the vertical
// one; a null window stands for the screen.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
