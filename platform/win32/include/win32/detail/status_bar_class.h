// The status bar and progress bar classes as the class table registers them.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

LRESULT StatusBarWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ProgressWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
