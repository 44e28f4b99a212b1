// File mappings backed by the paging file: named blocks of memory that a user's processes
// share, mapped into each as views.
#pragma once

#include "win32/base_types.h"
#include "win32/error_codes.h"
#include "win32/handles.h"

inline constexpr DWORD PAGE_NOACCESS = 0x01;
inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;

inline constexpr DWORD FILE_MAP_COPY = 0x0001;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

inline constexpr DWORD MEM_COMMIT = 0x00001000;
inline constexpr DWORD MEM_FREE = 0x00010000;
inline constexpr DWORD MEM_MAPPED = 0x00040000;

struct MEMORY_BASIC_INFORMATION {
    PVOID BaseAddress;
    PVOID AllocationBase;
    DWORD AllocationProtect;
    SIZE_T RegionSize;
    DWORD State;
    DWORD Protect;
    DWORD Type;
};
using PMEMORY_BASIC_INFORMATION = MEMORY_BASIC_INFORMATION*;

// Only the paging file (hFile INVALID_HANDLE_VALUE) backs mappings here; the size must not be
// 0. A new block is zero-filled. A name that a mapping of this user already bears gives that
// block, whatever the size asked, and ERROR_ALREADY_EXISTS. The block lives while any process
// holds a handle or a view of it.
HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                          DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName);
// An existing named mapping; NULL with ERROR_FILE_NOT_FOUND when none bears the name.
HANDLE OpenFileMappingW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
// A view from the offset (a multiple of 64 KiB) for the bytes asked, 0 meaning up to the end.
LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                     DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);

// Describes the view holding the address: the region runs from the address's page to the end of
// the view, which is the mapped size rounded up to whole pages. 0 for addresses in no view.
SIZE_T VirtualQuery(LPCVOID lpAddress, PMEMORY_BASIC_INFORMATION lpBuffer, SIZE_T dwLength);
