// CMenu: its permanent map (objects attached to menus) and the per-thread temporary map, the
// item wrappers, and CWnd::GetSystemMenu.
#include "mfc/menu.h"

#include <mutex>
#include <unordered_map>

#include "mfc/extension_module.h"
#include "mfc/thread_state.h"
#include "mfc/wnd.h"
#include "win32/detail/platform_state.h"
#include "win32/resources.h"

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

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    LPWSTR buffer = rString.GetBuffer(length + 1);
    int copied = ::GetMenuStringW(m_hMenu, nIDItem, buffer, length + 1, nFlags);
    rString.ReleaseBuffer(copied);
    return copied;
}

int CMenu::GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::CreatePopupMenu() { return !m_hMenu && Attach(::CreatePopupMenu()); }
BOOL CMenu::CreateMenu() { return !m_hMenu && Attach(::CreateMenu()); }

BOOL CMenu::LoadMenu(LPCWSTR lpszResourceName) {
    if (m_hMenu) return FALSE;
    HMENU h = ::LoadMenuW(AfxGetResourceHandle(), lpszResourceName);
    if (!h) return FALSE;
    if (!Attach(h)) {
        ::DestroyMenu(h);
        return FALSE;
    }
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEW(nIDResource)); }

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) const {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}

// As the frame does: each command item of the popup is offered to the window's update
// handlers through a CCmdUI over the item; an item without a handler or a command handler
// is greyed. Submenus and separators are left alone.
void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    Default();
    if (bSysMenu || !pPopupMenu) return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
        state.DoUpdate(this, TRUE);
        // A handler may have removed items.
        state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    }
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    // Reverting drops the window's copy; an object still holding its handle only fails.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}
