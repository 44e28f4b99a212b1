// The framework's own window classes, registered on first use with the original's styles.
#pragma once

#include "win32/base_types.h"

inline constexpr LPCWSTR AFX_WNDCONTROLBAR = u"AfxControlBar70u";
inline constexpr LPCWSTR AFX_WNDMDIFRAME = u"AfxMDIFrame70u";

inline constexpr LONG AFX_WNDCONTROLBAR_REG = 0x00002;
inline constexpr LONG AFX_WNDMDIFRAME_REG = 0x00004;

// Registers the classes named by the flags that are not registered yet; FALSE when one fails.
BOOL AfxDeferRegisterClass(LONG fToRegister);
