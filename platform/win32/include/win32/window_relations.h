// Re-parenting windows and enumerating a window's descendants.
#pragma once

#include "win32/base_types.h"

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Makes hWndNewParent (null: the desktop) the parent of hWndChild and returns the previous
// parent (the desktop's handle for a top-level window), or null with an error. The styles are
// not changed; the window keeps its position relative to the new parent's client area.
HWND SetParent(HWND hWndChild, HWND hWndNewParent);

// Calls lpEnumFunc for every descendant of hWndParent, depth first (a child, then its
// children, then its next sibling), over the tree as it was when the call began; windows
// destroyed meanwhile are skipped. Stops when the callback returns FALSE. A null parent
// enumerates the top-level windows and their descendants.
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
