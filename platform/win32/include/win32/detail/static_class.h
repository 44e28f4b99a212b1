// The STATIC system class as the class table registers it.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

inline constexpr LPCWSTR kStaticClassName = u"Static";
inline constexpr ATOM kStaticClassAtom = 0x0082;

LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
