// The shape of a window on the screen: its window rectangle, cut to its window region when it
// has one. Hit testing, the visible areas of windows and what they hide beneath them use it.
// The caller holds the user lock.
#pragma once

#include "win32/detail/rect_set.h"
#include "win32/detail/window_object.h"

namespace win32::detail {

bool HasWindowShape(const WindowObject& w);
// Whether a screen point lies in the window's shape.
bool InWindowShape(const WindowObject& w, POINT screen);
// The shape in screen coordinates.
RectSet WindowShapeOnScreen(const WindowObject& w);

}  // namespace win32::detail
