// The configured operating-system version behind GetVersionExW and GetVersion.
#pragma once

#include <string>

#include "win32/base_types.h"

namespace win32::detail {

struct OsVersion {
    DWORD major = 5;
    DWORD minor = 1;
    DWORD build = 2600;
    DWORD platformId = 2;  // VER_PLATFORM_WIN32_NT
    std::u16string csdVersion = u"Service Pack 2";
};

void SetOsVersion(const OsVersion& version);
OsVersion GetOsVersion();
// A nonzero error makes GetVersionExW fail with it; 0 restores normal operation.
void SetVersionQueryFailure(DWORD error);

}  // namespace win32::detail
