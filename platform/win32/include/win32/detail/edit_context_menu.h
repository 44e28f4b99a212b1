// The edit control's own context menu. The platform has no popup-menu machinery yet, so the
// menu is a seam: the edit hands its items (with their enabled states) to a responder that
// plays the user and answers the command chosen. The default responder chooses nothing, as
// a user who dismisses the menu would; tests and the gallery install their own.
#pragma once

#include <functional>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

enum class EditMenuCommand { None, Undo, Cut, Copy, Paste, Delete, SelectAll };

struct EditMenuItem {
    EditMenuCommand command;
    bool enabled;
};

using EditContextMenuResponder =
    std::function<EditMenuCommand(HWND edit, POINT screen, const std::vector<EditMenuItem>& items)>;

// Null restores the default; reset with the windows.
void SetEditContextMenuResponder(EditContextMenuResponder responder);
EditMenuCommand RunEditContextMenu(HWND edit, POINT screen, const std::vector<EditMenuItem>& items);

}  // namespace win32::detail
