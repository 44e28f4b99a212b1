// Deferred positioning: the positions of several windows of one parent gathered in a handle
// and applied together by EndDeferWindowPos.
#pragma once

#include "win32/base_types.h"

// Null for a negative count.
HDWP BeginDeferWindowPos(int nNumWindows);
// The handle to go on with, or null: then the gathering is dropped (its handle is no longer
// valid) and nothing of it is applied. A window named twice keeps its last position.
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
// Applies every gathered position in the order given, in one pass, and frees the handle.
BOOL EndDeferWindowPos(HDWP hWinPosInfo);
