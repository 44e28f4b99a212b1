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
// Ids of a frame's control bars, and of its first pane (the view that fills what they leave).
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// Cursors of the framework's module: the split bars.
inline constexpr UINT AFX_IDC_VSPLITBAR = 30979;
inline constexpr UINT AFX_IDC_HSPLITBAR = 30980;

// A frame shows a prompt on its status line: wParam is a string id (0: lParam is the text);
// the answer is the id shown before.
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Ends a prompt: the frame shows wParam's string unless it keeps its own message.
inline constexpr UINT WM_POPMESSAGESTRING = 0x0375;
// The framework's standard command ids.
inline constexpr UINT ID_EDIT_CLEAR = 0xE120;
inline constexpr UINT ID_EDIT_CLEAR_ALL = 0xE121;
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_FIND = 0xE124;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
