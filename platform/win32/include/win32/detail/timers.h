// The timer table, for message dispatch and window destruction.
#pragma once

#include <cstdint>

#include "win32/base_types.h"
#include "win32/timers.h"

namespace win32::detail {

// Whether a timer with this window, id and callback exists (DispatchMessageW calls only
// callbacks that were given to SetTimer).
bool IsTimerCallback(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void KillWindowTimers(HWND hwnd);
// The earliest due time of the thread's timers (kNoDueTime without any).
std::uint64_t NextTimerDue(DWORD threadId);

}  // namespace win32::detail
