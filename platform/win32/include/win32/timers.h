// Timers: window timers (an id per window) and thread timers (the system picks the id),
// with or without a callback. WM_TIMER is generated when a timer is due and the queue has
// nothing else; a timer never has more than one WM_TIMER waiting.
#pragma once

#include "win32/base_types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
