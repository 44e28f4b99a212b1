// The menus behind the HMENU handles: their items, shared by the system menu, the item
// functions and the menu loop. Items are read and changed under MenuMutex().
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/handle_table.h"

namespace win32::detail {

struct MenuItem {
    UINT id = 0;     // 0 for a separator or a submenu
    UINT state = 0;  // MF_GRAYED | MF_DISABLED | MF_CHECKED
    bool separator = false;
    std::u16string text;
    HMENU submenu = nullptr;
};

struct Menu {
    std::vector<MenuItem> items;
    bool bar = false;
};

inline constexpr UINT kMenuStateBits = 0x0001 | 0x0002 | 0x0008;

HandleTable<Menu>& Menus();
std::recursive_mutex& MenuMutex();
// Null with ERROR_INVALID_MENU_HANDLE set for a handle that is no menu.
std::shared_ptr<Menu> MenuOrError(HMENU h);
// By position or by command; by command also searches the submenus (depth first), as the
// original does, and answers the menu that holds the item.
MenuItem* FindMenuItem(Menu& m, UINT item, UINT flags, Menu** holder = nullptr);
// A snapshot of a menu's items for drawing and tracking.
std::vector<MenuItem> MenuItemsOf(HMENU h);

}  // namespace win32::detail
