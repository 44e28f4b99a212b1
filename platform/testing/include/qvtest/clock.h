// Control of the platform clock from tests and the gallery.
#pragma once

#include <cstdint>

namespace qvtest {

// Switches to a manual clock reading startMs; it moves only through AdvanceClock and Sleep.
void InstallManualClock(std::uint64_t startMs = 0);
// Moves the manual clock forward, waking waits whose due time arrives.
void AdvanceClock(std::uint64_t ms);
// Back to the real monotonic clock (the state after a reset).
void UseRealClock();
// Makes the manual clock move by ms at each reading of the tick count (GetTickCount,
// GetTickCount64), so a loop that spins on the tick count ends under test; 0 stops it.
void SetClockStepPerReading(std::uint64_t ms);

}  // namespace qvtest
