// wcsftime over 16-bit text, and the wall clock and time zone a test sets: the local time
// follows the zone and moves with the manual platform clock.
#include <string>

#include "qvtest/clock.h"
#include "qvtest/wall_clock.h"
#include "support/platform_test.h"
#include "win32/kernel_time.h"
#include "win32/wide_time.h"

namespace {

class WideTimeTest : public PlatformTest {};

std::tm At(int year, int month, int day, int hour, int minute, int second, int wday, int yday) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_wday = wday;
    t.tm_yday = yday;
    return t;
}

std::u16string Format(const char16_t* format, const std::tm& t, std::size_t size = 128) {
    std::u16string buffer(size, u'x');
    const std::size_t n = wcsftime(buffer.data(), size, format, &t);
    EXPECT_EQ(buffer[n], u'\0');
    return buffer.substr(0, n);
}

TEST_F(WideTimeTest, ConversionsInTheCLocale) {
    const std::tm t = At(2026, 12, 19, 14, 5, 9, 6, 352);
    struct Case {
        const char16_t* format;
        const char16_t* text;
    } cases[] = {
        {u"%I:%M %p", u"02:05 PM"}, {u"%#I:%M", u"2:05"},           {u"%H%%", u"14%"},
        {u"%a %A", u"Sat Saturday"}, {u"%b %B", u"Dec December"},    {u"%d/%m/%y %Y", u"19/12/26 2026"},
        {u"%j %w", u"353 6"},        {u"%x %X", u"12/19/26 14:05:09"}, {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.format, t), c.text) << std::string(c.format, c.format + 3);
    EXPECT_EQ(Format(u"%I %p", At(2026, 1, 1, 0, 0, 0, 4, 0)), u"12 AM");
}

TEST_F(WideTimeTest, BoundedAndRefusingUnknownConversions) {
    const std::tm t = At(2026, 12, 19, 14, 5, 0, 6, 352);
    char16_t small[8];
    EXPECT_EQ(wcsftime(small, 8, u"%I:%M %p", &t), 0u);  // 8 units and the zero do not fit
    EXPECT_EQ(small[0], u'\0');
    EXPECT_EQ(wcsftime(small, 9, u"%I:%M", &t), 5u);
    EXPECT_EQ(wcsftime(small, 8, u"%Q", &t), 0u);
    EXPECT_EQ(wcsftime(small, 8, u"abc%", &t), 0u);
    EXPECT_EQ(wcsftime(small, 0, u"x", &t), 0u);
    // Fields outside their ranges name nothing outside the tables.
    std::tm wild = t;
    wild.tm_wday = 99;
    wild.tm_mon = -4;
    EXPECT_EQ(Format(u"%a %B", wild), u"? ?");
    // Extreme fields are counted without overflow (the week of a day 2^31 - 1 into the year).
    wild.tm_yday = 2147483647;
    wild.tm_wday = 6;
    wild.tm_year = 2147483647;
    EXPECT_EQ(Format(u"%U", wild), u"306783378");
    EXPECT_EQ(Format(u"%Y", wild), u"2147485547");
}

TEST_F(WideTimeTest, WallClockAndZoneFollowTheManualClock) {
    qvtest::InstallManualClock(1000);
    qvtest::SetWallClock(2026, 12, 19, 13, 4, 30);
    qvtest::SetTimeZone(60);
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    EXPECT_EQ(utc.wHour, 13);
    EXPECT_EQ(local.wHour, 14);
    EXPECT_EQ(local.wMinute, 4);
    qvtest::AdvanceClock(30'000);
    GetLocalTime(&local);
    EXPECT_EQ(local.wMinute, 5);
    EXPECT_EQ(local.wSecond, 0);
    EXPECT_EQ(local.wDayOfWeek, 6);
}

}  // namespace
