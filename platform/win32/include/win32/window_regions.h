// Window regions: the part of its window rectangle in which a window draws, is hit and hides
// what lies beneath it.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"

// Gives the window the region hRgn (window coordinates: the window rectangle's upper-left
// corner is 0, 0), or none with null. The system owns the region from then on: the caller
// must not use or delete the handle after a successful call. With bRedraw the window and
// what it no longer covers are repainted.
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);
// Copies the window's region into hRgn; the region's type, or ERROR when it has none.
int GetWindowRgn(HWND hWnd, HRGN hRgn);
// The bounding box of the window's region in window coordinates; its type, or ERROR.
int GetWindowRgnBox(HWND hWnd, LPRECT lprc);
