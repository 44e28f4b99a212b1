// Calling the window hooks from the window manager.
#pragma once

#include "win32/hooks.h"

namespace win32::detail {

// Calls the calling thread's WH_CBT chain; 0 when no hook is set.
LRESULT CallCbtHooks(int code, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
