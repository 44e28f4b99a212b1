// What the built-in controls tell their parent: the notification codes carried in the high
// word of WM_COMMAND's wParam, and the control types of the WM_CTLCOLOR* family.
#pragma once

#include "win32/base_types.h"

// ---- buttons -----------------------------------------------------------------------
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_PAINT = 1;
inline constexpr int BN_HILITE = 2;
inline constexpr int BN_PUSHED = BN_HILITE;
inline constexpr int BN_UNHILITE = 3;
inline constexpr int BN_UNPUSHED = BN_UNHILITE;
inline constexpr int BN_DISABLE = 4;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int BN_DBLCLK = BN_DOUBLECLICKED;
inline constexpr int BN_SETFOCUS = 6;
inline constexpr int BN_KILLFOCUS = 7;

// ---- edits -------------------------------------------------------------------------
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_ERRSPACE = 0x0500;
inline constexpr int EN_MAXTEXT = 0x0501;
inline constexpr int EN_HSCROLL = 0x0601;
inline constexpr int EN_VSCROLL = 0x0602;

// ---- list boxes --------------------------------------------------------------------
inline constexpr int LBN_ERRSPACE = -2;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SELCANCEL = 3;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;

// ---- combo boxes -------------------------------------------------------------------
inline constexpr int CBN_ERRSPACE = -1;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;

// ---- statics -----------------------------------------------------------------------
inline constexpr int STN_CLICKED = 0;
inline constexpr int STN_DBLCLK = 1;
inline constexpr int STN_ENABLE = 2;
inline constexpr int STN_DISABLE = 3;

// ---- WM_CTLCOLOR* control types (message - WM_CTLCOLORMSGBOX) ------------------------
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;
inline constexpr UINT CTLCOLOR_MAX = 7;
