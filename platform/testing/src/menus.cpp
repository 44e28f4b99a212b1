#include "qvtest/menus.h"

#include "win32/detail/menu_loop.h"
#include "win32/menus.h"

namespace qvtest {

void RespondToPopupMenus(PopupMenuResponder responder) { win32::detail::SetPopupMenuResponder(std::move(responder)); }

bool ChooseMenuCommand(UINT id) { return win32::detail::ChooseTrackedMenuCommand(id); }

HWND TrackedMenuWindow(int level) { return win32::detail::TrackedMenuWindow(level); }

POINT MenuItemCenter(HMENU menu, UINT position) {
    RECT r{};
    if (!GetMenuItemRect(nullptr, menu, position, &r)) return POINT{-1, -1};
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int TakeTrackedMenuCount() { return win32::detail::TakeTrackedMenuCount(); }

}  // namespace qvtest
