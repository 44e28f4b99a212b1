// CMenu: the framework's object for a menu handle. Only what the window menu needs: the
// handle maps, and the item state the Close box and Alt+F4 follow.
#pragma once

#include "mfc/object.h"
#include "win32/menus.h"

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

    HMENU m_hMenu = nullptr;
};
