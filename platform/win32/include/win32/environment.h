// The process environment: variables with names compared without regard to case.
#pragma once

#include "win32/base_types.h"

// Returns the value's length without the terminator when it fits, otherwise the size
// needed including the terminator (nothing is written); 0 with ERROR_ENVVAR_NOT_FOUND
// when the variable does not exist.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
// A null value deletes the variable.
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
// Replaces each %NAME% by the variable's value; unknown references stay as written. Returns
// the size of the expansion in units including the terminator, whether or not it fit.
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);

inline DWORD GetEnvironmentVariable(LPCWSTR name, LPWSTR buffer, DWORD size) {
    return GetEnvironmentVariableW(name, buffer, size);
}
inline BOOL SetEnvironmentVariable(LPCWSTR name, LPCWSTR value) { return SetEnvironmentVariableW(name, value); }
inline DWORD ExpandEnvironmentStrings(LPCWSTR source, LPWSTR destination, DWORD size) {
    return ExpandEnvironmentStringsW(source, destination, size);
}
