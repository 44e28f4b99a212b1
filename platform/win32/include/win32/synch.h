// Mutexes and waiting on kernel objects. Named mutexes are per user and shared by that
// user's processes; a mutex belongs to a thread and counts its acquisitions.
#pragma once

#include "win32/base_types.h"
#include "win32/error_codes.h"
#include "win32/files.h"  // SYNCHRONIZE
#include "win32/handles.h"

inline constexpr DWORD INFINITE = 0xFFFFFFFF;

inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080;
inline constexpr DWORD WAIT_ABANDONED_0 = WAIT_ABANDONED;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

inline constexpr DWORD MUTEX_MODIFY_STATE = 0x0001;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

// A new mutex, owned by the calling thread when bInitialOwner is set. A name that a mutex of
// this user already bears gives a handle to that mutex (bInitialOwner then counts for
// nothing) and ERROR_ALREADY_EXISTS; a name borne by another kind of object fails with
// ERROR_INVALID_HANDLE.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
// An existing named mutex; NULL with ERROR_FILE_NOT_FOUND when none bears the name.
HANDLE OpenMutexW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
// Gives up one acquisition; FALSE with ERROR_NOT_OWNER unless the calling thread owns it.
BOOL ReleaseMutex(HANDLE hMutex);

// WAIT_OBJECT_0 once the object is signalled (a mutex: acquired by the caller), WAIT_ABANDONED
// when a mutex is acquired after its owner ended without releasing it, WAIT_TIMEOUT after
// dwMilliseconds on the platform clock, WAIT_FAILED for a handle that cannot be waited on.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
