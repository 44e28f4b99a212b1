// The tooltip control of the common controls library ("tooltips_class32"): its styles, tool
// flags, messages, notifications and parameter blocks. Only the wide forms exist; the
// unsuffixed names are the wide ones.
#pragma once

#include <cstddef>

#include "win32/base_types.h"
#include "win32/messages.h"
#include "win32/user_types.h"

inline constexpr LPCWSTR TOOLTIPS_CLASSW = u"tooltips_class32";
inline constexpr LPCWSTR TOOLTIPS_CLASS = TOOLTIPS_CLASSW;

// ---- window styles -----------------------------------------------------------------------
inline constexpr DWORD TTS_ALWAYSTIP = 0x0001;
inline constexpr DWORD TTS_NOPREFIX = 0x0002;
inline constexpr DWORD TTS_NOANIMATE = 0x0010;
inline constexpr DWORD TTS_NOFADE = 0x0020;
inline constexpr DWORD TTS_BALLOON = 0x0040;
inline constexpr DWORD TTS_CLOSE = 0x0080;
inline constexpr DWORD TTS_USEVISUALSTYLE = 0x0100;

// ---- tool flags (TOOLINFOW::uFlags) --------------------------------------------------------
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_RTLREADING = 0x0004;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
inline constexpr UINT TTF_TRACK = 0x0020;
inline constexpr UINT TTF_ABSOLUTE = 0x0080;
inline constexpr UINT TTF_TRANSPARENT = 0x0100;
inline constexpr UINT TTF_PARSELINKS = 0x1000;
inline constexpr UINT TTF_DI_SETITEM = 0x8000;

// ---- delay kinds (TTM_SETDELAYTIME / TTM_GETDELAYTIME) ---------------------------------------
inline constexpr DWORD TTDT_AUTOMATIC = 0;
inline constexpr DWORD TTDT_RESHOW = 1;
inline constexpr DWORD TTDT_AUTOPOP = 2;
inline constexpr DWORD TTDT_INITIAL = 3;

// ---- title icons (TTM_SETTITLEW) -----------------------------------------------------------
inline constexpr WPARAM TTI_NONE = 0;
inline constexpr WPARAM TTI_INFO = 1;
inline constexpr WPARAM TTI_WARNING = 2;
inline constexpr WPARAM TTI_ERROR = 3;

// The text of a tool whose owner supplies it on request (TTN_GETDISPINFOW).
inline LPWSTR const LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1));
inline LPWSTR const LPSTR_TEXTCALLBACK = LPSTR_TEXTCALLBACKW;

// ---- messages ---------------------------------------------------------------------------
inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
inline constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
inline constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
inline constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
inline constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
inline constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
inline constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
inline constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
inline constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
inline constexpr UINT TTM_SETMARGIN = WM_USER + 26;
inline constexpr UINT TTM_GETMARGIN = WM_USER + 27;
inline constexpr UINT TTM_POP = WM_USER + 28;
inline constexpr UINT TTM_UPDATE = WM_USER + 29;
inline constexpr UINT TTM_GETBUBBLESIZE = WM_USER + 30;
inline constexpr UINT TTM_ADJUSTRECT = WM_USER + 31;
inline constexpr UINT TTM_POPUP = WM_USER + 34;
inline constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
inline constexpr UINT TTM_DELTOOLW = WM_USER + 51;
inline constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
inline constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
inline constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
inline constexpr UINT TTM_HITTESTW = WM_USER + 55;
inline constexpr UINT TTM_GETTEXTW = WM_USER + 56;
inline constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
inline constexpr UINT TTM_ENUMTOOLSW = WM_USER + 58;
inline constexpr UINT TTM_GETCURRENTTOOLW = WM_USER + 59;

inline constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLW;
inline constexpr UINT TTM_DELTOOL = TTM_DELTOOLW;
inline constexpr UINT TTM_NEWTOOLRECT = TTM_NEWTOOLRECTW;
inline constexpr UINT TTM_GETTOOLINFO = TTM_GETTOOLINFOW;
inline constexpr UINT TTM_SETTOOLINFO = TTM_SETTOOLINFOW;
inline constexpr UINT TTM_HITTEST = TTM_HITTESTW;
inline constexpr UINT TTM_GETTEXT = TTM_GETTEXTW;
inline constexpr UINT TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTW;
inline constexpr UINT TTM_ENUMTOOLS = TTM_ENUMTOOLSW;
inline constexpr UINT TTM_GETCURRENTTOOL = TTM_GETCURRENTTOOLW;

// ---- notifications (WM_NOTIFY to the tool's owner window) ------------------------------------
inline constexpr UINT TTN_FIRST = 0u - 520u;
inline constexpr UINT TTN_LAST = 0u - 549u;
inline constexpr UINT TTN_GETDISPINFOA = TTN_FIRST - 0;
inline constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;
inline constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFOA;
inline constexpr UINT TTN_SHOW = TTN_FIRST - 1;
inline constexpr UINT TTN_POP = TTN_FIRST - 2;
inline constexpr UINT TTN_LINKCLICK = TTN_FIRST - 3;
inline constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
inline constexpr UINT TTN_GETDISPINFO = TTN_GETDISPINFOW;
inline constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTW;

// ---- parameter blocks -------------------------------------------------------------------
// A tool: a window (TTF_IDISHWND, uId is its handle) or a rectangle of hwnd's client area
// identified by uId. cbSize is one of the TTTOOLINFOW_V*_SIZE figures.
struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;  // text, LPSTR_TEXTCALLBACKW, or a string resource id of hinst
    LPARAM lParam;
    void* lpReserved;
};
using TTTOOLINFOW = TOOLINFOW;
using LPTOOLINFOW = TOOLINFOW*;
using LPTTTOOLINFOW = TOOLINFOW*;
using TOOLINFO = TOOLINFOW;
using TTTOOLINFO = TOOLINFOW;
using LPTOOLINFO = TOOLINFOW*;

// The earlier, shorter layouts end after lpszText (version 1) and lParam (version 2).
inline constexpr UINT TTTOOLINFOW_V1_SIZE = static_cast<UINT>(offsetof(TOOLINFOW, lParam));
inline constexpr UINT TTTOOLINFOW_V2_SIZE = static_cast<UINT>(offsetof(TOOLINFOW, lpReserved));
inline constexpr UINT TTTOOLINFOW_V3_SIZE = static_cast<UINT>(sizeof(TOOLINFOW));
inline constexpr UINT TTTOOLINFO_V1_SIZE = TTTOOLINFOW_V1_SIZE;
inline constexpr UINT TTTOOLINFO_V2_SIZE = TTTOOLINFOW_V2_SIZE;
inline constexpr UINT TTTOOLINFO_V3_SIZE = TTTOOLINFOW_V3_SIZE;

struct TTHITTESTINFOW {
    HWND hwnd;
    POINT pt;
    TOOLINFOW ti;
};
using LPTTHITTESTINFOW = TTHITTESTINFOW*;
using TTHITTESTINFO = TTHITTESTINFOW;
using LPTTHITTESTINFO = TTHITTESTINFOW*;

// TTN_GETDISPINFOW: the owner answers with lpszText (pointing at its own text, at szText, or
// a string resource id of hinst); TTF_DI_SETITEM in uFlags makes the control keep the text.
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using LPNMTTDISPINFOW = NMTTDISPINFOW*;
// The 8-bit form that narrow tooltip controls send (TTN_GETDISPINFOA).
struct NMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using LPNMTTDISPINFOA = NMTTDISPINFOA*;
using NMTTDISPINFO = NMTTDISPINFOW;
using LPNMTTDISPINFO = NMTTDISPINFOW*;
using TOOLTIPTEXTW = NMTTDISPINFOW;
using LPTOOLTIPTEXTW = NMTTDISPINFOW*;
using TOOLTIPTEXT = NMTTDISPINFOW;
using LPTOOLTIPTEXT = NMTTDISPINFOW*;
using TOOLTIPTEXTA = NMTTDISPINFOA;
