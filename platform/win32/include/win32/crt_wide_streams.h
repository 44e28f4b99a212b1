// The runtime library's wide-character file streams as the original's text mode writes them:
// each UTF-16 unit goes out in the current locale's multibyte code (Windows-1252 here; a
// character it cannot hold becomes "?", so an entry is never cut short) and every line feed
// as carriage return + line feed. Paths are in the original syntax. wcsftime formats a time
// of the platform clock (see GetLocalTime) with the "C" locale's names.
#pragma once

#include "win32/wide_time.h"

#include <cstddef>
#include <cstdio>
#include <ctime>

#include "win32/base_types.h"

// Modes "r", "w", "a", with "+" and "t" or "b"; text mode unless "b". Null when it cannot open.
FILE* _wfopen(LPCWSTR fileName, LPCWSTR mode);
// The stream's text mode applies; EOF on failure.
int fputws(LPCWSTR text, FILE* stream);
// Closes a stream from _wfopen (and forgets its mode).
int _fclose_wide(FILE* stream);

// The platform clock's local time, as the runtime library's localtime would give it.
std::tm _platform_localtime();
