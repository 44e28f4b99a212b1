// Update regions: what InvalidateRect and its relatives change, for positioning and paint.
#pragma once

#include <vector>

#include "win32/base_types.h"
#include "win32/detail/rect_set.h"
#include "win32/detail/window_registry.h"

namespace win32::detail {

// Adds an area in client coordinates of the window (null: all of it) to its update region
// and, as the documented rules say, to its children's; erase marks WM_ERASEBKGND due.
// frame also marks the non-client area (whole-window invalidation).
void InvalidateArea(const WindowPtr& window, const RectSet* area, bool erase, bool frame, bool children);
// Marks the non-client area for WM_NCPAINT alone (a resized frame), when the window has one.
void InvalidateFrame(const WindowPtr& window);
// Removes an area (null: all) from the update region, with the same child rule.
void ValidateArea(const WindowPtr& window, const RectSet* area, bool children);

// Notes that a window may need WM_PAINT (its update region, internal paint or frame was
// just set); WM_PAINT is looked for among the windows noted. Caller holds the user lock.
void NotePaintPending(WindowObject& window);

// Converts an HRGN to rectangles; the graphics area provides it. False for a bad region.
bool RegionToRects(HRGN region, std::vector<RECT>& rects);
// Sets an HRGN to the rectangles given; the graphics area provides it.
bool RectsToRegion(HRGN region, const std::vector<RECT>& rects);

}  // namespace win32::detail
