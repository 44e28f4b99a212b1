// The keyboard state and the constants the list box uses under its own names.
#pragma once

#include "win32/base_types.h"
#include "win32/virtual_keys.h"

namespace win32::detail::listbox {

// Virtual keys.
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkPrior = 0x21;
inline constexpr int kVkNext = 0x22;
inline constexpr int kVkEnd = 0x23;
inline constexpr int kVkHome = 0x24;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;

// WM_GETDLGCODE answers.
inline constexpr LRESULT kDlgcWantArrows = 0x0001;
inline constexpr LRESULT kDlgcWantChars = 0x0080;

}  // namespace win32::detail::listbox
