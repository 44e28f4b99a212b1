// Popup menus from the user's side. A menu loop has no user headless: the responder set here
// is called with the menu window and the menu once each TrackPopupMenu has shown its menu,
// and acts as the user: it injects input (clicks at MenuItemCenter, keys, typed mnemonics) or
// chooses a command outright. A loop that runs out of input is dismissed, as by a click
// elsewhere. Reset with the windows.
#pragma once

#include <functional>

#include "win32/base_types.h"

namespace qvtest {

using PopupMenuResponder = std::function<void(HWND menuWindow, HMENU menu)>;

void RespondToPopupMenus(PopupMenuResponder responder);
// Chooses the command in the menu being tracked as a click on it would; false when no menu
// is tracked or the item cannot be chosen (missing, greyed, disabled or a submenu).
bool ChooseMenuCommand(UINT id);
// The window of an open level of the tracked menu (0 the menu, 1 its open submenu, ...).
HWND TrackedMenuWindow(int level = 0);
// The screen point at the middle of the item at the position, in the tracked menu or one of
// its open submenus; (-1, -1) when it is not shown.
POINT MenuItemCenter(HMENU menu, UINT position);
// The menu loops run since the last reset or call.
int TakeTrackedMenuCount();

}  // namespace qvtest
