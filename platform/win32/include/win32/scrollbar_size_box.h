// The size-box styles of the SCROLLBAR class: a box in place of a bar that sizes the window
// it lies in. It answers WM_NCHITTEST with HTBOTTOMRIGHT (HTBOTTOMLEFT under right-to-left
// layout, where it is drawn mirrored), so a press on it starts sizing its top-level window.
#pragma once

#include "win32/base_types.h"

inline constexpr DWORD SBS_SIZEBOX = 0x0008;
inline constexpr DWORD SBS_SIZEGRIP = 0x0010;
