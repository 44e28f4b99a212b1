// Layered windows with a constant opacity or a colour key. A top-level window with
// WS_EX_LAYERED is drawn into a surface of its own and blended over the screen; it is not
// seen until its attributes are set.
#pragma once

#include "win32/base_types.h"

inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;

// Fails with ERROR_INVALID_PARAMETER for a child window or one without WS_EX_LAYERED.
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
// Fails for a window that is not layered or whose attributes were never set. Null
// pointers are allowed.
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags);
