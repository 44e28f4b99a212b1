// Menus: a window's system (window) menu and the state of its items. There are no popup
// menus: the system menu's items matter for what they enable (a greyed SC_CLOSE turns off
// the Close box and Alt+F4).
#pragma once

#include "win32/base_types.h"

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// FALSE: the window's own copy of the system menu, made on first use (null for a window
// without WS_SYSMENU's caption or a bad handle). TRUE: drops the copy and returns null.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Sets an item's MF_GRAYED/MF_DISABLED state; returns the previous state (MF_ENABLED,
// MF_GRAYED, MF_DISABLED or both), or -1 when the menu has no such item.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// The item's state flags, or (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
// The command id of the item at a position; (UINT)-1 for a separator or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
BOOL IsMenu(HMENU hMenu);
BOOL DestroyMenu(HMENU hMenu);
