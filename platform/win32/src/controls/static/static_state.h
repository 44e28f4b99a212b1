// The state of one STATIC window and the functions its window procedure is built from.
#pragma once

#include <memory>

#include "win32/base_types.h"

namespace win32::detail::static_control {

struct State {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    HANDLE image = nullptr;  // the icon (SS_ICON) or bitmap (SS_BITMAP) shown
    UINT imageType = 0;      // IMAGE_ICON, IMAGE_CURSOR or IMAGE_BITMAP
};
using StatePtr = std::shared_ptr<State>;

DWORD Style(const State& s);
DWORD Type(const State& s);

// ---- painting (static_paint.cpp) ----
void PaintStatic(State& s, HDC hdc);
// The image's own size; zero for none.
SIZE ImageSize(HANDLE image, UINT type);

}  // namespace win32::detail::static_control
