// The SCROLLBAR system class as the class table registers it.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

inline constexpr LPCWSTR kScrollBarClassName = u"ScrollBar";
inline constexpr ATOM kScrollBarClassAtom = 0x0084;

LRESULT ScrollBarWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
