// CMenu: the framework's object for a menu handle: the handle maps, building popup menus
// and menus from resources, item states, and tracking a popup menu.
#pragma once

#include "mfc/cstring.h"
#include "mfc/object.h"
#include "win32/menus.h"

class CWnd;

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    // A menu still attached is destroyed with the object; detach one the object must not own.
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Call it on a valid object only.
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    // ---- handle maps ----
    // FALSE when the object has a menu, the handle is null or another object owns the menu.
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    // The permanent object of a menu, or else a temporary one deleted at the next idle time.
    // Null for a null handle.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    BOOL DestroyMenu();

    // ---- items ----
    // The item's previous MF_GRAYED/MF_DISABLED state, or (UINT)-1 when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    // The item's state flags, or (UINT)-1 when there is no such item.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    // -1 without a valid menu.
    int GetMenuItemCount() const;
    // (UINT)-1 for a separator or no item.
    UINT GetMenuItemID(int nPos) const;
    // The previous MF_CHECKED state, or (UINT)-1 when there is no such item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const;
    // A temporary object for the submenu; null when the item has none.
    CMenu* GetSubMenu(int nPos) const;

    // ---- building ----
    // Each fails (FALSE) while the object holds a menu.
    BOOL CreatePopupMenu();
    BOOL CreateMenu();
    BOOL LoadMenu(LPCWSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    // For MF_POPUP, nIDNewItem is the submenu's handle.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    // ---- tracking ----
    // See ::TrackPopupMenu; the window owns the menu and receives its messages.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr) const;

    HMENU m_hMenu = nullptr;
};
