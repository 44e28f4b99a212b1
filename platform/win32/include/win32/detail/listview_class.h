// The list view and header classes of the common controls as the class table registers them.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

LRESULT HeaderWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
