// The state of one BUTTON window and the functions its window procedure is built from.
#pragma once

#include <memory>

#include "win32/base_types.h"

namespace win32::detail::button {

struct State {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    LRESULT check = 0;       // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    bool pushed = false;     // drawn pushed in (BST_PUSHED)
    bool focused = false;
    bool tracking = false;   // the left button went down in the control and is held
    bool spaceDown = false;  // Space went down while focused and has not come up
    HANDLE image = nullptr;  // shown in place of the text under BS_ICON or BS_BITMAP
    UINT imageType = 0;      // IMAGE_ICON or IMAGE_BITMAP
};
using StatePtr = std::shared_ptr<State>;

DWORD Style(const State& s);
DWORD Type(const State& s);
bool IsPushType(DWORD type);
bool IsCheckType(DWORD type);
bool IsRadioType(DWORD type);
bool Enabled(const State& s);

// ---- painting (button_paint.cpp) ----
void PaintButton(State& s, HDC hdc);
// An owner-drawn button's WM_DRAWITEM for one action, on a context of its own.
void DrawOwnerItem(State& s, UINT action);
// Redraws after a change of the pushed or focus state: owner-drawn buttons draw `action` at
// once, the others are invalidated.
void StateChanged(State& s, UINT action);

}  // namespace win32::detail::button
