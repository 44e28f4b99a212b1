// The COMBOBOX system class and its drop-down list class as the class table registers them.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

inline constexpr LPCWSTR kComboBoxClassName = u"ComboBox";
inline constexpr ATOM kComboBoxClassAtom = 0x0085;
// The list window of a combo box: a list box that knows its combo box.
inline constexpr LPCWSTR kComboListClassName = u"ComboLBox";

LRESULT ComboBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboListWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
