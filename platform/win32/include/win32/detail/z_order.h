// Z-order among siblings (caller holds the user lock).
#pragma once

#include "win32/base_types.h"
#include "win32/detail/window_registry.h"

namespace win32::detail {

// Places a window after insertAfter (or HWND_TOP / HWND_BOTTOM / HWND_TOPMOST /
// HWND_NOTOPMOST) among its siblings. Top-level windows keep the topmost band above the
// others, and owned windows stay above their owner (moving with it unless noOwnerZOrder).
// Returns whether the order changed.
bool ApplyZOrder(const WindowPtr& window, HWND insertAfter, bool noOwnerZOrder);

}  // namespace win32::detail
