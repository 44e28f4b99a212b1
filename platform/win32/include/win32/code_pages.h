// Code pages: conversion between UTF-16 and the narrow encodings the platform knows.
//
// The system code page (CP_ACP) is Windows-1252 and the OEM code page is 437; UTF-8 is
// available as CP_UTF8. The other single-byte Windows code pages (874, 1250-1258), the ISO
// 8859 parts (28591-28599, 28603, 28605), KOI8-R (20866), KOI8-U (21866) and 866 convert
// too. Tables and UTF-8 conversion come from ICU.
#pragma once

#include <string>
#include <string_view>

#include "win32/base_types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_MACCP = 2;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_SYMBOL = 42;
inline constexpr UINT CP_UTF7 = 65000;
inline constexpr UINT CP_UTF8 = 65001;

// MultiByteToWideChar flags
inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_COMPOSITE = 0x00000002;
inline constexpr DWORD MB_USEGLYPHCHARS = 0x00000004;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

// WideCharToMultiByte flags
inline constexpr DWORD WC_DISCARDNS = 0x00000010;
inline constexpr DWORD WC_SEPCHARS = 0x00000020;
inline constexpr DWORD WC_DEFAULTCHAR = 0x00000040;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;
inline constexpr DWORD WC_COMPOSITECHECK = 0x00000200;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

// Returns the number of units written (or needed, when cchWideChar is 0); 0 on failure
// with the last error set. A length of -1 converts up to and including the terminator.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int cbMultiByte,
                        LPWSTR wideCharStr, int cchWideChar);
// Characters the code page lacks become the default character ('?' unless given) and set
// *usedDefaultChar; both must be null for CP_UTF8.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideCharStr, int cchWideChar,
                        LPSTR multiByteStr, int cbMultiByte, LPCSTR defaultChar, LPBOOL usedDefaultChar);

UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT codePage);

namespace win32::detail {

// Converts text of the system code page; every byte has a mapping, so this cannot fail.
std::u16string AnsiToWide(std::string_view text);
// One byte of the system code page.
WCHAR AnsiCharToWide(char ch);

}  // namespace win32::detail
