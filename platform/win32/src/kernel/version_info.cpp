#include "win32/version_info.h"

#include <algorithm>
#include <mutex>

#include "win32/detail/platform_state.h"
#include "win32/detail/version_info.h"
#include "win32/error_codes.h"

namespace {

using win32::detail::OsVersion;

struct VersionState {
    std::mutex mutex;
    OsVersion version;
    DWORD failure = 0;
};

VersionState& State() {
    static VersionState state;
    return state;
}

// "Service Pack 2" -> 2; texts of another form have no service pack number.
WORD ServicePackMajor(const std::u16string& csd) {
    constexpr std::u16string_view prefix = u"Service Pack ";
    if (csd.size() <= prefix.size() || csd.compare(0, prefix.size(), prefix) != 0) return 0;
    WORD value = 0;
    for (std::size_t i = prefix.size(); i < csd.size() && csd[i] >= u'0' && csd[i] <= u'9'; ++i)
        value = static_cast<WORD>(value * 10 + (csd[i] - u'0'));
    return value;
}

void ResetVersion() {
    VersionState& state = State();
    std::lock_guard lock(state.mutex);
    state.version = OsVersion{};
    state.failure = 0;
}

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Kernel, &ResetVersion);

}  // namespace

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    if (!info) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    DWORD size = info->dwOSVersionInfoSize;
    if (size != sizeof(OSVERSIONINFOW) && size != sizeof(OSVERSIONINFOEXW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    OsVersion version;
    {
        VersionState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.failure) {
            SetLastError(state.failure);
            return FALSE;
        }
        version = state.version;
    }
    info->dwMajorVersion = version.major;
    info->dwMinorVersion = version.minor;
    info->dwBuildNumber = version.build;
    info->dwPlatformId = version.platformId;
    std::size_t n = std::min<std::size_t>(version.csdVersion.size(), std::size(info->szCSDVersion) - 1);
    std::fill(std::begin(info->szCSDVersion), std::end(info->szCSDVersion), u'\0');
    version.csdVersion.copy(info->szCSDVersion, n);
    if (size == sizeof(OSVERSIONINFOEXW)) {
        auto* ex = reinterpret_cast<LPOSVERSIONINFOEXW>(info);
        ex->wServicePackMajor = ServicePackMajor(version.csdVersion);
        ex->wServicePackMinor = 0;
        ex->wSuiteMask = 0;
        ex->wProductType = VER_NT_WORKSTATION;
        ex->wReserved = 0;
    }
    return TRUE;
}

DWORD GetVersion() {
    OsVersion version = win32::detail::GetOsVersion();
    DWORD value = (version.major & 0xFF) | ((version.minor & 0xFF) << 8) | ((version.build & 0x7FFF) << 16);
    if (version.platformId != VER_PLATFORM_WIN32_NT) value |= 0x80000000u;
    return value;
}

namespace win32::detail {

void SetOsVersion(const OsVersion& version) {
    VersionState& state = State();
    std::lock_guard lock(state.mutex);
    state.version = version;
}

OsVersion GetOsVersion() {
    VersionState& state = State();
    std::lock_guard lock(state.mutex);
    return state.version;
}

void SetVersionQueryFailure(DWORD error) {
    VersionState& state = State();
    std::lock_guard lock(state.mutex);
    state.failure = error;
}

}  // namespace win32::detail
