// Activation and focus as the window manager drives them from positioning and input.
#pragma once

#include "win32/base_types.h"
#include "win32/detail/window_registry.h"

namespace win32::detail {

// Makes a top-level window the active (and foreground) window with the full sequence;
// how is WA_ACTIVE or WA_CLICKACTIVE. Returns the previously active window.
HWND ActivateWindow(const WindowPtr& window, WORD how);
// After a window was hidden, minimised or destroyed: when it was active, the next visible
// top-level window of its thread becomes active (or none).
void ActivateOtherThan(const WindowPtr& window);
// Forgets a dying window as focus, active, foreground, capture or tracked window.
void ForgetWindow(HWND hwnd);

}  // namespace win32::detail
