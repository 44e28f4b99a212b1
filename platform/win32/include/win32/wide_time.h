// The runtime library's time formatting over 16-bit text: wcsftime with the "C" locale's
// names. The answer is the number of units written without the terminating zero; 0 when the
// text (with its zero) does not fit in maxSize units or the format holds an unknown
// conversion, and the buffer then holds an empty text. Fields out of their ranges never
// reach outside the tables (a name becomes "?").
#pragma once

#include <cstddef>
#include <ctime>

#include "win32/base_types.h"

std::size_t wcsftime(WCHAR* strDest, std::size_t maxSize, const WCHAR* format, const std::tm* timeptr);
