// Locale-aware string comparison and the locale identifiers the platform knows.
#pragma once

#include "win32/base_types.h"

inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_NEUTRAL = 0x0000;

inline constexpr int CSTR_LESS_THAN = 1;
inline constexpr int CSTR_EQUAL = 2;
inline constexpr int CSTR_GREATER_THAN = 3;

inline constexpr DWORD NORM_IGNORECASE = 0x00000001;
inline constexpr DWORD NORM_IGNORENONSPACE = 0x00000002;
inline constexpr DWORD NORM_IGNORESYMBOLS = 0x00000004;
inline constexpr DWORD SORT_STRINGSORT = 0x00001000;

inline constexpr int LOCALE_NAME_MAX_LENGTH = 85;

// Compares two strings as the locale's collation orders them. A length of -1 means
// NUL-terminated; a counted string may hold NULs. Answers CSTR_LESS_THAN, CSTR_EQUAL or
// CSTR_GREATER_THAN, or 0 with ERROR_INVALID_PARAMETER for an unknown locale (custom ones
// included), a null string or a bad length, ERROR_INVALID_FLAGS for unknown flags.
int CompareStringW(LCID Locale, DWORD dwCmpFlags, LPCWSTR lpString1, int cchCount1, LPCWSTR lpString2,
                   int cchCount2);
inline int CompareString(LCID Locale, DWORD dwCmpFlags, LPCWSTR lpString1, int cchCount1, LPCWSTR lpString2,
                         int cchCount2) {
    return CompareStringW(Locale, dwCmpFlags, lpString1, cchCount1, lpString2, cchCount2);
}

// The culture name of a known LCID into the buffer (NUL included); the units written, or 0
// with ERROR_INVALID_PARAMETER (unknown) or ERROR_INSUFFICIENT_BUFFER. A null buffer with
// size 0 asks for the size.
int LCIDToLocaleName(LCID Locale, LPWSTR lpName, int cchName, DWORD dwFlags);
// The LCID of a culture name (case does not matter), 0 with ERROR_INVALID_PARAMETER when unknown.
LCID LocaleNameToLCID(LPCWSTR lpName, DWORD dwFlags);
LCID GetUserDefaultLCID();
