// The figures of a SCROLLBAR control as its own messages set and read them. SetScrollInfo and
// GetScrollInfo with SB_CTL act on a control of the class directly and ask any other window
// through SBM_SETSCROLLINFO / SBM_GETSCROLLINFO, as a custom scroll bar answers them.
#pragma once

#include "win32/base_types.h"
#include "win32/scroll_bars.h"

namespace win32::detail {

// Whether the window's class is the SCROLLBAR class (or a class made on its procedure).
bool IsScrollBarControl(HWND hwnd);

int SetControlScrollInfo(HWND hwnd, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL GetControlScrollInfo(HWND hwnd, LPSCROLLINFO lpsi);

}  // namespace win32::detail
