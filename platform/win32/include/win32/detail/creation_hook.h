// The creating thread's say over every window it creates, after the window exists and
// before its first message: the framework attaches its objects here, as its creation hook
// does on the original system, so that an object made on a system class (a list box, an
// edit) sees that window's creation messages too.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

using CreationHook = void (*)(HWND hwnd);

// One hook per thread; null removes it.
void SetThreadCreationHook(CreationHook hook);
// Called by the window manager for each window the calling thread creates.
void RunThreadCreationHook(HWND hwnd);

}  // namespace win32::detail
