// The seam of the edit control's context menu (see edit_context_menu.h).
#include "win32/detail/edit_context_menu.h"

#include <mutex>

#include "win32/detail/platform_state.h"

namespace win32::detail {
namespace {

// The mutex guards fn, which is set and copied under it but not called under it.
struct Responder {
    std::mutex mutex;
    EditContextMenuResponder fn;
};

Responder& TheResponder() {
    static Responder r;
    return r;
}

void ResetResponder() { SetEditContextMenuResponder(nullptr); }

ResetRegistration g_reset(reset_order::Windows, &ResetResponder);

}  // namespace

void SetEditContextMenuResponder(EditContextMenuResponder responder) {
    std::lock_guard lock(TheResponder().mutex);
    TheResponder().fn = std::move(responder);
}

EditMenuCommand RunEditContextMenu(HWND edit, POINT screen, const std::vector<EditMenuItem>& items) {
    EditContextMenuResponder fn;
    {
        // Copied under the lock and called outside it: a responder that sets another responder
        // would otherwise lock the same non-recursive mutex twice on one thread.
        std::lock_guard lock(TheResponder().mutex);
        fn = TheResponder().fn;
    }
    if (!fn) return EditMenuCommand::None;
    EditMenuCommand chosen = fn(edit, screen, items);
    // A disabled item cannot be chosen.
    for (const EditMenuItem& item : items)
        if (item.command == chosen) return item.enabled ? chosen : EditMenuCommand::None;
    // A command that matches none of the offered items counts as no choice.
    return EditMenuCommand::None;
}

}  // namespace win32::detail
