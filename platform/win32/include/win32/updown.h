// The up-down control (UPDOWN_CLASS): two arrow buttons that step a position within a
// range and, with UDS_SETBUDDYINT, show it in a buddy window (usually an edit). A click or
// a held arrow reads the buddy's text through the buddy's own procedure, asks the parent by
// UDN_DELTAPOS (nonzero vetoes the step), steps the position (wrapping with UDS_WRAP),
// writes the buddy and sends the parent WM_VSCROLL (WM_HSCROLL with UDS_HORZ).
#pragma once

#include "win32/base_types.h"
#include "win32/messages.h"
#include "win32/user_types.h"

inline constexpr const WCHAR* UPDOWN_CLASSW = u"msctls_updown32";
inline constexpr const WCHAR* UPDOWN_CLASS = UPDOWN_CLASSW;

inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
inline constexpr DWORD UDS_HORZ = 0x0040;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
inline constexpr DWORD UDS_HOTTRACK = 0x0100;

inline constexpr int UD_MAXVAL = 0x7FFF;
inline constexpr int UD_MINVAL = -UD_MAXVAL;

inline constexpr UINT UDM_SETRANGE = WM_USER + 101;  // lParam MAKELONG(max, min)
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;  // MAKELONG(max, min)
inline constexpr UINT UDM_SETPOS = WM_USER + 103;    // lParam low word; answers the old position
inline constexpr UINT UDM_GETPOS = WM_USER + 104;    // high word nonzero: the buddy's text is no number
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;  // answers the old buddy
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETACCEL = WM_USER + 107;  // wParam count, lParam UDACCEL*
inline constexpr UINT UDM_GETACCEL = WM_USER + 108;  // answers the count; copies up to wParam
inline constexpr UINT UDM_SETBASE = WM_USER + 109;   // 10 or 16; answers the old base, 0 for others
inline constexpr UINT UDM_GETBASE = WM_USER + 110;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;  // wParam min, lParam max
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;  // wParam int* min, lParam int* max
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;  // lParam BOOL* error

inline constexpr UINT UDN_FIRST = 0u - 721u;
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

struct UDACCEL {
    UINT nSec;
    UINT nInc;
};
using LPUDACCEL = UDACCEL*;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// The control's repeat timer while an arrow is held.
inline constexpr UINT_PTR kUpDownRepeatTimer = 1;
