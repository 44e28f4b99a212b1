#include <chrono>
#include <ctime>
#include <thread>

#include <atomic>
#include <mutex>
#include <optional>

#include "win32/detail/clock.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/wall_clock.h"
#include "win32/error_codes.h"
#include "win32/kernel_time.h"

namespace {

constexpr DWORD kInfinite = 0xFFFFFFFF;
constexpr LONGLONG kCounterFrequency = 10'000'000;  // 100 ns units
// Seconds from 1 January 1601 (the file-time epoch) to 1 January 1970.
constexpr LONGLONG kFileTimeEpochOffsetSeconds = 11'644'473'600LL;

LONGLONG RealCounter() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

SYSTEMTIME ToSystemTime(const std::tm& tm, int milliseconds) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = static_cast<WORD>(milliseconds);
    return st;
}

// What a test set: the wall time at a reading of the platform clock, and the zone.
struct WallState {
    std::mutex mutex;
    std::optional<std::int64_t> utcMs;
    std::uint64_t platformMs = 0;
    std::optional<int> biasMinutes;
};
WallState& Wall() {
    static WallState state;
    return state;
}
void ResetWall() {
    std::lock_guard lock(Wall().mutex);
    Wall().utcMs.reset();
    Wall().biasMinutes.reset();
}
win32::detail::ResetRegistration g_resetWall(win32::detail::reset_order::Kernel, &ResetWall);

// Wall-clock now as seconds since 1970 and the milliseconds within the second.
std::pair<std::time_t, int> WallNow() {
    const std::int64_t ms = win32::detail::WallNowMs();
    return {static_cast<std::time_t>(ms / 1000), static_cast<int>(ms % 1000)};
}

}  // namespace

namespace win32::detail {

void SetWallClock(std::int64_t utcMs) {
    std::lock_guard lock(Wall().mutex);
    Wall().utcMs = utcMs;
    Wall().platformMs = NowMs();
}

void SetTimeZoneBias(int minutesEastOfUtc) {
    std::lock_guard lock(Wall().mutex);
    Wall().biasMinutes = minutesEastOfUtc;
}

std::int64_t WallNowMs() {
    {
        std::lock_guard lock(Wall().mutex);
        if (Wall().utcMs) return *Wall().utcMs + static_cast<std::int64_t>(NowMs() - Wall().platformMs);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::tm LocalCalendar(std::time_t utcSeconds) {
    std::optional<int> bias;
    {
        std::lock_guard lock(Wall().mutex);
        bias = Wall().biasMinutes;
    }
    std::tm tm{};
    if (bias) {
        const std::time_t local = utcSeconds + static_cast<std::time_t>(*bias) * 60;
        gmtime_r(&local, &tm);
    } else {
        localtime_r(&utcSeconds, &tm);
    }
    return tm;
}

}  // namespace win32::detail

DWORD GetTickCount() { return static_cast<DWORD>(win32::detail::ReadTickClock()); }

ULONGLONG GetTickCount64() { return win32::detail::ReadTickClock(); }

void Sleep(DWORD milliseconds) {
    if (win32::detail::IsManual() && milliseconds != kInfinite) {
        win32::detail::AdvanceManualClock(milliseconds);
        return;
    }
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    if (milliseconds == kInfinite) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    count->QuadPart = win32::detail::IsManual()
                          ? static_cast<LONGLONG>(win32::detail::NowMs() * (kCounterFrequency / 1000))
                          : RealCounter();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    frequency->QuadPart = kCounterFrequency;
    return TRUE;
}

void GetSystemTimeAsFileTime(LPFILETIME fileTime) {
    if (!fileTime) return;
    auto units = win32::detail::WallNowMs() * 10'000 + kFileTimeEpochOffsetSeconds * kCounterFrequency;
    auto value = static_cast<ULONGLONG>(units);
    fileTime->dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFF);
    fileTime->dwHighDateTime = static_cast<DWORD>(value >> 32);
}

void GetSystemTime(SYSTEMTIME* systemTime) {
    if (!systemTime) return;
    auto [seconds, milliseconds] = WallNow();
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    *systemTime = ToSystemTime(tm, milliseconds);
}

void GetLocalTime(SYSTEMTIME* localTime) {
    if (!localTime) return;
    auto [seconds, milliseconds] = WallNow();
    *localTime = ToSystemTime(win32::detail::LocalCalendar(seconds), milliseconds);
}
