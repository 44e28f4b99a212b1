// Resources of a module: finding, loading and enumerating them, and string tables.
//
// A module's resources are a compiled resource image (see detail/resource_image.h). A null
// module means the executable's module.
#pragma once

#include "win32/base_types.h"

// ---- resource types -------------------------------------------------------------
// Integer resource names, as the original's MAKEINTRESOURCE values.
inline const LPWSTR RT_CURSOR = MAKEINTRESOURCEW(1);
inline const LPWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPWSTR RT_FONTDIR = MAKEINTRESOURCEW(7);
inline const LPWSTR RT_FONT = MAKEINTRESOURCEW(8);
inline const LPWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline const LPWSTR RT_RCDATA = MAKEINTRESOURCEW(10);
inline const LPWSTR RT_MESSAGETABLE = MAKEINTRESOURCEW(11);
inline const LPWSTR RT_GROUP_CURSOR = MAKEINTRESOURCEW(12);
inline const LPWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline const LPWSTR RT_VERSION = MAKEINTRESOURCEW(16);
inline const LPWSTR RT_DLGINCLUDE = MAKEINTRESOURCEW(17);
inline const LPWSTR RT_PLUGPLAY = MAKEINTRESOURCEW(19);
inline const LPWSTR RT_VXD = MAKEINTRESOURCEW(20);
inline const LPWSTR RT_ANICURSOR = MAKEINTRESOURCEW(21);
inline const LPWSTR RT_ANIICON = MAKEINTRESOURCEW(22);
inline const LPWSTR RT_HTML = MAKEINTRESOURCEW(23);
inline const LPWSTR RT_MANIFEST = MAKEINTRESOURCEW(24);

// ---- languages --------------------------------------------------------------------
inline constexpr WORD LANG_NEUTRAL = 0x00;
inline constexpr WORD LANG_INVARIANT = 0x7F;
inline constexpr WORD LANG_ENGLISH = 0x09;
inline constexpr WORD LANG_GERMAN = 0x07;
inline constexpr WORD LANG_FRENCH = 0x0C;
inline constexpr WORD SUBLANG_NEUTRAL = 0x00;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;
inline constexpr WORD SUBLANG_SYS_DEFAULT = 0x02;
inline constexpr WORD SUBLANG_ENGLISH_US = 0x01;
inline constexpr WORD SUBLANG_GERMAN = 0x01;
inline constexpr WORD SUBLANG_FRENCH = 0x01;

constexpr WORD MAKELANGID(WORD primary, WORD sub) { return static_cast<WORD>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(WORD lang) { return static_cast<WORD>(lang & 0x3FF); }
constexpr WORD SUBLANGID(WORD lang) { return static_cast<WORD>(lang >> 10); }

// ---- finding and loading ------------------------------------------------------------
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Obsolete: resources stay loaded while their module is. Always FALSE.
BOOL FreeResource(HGLOBAL data);

using ENUMRESNAMEPROCW = BOOL (*)(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param);
BOOL EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW callback, LONG_PTR param);

// String tables: string `id` is entry id % 16 of block id / 16 + 1.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

inline HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) { return FindResourceW(module, name, type); }
inline HRSRC FindResourceEx(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    return FindResourceExW(module, type, name, language);
}
inline BOOL EnumResourceNames(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW callback, LONG_PTR param) {
    return EnumResourceNamesW(module, type, callback, param);
}
inline int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
    return LoadStringW(instance, id, buffer, bufferMax);
}
