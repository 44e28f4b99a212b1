// The BUTTON system class as the class table registers it.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

inline constexpr LPCWSTR kButtonClassName = u"Button";
inline constexpr ATOM kButtonClassAtom = 0x0080;

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
