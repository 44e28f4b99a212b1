// The wall clock and time zone under test: GetSystemTime and GetLocalTime then start from the
// time set and move with the platform clock (the manual clock, when installed).
#pragma once

#include <cstdint>

namespace qvtest {

// UTC calendar time; it moves on as the platform clock does.
void SetWallClock(int year, int month, int day, int hour, int minute, int second = 0);
// Local time is UTC plus this many minutes (no daylight saving).
void SetTimeZone(int minutesEastOfUtc);

}  // namespace qvtest
