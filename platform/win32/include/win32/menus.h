// Menus: popup menus built item by item or loaded from a MENU resource, tracked by
// TrackPopupMenu in a modal loop over a menu window; and a window's system (window) menu,
// whose items matter for what they enable (a greyed SC_CLOSE turns off the Close box and
// Alt+F4).
#pragma once

#include "win32/base_types.h"

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_END = 0x0080;  // in MENU resources: the last item of a level
inline constexpr UINT MF_MOUSESELECT = 0x8000;

// TrackPopupMenu: horizontal and vertical alignment to the point, the button that chooses,
// and what the choice does.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// The class of the menu windows TrackPopupMenu shows.
inline constexpr const WCHAR* kPopupMenuClassName = u"#32768";

HMENU CreatePopupMenu();
// A menu bar's menu; LoadMenuW answers one whose items are the resource's popups.
HMENU CreateMenu();
// uIDNewItem is the submenu's handle for MF_POPUP. A null text or MF_SEPARATOR makes a
// separator. FALSE for a bad menu handle or a submenu that is not a menu.
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
// Before the item uPosition names (MF_BYPOSITION or MF_BYCOMMAND); a position past the end
// appends.
BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
// Replaces the item's text, id and flags.
BOOL ModifyMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
// Removes the item; DeleteMenu also destroys its submenu.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
inline BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return AppendMenuW(hMenu, uFlags, uIDNewItem, lpNewItem);
}
inline BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return InsertMenuW(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem);
}
inline BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return ModifyMenuW(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem);
}
// The previous MF_CHECKED state, or (DWORD)-1 when there is no such item.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
// The submenu of the item at the position; null when it has none.
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Copies the item's text (with its "&" marks) and answers its length; a null buffer asks for
// the length only. 0 when there is no such item.
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);
inline int GetMenuString(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
    return GetMenuStringW(hMenu, uIDItem, lpString, cchMax, flags);
}
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
inline HMENU LoadMenu(HINSTANCE hInstance, LPCWSTR lpMenuName) { return LoadMenuW(hInstance, lpMenuName); }

// Shows the menu at (x, y) in screen coordinates and runs the menu loop until an item is
// chosen or the menu dismissed. Without TPM_RETURNCMD: TRUE when an item was chosen, and the
// Without TPM_RETURNCMD: nonzero when the menu was shown, whether or not an item was chosen;
// a chosen item's WM_COMMAND is then posted to the owner (unless TPM_NONOTIFY). With
// TPM_RETURNCMD: the chosen command id, 0 when none, and no WM_COMMAND. nReserved and
// prcRect are not used.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
// Closes the menu that is being tracked, as Escape would; FALSE when none is.
BOOL EndMenu();
// The item's rectangle in screen coordinates while its menu is shown.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);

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
