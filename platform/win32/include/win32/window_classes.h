// Window classes: registration, lookup and class data.
//
// A class is found by name (without regard to case) or by its atom. Lookup follows the
// original's order: a class of the caller's module, then a global class (CS_GLOBALCLASS),
// then a system class (BUTTON, EDIT, ...).
#pragma once

#include "win32/base_types.h"
#include "win32/user_types.h"

// ---- class styles ------------------------------------------------------------------
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
inline constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;
inline constexpr UINT CS_IME = 0x00010000;
inline constexpr UINT CS_DROPSHADOW = 0x00020000;

// ---- class data indices ------------------------------------------------------------
inline constexpr int GCLP_MENUNAME = -8;
inline constexpr int GCLP_HBRBACKGROUND = -10;
inline constexpr int GCLP_HCURSOR = -12;
inline constexpr int GCLP_HICON = -14;
inline constexpr int GCLP_HMODULE = -16;
inline constexpr int GCL_CBWNDEXTRA = -18;
inline constexpr int GCL_CBCLSEXTRA = -20;
inline constexpr int GCLP_WNDPROC = -24;
inline constexpr int GCL_STYLE = -26;
inline constexpr int GCW_ATOM = -32;
inline constexpr int GCLP_HICONSM = -34;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
using WNDCLASS = WNDCLASSW;
using PWNDCLASSW = WNDCLASSW*;
using LPWNDCLASSW = WNDCLASSW*;
using LPWNDCLASS = WNDCLASSW*;

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
using WNDCLASSEX = WNDCLASSEXW;
using PWNDCLASSEXW = WNDCLASSEXW*;
using LPWNDCLASSEXW = WNDCLASSEXW*;
using LPWNDCLASSEX = WNDCLASSEXW*;

// Returns the class atom, or 0 (ERROR_CLASS_ALREADY_EXISTS, ERROR_INVALID_PARAMETER).
ATOM RegisterClassW(const WNDCLASSW* lpWndClass);
ATOM RegisterClassExW(const WNDCLASSEXW* lpWndClass);
// Fails with ERROR_CLASS_DOES_NOT_EXIST, or ERROR_CLASS_HAS_WINDOWS while windows of it exist.
BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
// The strings returned stay valid while the class is registered.
BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass);
// Returns the class atom on success (the original documents a nonzero BOOL).
BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx);
int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);
ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex);
ULONG_PTR SetClassLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
DWORD GetClassLongW(HWND hWnd, int nIndex);
DWORD SetClassLongW(HWND hWnd, int nIndex, LONG dwNewLong);

inline ATOM RegisterClass(const WNDCLASSW* lpWndClass) { return RegisterClassW(lpWndClass); }
inline ATOM RegisterClassEx(const WNDCLASSEXW* lpWndClass) { return RegisterClassExW(lpWndClass); }
inline BOOL UnregisterClass(LPCWSTR lpClassName, HINSTANCE hInstance) { return UnregisterClassW(lpClassName, hInstance); }
inline BOOL GetClassInfo(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass) {
    return GetClassInfoW(hInstance, lpClassName, lpWndClass);
}
inline BOOL GetClassInfoEx(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx) {
    return GetClassInfoExW(hInstance, lpszClass, lpwcx);
}
inline int GetClassName(HWND hWnd, LPWSTR lpClassName, int nMaxCount) { return GetClassNameW(hWnd, lpClassName, nMaxCount); }
inline ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex) { return GetClassLongPtrW(hWnd, nIndex); }
inline ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong) { return SetClassLongPtrW(hWnd, nIndex, dwNewLong); }
inline DWORD GetClassLong(HWND hWnd, int nIndex) { return GetClassLongW(hWnd, nIndex); }
inline DWORD SetClassLong(HWND hWnd, int nIndex, LONG dwNewLong) { return SetClassLongW(hWnd, nIndex, dwNewLong); }
