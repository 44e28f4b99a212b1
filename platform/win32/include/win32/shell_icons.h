// The shell's ExtractIconW: an icon of a module file, by its place among the module's icon
// groups (in the order EnumResourceNamesW lists them) or, for a negative index, by resource id.
#pragma once

#include "win32/base_types.h"

// An icon of the system's large size that the caller destroys with DestroyIcon. Index
// (UINT)-1 answers the number of icon groups instead. Null when the file holds no such icon;
// 1 when the file exists but is not a module.
HICON ExtractIconW(HINSTANCE hInst, LPCWSTR pszExeFileName, UINT nIconIndex);
inline HICON ExtractIcon(HINSTANCE hInst, LPCWSTR file, UINT index) { return ExtractIconW(hInst, file, index); }
