// The size box and size grip of the SCROLLBAR class: its drawing, hit test and press.
#pragma once

#include <optional>

#include "win32/base_types.h"

namespace win32::detail::scrollbar_control {

bool IsSizeBox(HWND hwnd);
// The size box's own answer to a message; nothing for what the bar's handling does alike.
std::optional<LRESULT> SizeBoxMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The grooves of the grip in the lower-right corner of `box` (lower-left when mirrored).
void DrawSizeGrip(HDC hdc, const RECT& box, bool mirrored);

}  // namespace win32::detail::scrollbar_control
