// Identities of the calling process and thread.
#pragma once

#include "win32/base_types.h"

// Small, stable identifiers: the first thread that asks gets the first id, and an id is
// never given to another thread of the process.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// The pseudo handle of the calling process, for DuplicateHandle.
inline HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }
