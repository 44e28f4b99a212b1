// Test controls of the runtime library's stand-in: the local time its localtime gives.
#pragma once

#include "win32/kernel_time.h"

namespace qvtest {

// _platform_localtime answers this time until the next reset (null: the platform's local time again).
void SetRuntimeLocalTime(const SYSTEMTIME* time);

}  // namespace qvtest
