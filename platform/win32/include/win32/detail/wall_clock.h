// The wall clock as tests set it: a UTC time that then moves with the platform clock, and a
// fixed offset of local time from UTC. Unset (after a reset), the real clock and zone are used.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace win32::detail {

void SetWallClock(std::int64_t utcMs);
void SetTimeZoneBias(int minutesEastOfUtc);
// Now, in milliseconds since 1970 UTC.
std::int64_t WallNowMs();
// The local calendar time of seconds since 1970 UTC.
std::tm LocalCalendar(std::time_t utcSeconds);

}  // namespace win32::detail
