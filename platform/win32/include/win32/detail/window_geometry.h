// Shared geometry of the window tree (caller holds the user lock).
#pragma once

#include <algorithm>

#include "win32/base_types.h"
#include "win32/detail/window_registry.h"

namespace win32::detail {

// The screen point that the window's x and y are relative to: the parent's client origin
// for children, the screen origin otherwise.
POINT PositionOrigin(const WindowObject& window);
// Moves the rectangles of every descendant (screen coordinates are kept throughout).
void OffsetDescendants(const WindowObject& window, LONG dx, LONG dy);
// The window and each of its ancestors are visible.
bool IsShownOnScreen(const WindowObject& window);
// The top-level window at the root of a window (itself when top-level).
WindowPtr RootWindow(const WindowPtr& window);

// Window coordinates are held within a range whose sums cannot overflow.
inline constexpr LONG kCoordinateLimit = 0x3FFFFFF;
inline LONG ClampCoordinate(LONG v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

}  // namespace win32::detail
