// Building menus: new menus, their items (strings, separators, submenus) and the item
// states, and menus read from MENU resources.
#include <cstring>

#include "win32/detail/menu_store.h"
#include "win32/error_codes.h"
#include "win32/menus.h"
#include "win32/resources.h"

namespace win32::detail {
namespace {

// The shared Menu is handed to the handle table and its entry's value becomes the HMENU. A zero
// value means the table took no entry, so the caller gets null with the last error set.
HMENU NewMenu(bool bar) {
    auto m = std::make_shared<Menu>();
    m->bar = bar;
    std::uintptr_t value = Menus().Add(std::move(m));
    if (!value) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return MakeHandle<HMENU>(value);
}

std::u16string TextOf(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

// The item the flags and id describe; false when the submenu is no menu.
bool MakeItem(UINT flags, UINT_PTR id, LPCWSTR text, MenuItem& item) {
    item = MenuItem{};
    item.state = flags & kMenuStateBits;
    // MF_SEPARATOR wins over MF_POPUP: the return comes before id and text are read, so a
    // separator carries neither, and its state is cleared.
    if (flags & MF_SEPARATOR) {
        item.separator = true;
        item.state = 0;
        return true;
    }
    if (flags & MF_POPUP) {
        // With MF_POPUP the id parameter carries the submenu's handle, and item.id keeps its
        // default.
        item.submenu = reinterpret_cast<HMENU>(id);
        if (!Menus().Contains(HandleValue(item.submenu))) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
    } else {
        item.id = static_cast<UINT>(id);
    }
    // A string item without a text is shown as a separator, as the original does.
    if (!text && !item.submenu) item.separator = true;
    item.text = TextOf(text);
    return true;
}

// An appended item goes to the end of hMenu's own list. By command, the new item goes in front of
// the match, in whichever menu holds that match, which may be a submenu of hMenu.
BOOL Insert(HMENU hMenu, UINT position, UINT flags, UINT_PTR id, LPCWSTR text, bool append) {
    std::shared_ptr<Menu> m = MenuOrError(hMenu);
    if (!m) return FALSE;
    MenuItem item;
    if (!MakeItem(flags, id, text, item)) return FALSE;
    // The lock must span both lookup and insertion: FindMenuItem returns a raw pointer into the
    // vector, and any change to that vector would invalidate it.
    std::lock_guard lock(MenuMutex());
    Menu* holder = m.get();
    // The end is the default place, so a position past the last item appends: position 7 in a menu
    // of 3 items gives at = 3.
    size_t at = m->items.size();
    if (!append) {
        if (flags & MF_BYPOSITION) {
            if (position < m->items.size()) at = position;
        } else {
            MenuItem* before = FindMenuItem(*m, position, MF_BYCOMMAND, &holder);
            if (!before) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            // The index is counted in the holder's vector, not in m's. A match that is third in a
            // submenu gives 2, and the insertion below uses the same holder.
            at = static_cast<size_t>(before - holder->items.data());
        }
    }
    holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

BOOL Remove(HMENU hMenu, UINT position, UINT flags, bool destroy) {
    std::shared_ptr<Menu> m = MenuOrError(hMenu);
    if (!m) return FALSE;
    HMENU submenu = nullptr;
    {
        std::lock_guard lock(MenuMutex());
        Menu* holder = nullptr;
        MenuItem* item = FindMenuItem(*m, position, flags, &holder);
        if (!item) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The handle is copied out first because erase invalidates item.
        submenu = item->submenu;
        holder->items.erase(holder->items.begin() + (item - holder->items.data()));
    }
    // Runs after the lock's scope has ended. Without destroy the submenu stays alive and its
    // handle usable, which is the difference between RemoveMenu and DeleteMenu.
    if (destroy && submenu) DestroyMenu(submenu);
    return TRUE;
}

// ---- MENU resources: a header of two words, then the items of each level, the last one
// of a level marked MF_END; a popup's items follow it at once.
struct Reader {
    const BYTE* p;
    const BYTE* end;
    // Fails without moving p when fewer than two bytes are left. The copy goes through memcpy
    // because p need not be aligned for a WORD.
    bool Word(WORD& w) {
        if (end - p < 2) return false;
        std::memcpy(&w, p, 2);
        p += 2;
        return true;
    }
    // Takes words up to and including the terminating zero; false when the data ends before it.
    bool Text(std::u16string& text) {
        text.clear();
        for (;;) {
            WORD w;
            if (!Word(w)) return false;
            if (w == 0) return true;
            text.push_back(static_cast<char16_t>(w));
        }
    }
};

// Each call reads one level into menu and recurses at a popup. On failure the items already
// appended stay in menu, and the caller destroys it.
bool ReadLevel(Reader& r, HMENU menu, int depth) {
    // LoadMenuW starts at depth 0, so 17 nested levels are read and one more fails the whole load.
    // This bounds the recursion, whatever the data says.
    if (depth > 16) return false;
    for (;;) {
        WORD flags;
        if (!r.Word(flags)) return false;
        std::u16string text;
        // Taken from this item's own flags: a popup can be the last of its level while its nested
        // items end with a mark of their own.
        bool last = (flags & MF_END) != 0;
        UINT itemFlags = flags & (kMenuStateBits | MF_SEPARATOR);
        if (flags & MF_POPUP) {
            if (!r.Text(text)) return false;
            HMENU sub = NewMenu(false);
            if (!sub) return false;
            // The submenu joins its parent only after its level has been read in full, so on
            // failure it has to be destroyed here; destroying the parent would not reach it.
            if (!ReadLevel(r, sub, depth + 1)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenuW(menu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            // Only plain items have an id word; a popup's text follows its flags directly.
            WORD id;
            if (!r.Word(id) || !r.Text(text)) return false;
            // MENUITEM SEPARATOR is an item without flags, id or text.
            bool separator = (flags & MF_SEPARATOR) || (id == 0 && text.empty() && itemFlags == 0);
            AppendMenuW(menu, separator ? MF_SEPARATOR : itemFlags, id, separator ? nullptr : text.c_str());
        }
        if (last) return true;
    }
}

}  // namespace
}  // namespace win32::detail

HMENU CreatePopupMenu() { return win32::detail::NewMenu(false); }
HMENU CreateMenu() { return win32::detail::NewMenu(true); }

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return win32::detail::Insert(hMenu, 0, uFlags, uIDNewItem, lpNewItem, true);
}

BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return win32::detail::Insert(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem, false);
}

// The whole item is replaced, state included, so a check mark that uFlags does not repeat is gone.
BOOL ModifyMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    using namespace win32::detail;
    std::shared_ptr<Menu> m = MenuOrError(hMenu);
    if (!m) return FALSE;
    MenuItem made;
    if (!MakeItem(uFlags, uIDNewItem, lpNewItem, made)) return FALSE;
    std::lock_guard lock(MenuMutex());
    MenuItem* item = FindMenuItem(*m, uPosition, uFlags);
    if (!item) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *item = std::move(made);
    return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    return win32::detail::Remove(hMenu, uPosition, uFlags, false);
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    return win32::detail::Remove(hMenu, uPosition, uFlags, true);
}

// uCheck serves twice, as lookup mode and as new check state. With MF_UNCHECKED on a checked,
// greyed item, the grey bit stays and MF_CHECKED is returned; -1 means that no item was found.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    using namespace win32::detail;
    std::shared_ptr<Menu> m = MenuOrError(hMenu);
    if (!m) return static_cast<DWORD>(-1);
    std::lock_guard lock(MenuMutex());
    MenuItem* item = FindMenuItem(*m, uIDCheckItem, uCheck);
    if (!item) return static_cast<DWORD>(-1);
    DWORD previous = item->state & MF_CHECKED;
    item->state = (item->state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    using namespace win32::detail;
    std::shared_ptr<Menu> m = MenuOrError(hMenu);
    if (!m || nPos < 0) return nullptr;
    std::lock_guard lock(MenuMutex());
    if (static_cast<size_t>(nPos) >= m->items.size()) return nullptr;
    return m->items[static_cast<size_t>(nPos)].submenu;
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
    using namespace win32::detail;
    std::shared_ptr<Menu> m = MenuOrError(hMenu);
    if (!m) return 0;
    std::lock_guard lock(MenuMutex());
    MenuItem* item = FindMenuItem(*m, uIDItem, flags);
    if (!item) return 0;
    auto length = static_cast<int>(item->text.size());
    if (!lpString) return length;
    if (cchMax <= 0) return 0;
    // One place is kept for the terminator: a text of 5 characters with cchMax 4 copies 3, ends
    // with a zero at index 3 and returns 3.
    int n = length < cchMax - 1 ? length : cchMax - 1;
    std::memcpy(lpString, item->text.data(), static_cast<size_t>(n) * sizeof(WCHAR));
    lpString[n] = 0;
    return n;
}

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName) {
    HRSRC found = FindResourceW(hInstance, lpMenuName, RT_MENU);
    if (!found) return nullptr;
    HGLOBAL data = LoadResource(hInstance, found);
    const void* block = data ? LockResource(data) : nullptr;
    DWORD size = SizeofResource(hInstance, found);
    if (!block || size < 4) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    const auto* p = static_cast<const BYTE*>(block);
    win32::detail::Reader r{p, p + size};
    WORD version, header;
    // The size check above keeps size - 4 from wrapping. A block of 20 bytes allows a header of at
    // most 16, so r.p stays within the block.
    if (!r.Word(version) || !r.Word(header) || version != 0 || header > size - 4) return nullptr;
    r.p += header;
    HMENU menu = CreateMenu();
    if (!menu) return nullptr;
    if (!win32::detail::ReadLevel(r, menu, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}
