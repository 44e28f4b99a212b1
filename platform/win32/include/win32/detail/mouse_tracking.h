// TrackMouseEvent's state, fed by pointer input.
#pragma once

#include <cstdint>

#include "win32/base_types.h"

namespace win32::detail {

// The pointer moved to a screen point over hwnd (null: over no window of ours).
void TrackPointerMove(HWND over, POINT screen);
// Button input cancels a pending hover, as a real click does.
void TrackButton();
// The time the next hover of the thread falls due.
std::uint64_t NextHoverDue(DWORD threadId);
void ForgetTrackedWindow(HWND hwnd);

}  // namespace win32::detail
