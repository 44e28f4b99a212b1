// The tree-view control class as the class table registers it.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

LRESULT TreeViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
