// The table of menus and the item lookup shared by every menu function.
#include "win32/detail/menu_store.h"

#include "win32/error_codes.h"
#include "win32/menus.h"

namespace win32::detail {

HandleTable<Menu>& Menus() {
    static HandleTable<Menu> table(HandleKind::Menu);
    return table;
}

// Recursive, so a thread that already holds it can call another menu function that locks it again.
std::recursive_mutex& MenuMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// The returned pointer keeps the Menu alive for the caller even if its handle is destroyed
// meanwhile.
std::shared_ptr<Menu> MenuOrError(HMENU h) {
    std::shared_ptr<Menu> m = Menus().Get(HandleValue(h));
    if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return m;
}

namespace {

// A menu's own items are searched before its submenus, so with the same id in both, the outer one
// is found.
MenuItem* FindByCommand(Menu& m, UINT id, Menu** holder, int depth) {
    for (MenuItem& i : m.items)
        if (!i.separator && !i.submenu && i.id == id) {
            if (holder) *holder = &m;
            return &i;
        }
    // A menu that holds itself somewhere below must not loop.
    if (depth > 16) return nullptr;
    for (MenuItem& i : m.items)
        if (i.submenu)
            if (std::shared_ptr<Menu> sub = Menus().Get(HandleValue(i.submenu)))
                if (MenuItem* found = FindByCommand(*sub, id, holder, depth + 1)) return found;
    return nullptr;
}

}  // namespace

// By position only m itself is searched; otherwise item is a command id and submenus count too.
// The result points into a vector, so callers hold MenuMutex while they use it.
MenuItem* FindMenuItem(Menu& m, UINT item, UINT flags, Menu** holder) {
    if (flags & MF_BYPOSITION) {
        if (item >= m.items.size()) return nullptr;
        if (holder) *holder = &m;
        return &m.items[item];
    }
    return FindByCommand(m, item, holder, 0);
}

std::vector<MenuItem> MenuItemsOf(HMENU h) {
    std::shared_ptr<Menu> m = Menus().Get(HandleValue(h));
    if (!m) return {};
    std::lock_guard lock(MenuMutex());
    return m->items;
}

}  // namespace win32::detail
