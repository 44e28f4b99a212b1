// Enumerating a window's descendants.
#pragma once

#include "win32/base_types.h"

using WNDENUMPROC = BOOL (*)(HWND hwnd, LPARAM lParam);

// Calls `proc` for every descendant of `parent`, depth first (a child, then its own children,
// then its next sibling), until it answers FALSE. The windows are those that existed when the
// call began; one destroyed meanwhile is skipped. FALSE for a parent that is not a window.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
