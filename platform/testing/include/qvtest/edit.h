// The edit control's context menu from the user's side. Until the platform has popup menus,
// the menu an edit opens is handed to a responder that chooses for the user; none chooses
// nothing, as a user who dismisses the menu. Reset with the windows.
#pragma once

#include "win32/detail/edit_context_menu.h"

namespace qvtest {

using EditMenuCommand = win32::detail::EditMenuCommand;
using EditMenuItem = win32::detail::EditMenuItem;
using EditContextMenuResponder = win32::detail::EditContextMenuResponder;

void RespondToEditContextMenu(EditContextMenuResponder responder);

}  // namespace qvtest
