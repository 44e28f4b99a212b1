// The screen: one surface covering the virtual screen that every top-level window draws on.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/region_data.h"
#include "win32/detail/surface.h"

namespace win32::detail {

// The surface of the virtual screen, made on first use and remade when the monitors change;
// surface (0, 0) is the virtual screen's top-left corner.
std::shared_ptr<Surface> ScreenSurface();
// The screen point at surface (0, 0).
POINT ScreenSurfaceOrigin();
void ResetScreenSurface();

// A context on the screen for a window: client area (client true) or whole window, clipped
// to what is visible and, when given, to `limit` (relative to the same origin).
HDC CreateWindowSurfaceDC(HWND hwnd, bool client, const std::vector<RECT>* limit);

// Sends WM_ERASEBKGND now when the window owes an erase (RDW_ERASENOW).
void EraseBackgroundNow(HWND hwnd);
// Draws the frame, caption and standard scroll bars (DefWindowProcW's WM_NCPAINT).
void PaintNonClient(HWND hwnd);

}  // namespace win32::detail
