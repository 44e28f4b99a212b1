// Tick counts, sleeping, the performance counter and wall-clock time. Every elapsed-time
// function reads the one platform clock (see detail/clock.h), so a test that installs the
// manual clock controls them all.
#pragma once

#include "win32/base_types.h"
#include "win32/large_integer.h"

// Milliseconds since the system started; GetTickCount wraps after 2^32 ms (about 49.7 days).
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// Suspends the calling thread. With the manual clock installed, Sleep advances that clock by
// the duration instead, so code that sleeps stays deterministic under test.
void Sleep(DWORD milliseconds);

// A counter at a fixed frequency (10 MHz), derived from the platform clock.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Real wall-clock time: UTC as 100 ns intervals since 1 January 1601, UTC and local calendar time.
void GetSystemTimeAsFileTime(LPFILETIME fileTime);
void GetSystemTime(SYSTEMTIME* systemTime);
void GetLocalTime(SYSTEMTIME* localTime);
