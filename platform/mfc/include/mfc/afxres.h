// The framework's own resource ids and the messages of its frame and status line.
#pragma once

#include "win32/base_types.h"

// Strings of the framework's module.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;  // "Ready"
// The status bar indicators of the keyboard and mode states ("EXT", "CAP", "NUM", ...).
inline constexpr UINT ID_INDICATOR_EXT = 0xE700;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;
inline constexpr UINT ID_INDICATOR_OVR = 0xE704;
inline constexpr UINT ID_INDICATOR_REC = 0xE705;

// The status bar's child id in a frame.
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

// A frame shows a prompt on its status line: wParam is a string id (0: lParam is the text);
// the answer is the id shown before.
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Ends a prompt: the frame shows wParam's string unless it keeps its own message.
inline constexpr UINT WM_POPMESSAGESTRING = 0x0375;
