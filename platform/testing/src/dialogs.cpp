#include "qvtest/dialogs.h"

#include "win32/control_notifications.h"
#include "win32/detail/color_dialog.h"
#include "win32/detail/dialog_class.h"
#include "win32/dialogs.h"

namespace qvtest {

void RespondToModalDialogs(ModalDialogResponder responder) {
    win32::detail::SetModalDialogResponder(std::move(responder));
}

void OnUnansweredModalLoop(std::function<void(HWND dialog)> handler) {
    win32::detail::SetUnansweredModalLoopHandler(std::move(handler));
}

int TakeUnansweredModalLoops() { return win32::detail::TakeUnansweredModalLoops(); }

namespace {

bool Click(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return false;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

}  // namespace

bool IsColorDialog(HWND dialog) { return win32::detail::IsColorDialog(dialog); }
COLORREF ColorDialogColor(HWND dialog) { return win32::detail::ColorDialogColor(dialog); }
bool ColorDialogIsFullOpen(HWND dialog) { return win32::detail::ColorDialogIsFullOpen(dialog); }

bool ChooseColorInDialog(HWND dialog, COLORREF colour) {
    return win32::detail::TypeColorIntoColorDialog(dialog, colour) && Click(dialog, IDOK);
}

bool AddCustomColorInDialog(HWND dialog, COLORREF colour) {
    return win32::detail::TypeColorIntoColorDialog(dialog, colour) &&
           Click(dialog, win32::detail::kColorDialogAddCustom);
}

bool CancelColorDialog(HWND dialog) { return IsColorDialog(dialog) && Click(dialog, IDCANCEL); }

}  // namespace qvtest
