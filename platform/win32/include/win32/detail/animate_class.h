// The animation class as the class table registers it, and what a control has opened, for
// tests to read.
#pragma once

#include <optional>
#include <string>

#include "win32/base_types.h"

namespace win32::detail {

LRESULT AnimateWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct AnimateOpened {
    HINSTANCE module = nullptr;   // the module whose "AVI" resource was opened
    WORD resourceId = 0;          // its id, or 0 when it was opened by name
    std::u16string resourceName;  // its name when it was opened by name
    int width = 0;
    int height = 0;
    int frameCount = 0;
    DWORD microsecondsPerFrame = 0;
    int frame = 0;  // the frame shown
    bool playing = false;
    bool transparent = false;        // ACS_TRANSPARENT when opened
    COLORREF transparentColour = 0;  // the first frame's top-left colour
};

// Nullopt when the window is no animation control or has nothing open.
std::optional<AnimateOpened> AnimateOpenedOf(HWND hwnd);

}  // namespace win32::detail
