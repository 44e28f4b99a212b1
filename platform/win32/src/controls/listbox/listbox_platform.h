// The constants the list box uses under its own names until the dialog manager defines them.
#pragma once

#include "win32/base_types.h"
#include "win32/virtual_keys.h"

namespace win32::detail::listbox {

// WM_GETDLGCODE answers.
inline constexpr LRESULT kDlgcWantArrows = 0x0001;
inline constexpr LRESULT kDlgcWantChars = 0x0080;

}  // namespace win32::detail::listbox
