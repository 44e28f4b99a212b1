// CMenu: its permanent map (objects attached to menus) and the per-thread temporary map, the
// item wrappers, and CWnd::GetSystemMenu.
#include "mfc/menu.h"

#include <mutex>
#include <unordered_map>

#include "mfc/thread_state.h"
#include "mfc/wnd.h"
#include "win32/detail/platform_state.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

struct PermanentMenus {
    std::mutex mutex;
    std::unordered_map<HMENU, CMenu*> map;
};
PermanentMenus& Permanent() {
    static PermanentMenus m;
    return m;
}

// Menus are gone once the windows are reset; objects still attached must not be found for a
// new menu that reuses a handle value.
void ResetMenuMap() {
    std::lock_guard lock(Permanent().mutex);
    Permanent().map.clear();
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Framework, &ResetMenuMap);

}  // namespace

namespace mfc::detail {

void DeleteTemporaryMenus(ThreadState& state) {
    auto objects = std::move(state.temporaryMenus);
    state.temporaryMenus.clear();
    for (auto& [h, menu] : objects) {
        menu->m_hMenu = nullptr;
        delete menu;
    }
}

}  // namespace mfc::detail

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::Attach(HMENU hMenu) {
    if (!hMenu || m_hMenu) return FALSE;
    {
        std::lock_guard lock(Permanent().mutex);
        auto [it, inserted] = Permanent().map.emplace(hMenu, this);
        if (!inserted) return FALSE;
    }
    // A temporary object for the same menu would now hide the permanent one.
    auto& temps = mfc::detail::CurrentThreadState().temporaryMenus;
    if (auto it = temps.find(hMenu); it != temps.end()) {
        it->second->m_hMenu = nullptr;
        delete it->second;
        temps.erase(it);
    }
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h) {
        std::lock_guard lock(Permanent().mutex);
        auto it = Permanent().map.find(h);
        if (it != Permanent().map.end() && it->second == this) Permanent().map.erase(it);
    }
    m_hMenu = nullptr;
    return h;
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    if (!hMenu) return nullptr;
    std::lock_guard lock(Permanent().mutex);
    auto it = Permanent().map.find(hMenu);
    return it == Permanent().map.end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    if (CMenu* permanent = FromHandlePermanent(hMenu)) return permanent;
    auto& temps = mfc::detail::CurrentThreadState().temporaryMenus;
    if (auto it = temps.find(hMenu); it != temps.end()) return it->second;
    auto* temp = new CMenu;
    temp->m_hMenu = hMenu;
    temps.emplace(hMenu, temp);
    return temp;
}

void CMenu::DeleteTempMap() { mfc::detail::DeleteTemporaryMenus(mfc::detail::CurrentThreadState()); }

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    return ::DestroyMenu(Detach());
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    // Reverting drops the window's copy; an object still holding its handle only fails.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}
