// The LISTBOX system class as the class table registers it.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

inline constexpr LPCWSTR kListBoxClassName = u"ListBox";
inline constexpr ATOM kListBoxClassAtom = 0x0083;

LRESULT ListBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
