// The popup menu loop's window class and its test seam. Headless, a menu loop has no user:
// the responder set here is called once each loop has shown its menu and acts as the user
// (injects input, or chooses an item by command). A loop that runs out of input is
// dismissed, as by a click elsewhere.
#pragma once

#include <functional>

#include "win32/base_types.h"

namespace win32::detail {

LRESULT PopupMenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline constexpr ATOM kPopupMenuClassAtom = 0x8000;

using PopupMenuResponder = std::function<void(HWND menuWindow, HMENU menu)>;
void SetPopupMenuResponder(PopupMenuResponder responder);
// Chooses the command in the menu being tracked, as a click on it would; false when no menu
// is tracked or the item is missing, greyed, disabled or a submenu.
bool ChooseTrackedMenuCommand(UINT id);
// The window of the tracked menu's level (0 the menu itself, 1 an open submenu, ...); null
// when there is none.
HWND TrackedMenuWindow(int level);
// The menu loops that ran since the last reset or call.
int TakeTrackedMenuCount();

}  // namespace win32::detail
