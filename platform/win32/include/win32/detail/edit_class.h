// The EDIT system class as the class table registers it.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

inline constexpr LPCWSTR kEditClassName = u"Edit";
inline constexpr ATOM kEditClassAtom = 0x0081;

LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
