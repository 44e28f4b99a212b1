// The per-thread input owners and the foreground window (guarded by the user lock).
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

struct ThreadFocus {
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
};

// The calling thread's record (created on first use), or another thread's.
ThreadFocus& FocusOf(DWORD threadId);
HWND& ForegroundWindow();

}  // namespace win32::detail
