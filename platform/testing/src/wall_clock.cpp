#include "qvtest/wall_clock.h"

#include <ctime>

#include "win32/detail/wall_clock.h"

namespace qvtest {

void SetWallClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    win32::detail::SetWallClock(static_cast<std::int64_t>(timegm(&tm)) * 1000);
}

void SetTimeZone(int minutesEastOfUtc) { win32::detail::SetTimeZoneBias(minutesEastOfUtc); }

}  // namespace qvtest
