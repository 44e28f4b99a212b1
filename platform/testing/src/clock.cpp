#include "qvtest/clock.h"

#include "win32/detail/clock.h"

namespace qvtest {

void InstallManualClock(std::uint64_t startMs) { win32::detail::InstallManualClock(startMs); }
void AdvanceClock(std::uint64_t ms) { win32::detail::AdvanceManualClock(ms); }
void UseRealClock() { win32::detail::UseRealClock(); }
void SetClockStepPerReading(std::uint64_t ms) { win32::detail::SetManualClockStep(ms); }

}  // namespace qvtest
