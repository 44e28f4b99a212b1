// Kernel handles: closing and duplicating them, and the values that mark "no handle".
#pragma once

#include "win32/base_types.h"

// Returned by the functions that create files and searches when they fail.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using SECURITY_ATTRIBUTES = _SECURITY_ATTRIBUTES;
using PSECURITY_ATTRIBUTES = _SECURITY_ATTRIBUTES*;
using LPSECURITY_ATTRIBUTES = _SECURITY_ATTRIBUTES*;

inline constexpr DWORD DUPLICATE_CLOSE_SOURCE = 0x00000001;
inline constexpr DWORD DUPLICATE_SAME_ACCESS = 0x00000002;

// Closes any kernel object handle (file, event, mutex, thread, mapping ...). The object dies
// when its last handle is closed. FALSE with ERROR_INVALID_HANDLE for anything else.
BOOL CloseHandle(HANDLE hObject);

// A second handle to the same object (a duplicated file handle shares the file pointer).
// There is one process: both process handles must be the current-process pseudo handle
// ((HANDLE)-1). The access of the new handle is always the source's.
BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);
