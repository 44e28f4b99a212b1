// Menu handles and the per-window copies of the system menu.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "win32/detail/handle_table.h"
#include "win32/detail/menu_store.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/system_menu.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/menus.h"
#include "win32/messages.h"
#include "win32/window_styles.h"

namespace win32::detail {
namespace {

std::recursive_mutex& g_mutex = MenuMutex();
std::map<HWND, std::uintptr_t>& SystemMenus() {
    static std::map<HWND, std::uintptr_t> map;
    return map;
}

// The default system menu for a window of these styles: what the caption's buttons and
// frame allow, then a separator and Close.
std::shared_ptr<Menu> DefaultSystemMenu(DWORD style) {
    auto m = std::make_shared<Menu>();
    bool boxes = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    if (boxes) m->items.push_back({SC_RESTORE, MF_GRAYED});
    m->items.push_back({SC_MOVE, 0});
    if (style & WS_THICKFRAME) m->items.push_back({SC_SIZE, 0});
    if (style & WS_MINIMIZEBOX) m->items.push_back({SC_MINIMIZE, 0});
    if (style & WS_MAXIMIZEBOX) m->items.push_back({SC_MAXIMIZE, 0});
    m->items.push_back({0, 0, true});
    m->items.push_back({SC_CLOSE, 0});
    return m;
}

void ResetMenus() {
    {
        std::lock_guard lock(g_mutex);
        SystemMenus().clear();
    }
    Menus().Clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetMenus);

}  // namespace

bool SystemCommandEnabled(HWND hwnd, UINT command) {
    std::uintptr_t value;
    {
        std::lock_guard lock(g_mutex);
        auto it = SystemMenus().find(hwnd);
        if (it == SystemMenus().end()) return true;
        value = it->second;
    }
    std::shared_ptr<Menu> m = Menus().Get(value);
    if (!m) return true;
    MenuItem* i = FindMenuItem(*m, command, MF_BYCOMMAND);
    return i && !(i->state & (MF_GRAYED | MF_DISABLED));
}

void ForgetSystemMenu(HWND hwnd) {
    std::uintptr_t value = 0;
    {
        std::lock_guard lock(g_mutex);
        auto it = SystemMenus().find(hwnd);
        if (it == SystemMenus().end()) return;
        value = it->second;
        SystemMenus().erase(it);
    }
    Menus().Remove(value);
}

}  // namespace win32::detail

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return nullptr;
    if (bRevert) {
        ForgetSystemMenu(hWnd);
        return nullptr;
    }
    DWORD style;
    {
        UserLock lock;
        style = w->style;
    }
    if (!(style & WS_SYSMENU)) return nullptr;
    std::lock_guard lock(g_mutex);
    auto& map = SystemMenus();
    auto it = map.find(hWnd);
    if (it != map.end() && Menus().Contains(it->second)) return MakeHandle<HMENU>(it->second);
    std::uintptr_t value = Menus().Add(DefaultSystemMenu(style));
    if (!value) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    map[hWnd] = value;
    return MakeHandle<HMENU>(value);
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    std::shared_ptr<win32::detail::Menu> m = win32::detail::MenuOrError(hMenu);
    if (!m) return -1;
    UINT previous;
    HWND owner = nullptr;
    {
        std::lock_guard lock(win32::detail::g_mutex);
        win32::detail::MenuItem* i = win32::detail::FindMenuItem(*m, uIDEnableItem, uEnable);
        if (!i) return -1;
        previous = i->state & (MF_GRAYED | MF_DISABLED);
        UINT next = uEnable & (MF_GRAYED | MF_DISABLED);
        i->state = (i->state & ~(MF_GRAYED | MF_DISABLED)) | next;
        if (next != previous && i->id == SC_CLOSE)
            for (const auto& [hwnd, value] : win32::detail::SystemMenus())
                if (value == win32::detail::HandleValue(hMenu)) owner = hwnd;
    }
    // The Close box shows the Close command's state at once.
    if (owner) win32::detail::PaintNonClient(owner);
    return static_cast<BOOL>(previous);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    std::shared_ptr<win32::detail::Menu> m = win32::detail::MenuOrError(hMenu);
    if (!m) return static_cast<UINT>(-1);
    std::lock_guard lock(win32::detail::g_mutex);
    win32::detail::MenuItem* i = win32::detail::FindMenuItem(*m, uId, uFlags);
    if (!i) return static_cast<UINT>(-1);
    UINT flags = (i->state & win32::detail::kMenuStateBits) | (i->separator ? MF_SEPARATOR : 0);
    if (i->submenu) {
        // A submenu's item answers its item count in the high byte.
        int count = GetMenuItemCount(i->submenu);
        flags |= MF_POPUP | (static_cast<UINT>(count < 0 ? 0 : count & 0xFF) << 8);
    }
    return flags;
}

int GetMenuItemCount(HMENU hMenu) {
    std::shared_ptr<win32::detail::Menu> m = win32::detail::MenuOrError(hMenu);
    if (!m) return -1;
    std::lock_guard lock(win32::detail::g_mutex);
    return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    std::shared_ptr<win32::detail::Menu> m = win32::detail::MenuOrError(hMenu);
    if (!m || nPos < 0) return static_cast<UINT>(-1);
    std::lock_guard lock(win32::detail::g_mutex);
    if (static_cast<size_t>(nPos) >= m->items.size()) return static_cast<UINT>(-1);
    const win32::detail::MenuItem& item = m->items[static_cast<size_t>(nPos)];
    if (item.separator || item.submenu) return static_cast<UINT>(-1);
    return m->items[static_cast<size_t>(nPos)].id;
}

BOOL IsMenu(HMENU hMenu) { return win32::detail::Menus().Contains(win32::detail::HandleValue(hMenu)) ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU hMenu) {
    using namespace win32::detail;
    std::uintptr_t value = HandleValue(hMenu);
    std::shared_ptr<Menu> dying = Menus().Remove(value);
    if (!dying) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(g_mutex);
    auto& map = SystemMenus();
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->second == value) {
            map.erase(it);
            break;
        }
    // Submenus go with their menu.
    for (const MenuItem& item : dying->items)
        if (item.submenu) DestroyMenu(item.submenu);
    return TRUE;
}
