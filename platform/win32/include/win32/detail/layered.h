// Layered windows inside the platform: the surface their device contexts draw into and
// what a screen capture blends.
#pragma once

#include <memory>
#include <vector>

#include "win32/detail/rect_set.h"
#include "win32/detail/surface.h"
#include "win32/detail/window_object.h"

namespace win32::detail {

// The window's layered top-level ancestor (itself included), or null.
std::shared_ptr<WindowObject> LayeredRoot(HWND hwnd);
// The private surface of a layered top-level window, sized to its window rectangle
// (re-made, blank, when the size changed). Caller holds the user lock.
std::shared_ptr<Surface> LayerSurface(WindowObject& root);

// What a capture blends: each visible layered top-level window with its attributes set,
// bottom of the z-order first, and the part of it that windows above it cover.
struct LayerView {
    std::shared_ptr<Surface> surface;
    RECT windowRect{};
    BYTE alpha = 255;
    COLORREF key = 0;
    DWORD flags = 0;
    RectSet covered;  // screen coordinates
};
std::vector<LayerView> VisibleLayers();

// The style changed to or from WS_EX_LAYERED: the window and what lies beneath it repaint.
void LayeredStyleChanged(const std::shared_ptr<WindowObject>& window, bool layered);

}  // namespace win32::detail
