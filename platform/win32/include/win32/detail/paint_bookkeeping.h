// What BeginPaint, EndPaint and the window device contexts need from the window manager.
#pragma once

#include <vector>

#include "win32/base_types.h"
#include "win32/detail/rect_set.h"
#include "win32/painting.h"

namespace win32::detail {

struct PaintBookkeeping {
    RECT rcPaint;                   // bounds of the area to paint, client coordinates
    bool eraseDue;                  // BeginPaint sends WM_ERASEBKGND; fErase is its result inverted
    std::vector<RECT> updateRects;  // the area to paint, client coordinates
};

// Takes the update region (the window is validated), sends WM_NCPAINT when the frame is due
// and hides the caret of the window while it paints. False for a bad window.
bool BeginPaintBookkeeping(HWND hwnd, PaintBookkeeping& out);
// Shows the caret hidden by BeginPaintBookkeeping.
void EndPaintBookkeeping(HWND hwnd);

// The area of a window that is visible on the screen, relative to the origin of its client
// area (client true) or of its window rectangle: clipped by its ancestors' client areas,
// without its children under WS_CLIPCHILDREN, without the siblings above it under
// WS_CLIPSIBLINGS and without the top-level windows above its own.
// `clipChildren` false leaves the children of a WS_CLIPCHILDREN window in (the clipping
// rectangle CS_PARENTDC children get).
void VisibleRects(HWND hwnd, bool client, std::vector<RECT>& out, bool clipChildren = true);
// The same area as a set (empty for a window that is not visible).
RectSet VisibleArea(HWND hwnd, bool client, bool clipChildren = true);

// Hooks the graphics area may provide: moving the pixels of a scroll, and erasing the
// background with the class brush for DefWindowProcW's WM_ERASEBKGND (false: not erased).
void ScrollWindowPixels(HWND hwnd, const RECT& source, int dx, int dy, const RECT& clip);
bool EraseWithClassBrush(HWND hwnd, HDC hdc);

}  // namespace win32::detail
