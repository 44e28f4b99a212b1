// The window manager's small formatter: printf conversions into a caller's buffer of at
// most 1024 units (terminator included).
#pragma once

#include <cstdarg>

#include "win32/base_types.h"

// Returns the number of units stored, without the terminator.
int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
inline int wvsprintf(LPWSTR buffer, LPCWSTR format, va_list args) { return wvsprintfW(buffer, format, args); }
template <typename... Args>
int wsprintf(LPWSTR buffer, LPCWSTR format, Args... args) {
    return wsprintfW(buffer, format, args...);
}
