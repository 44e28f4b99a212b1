// Modal dialogs from the user's side. A modal loop has no user headless: the responder set
// here is called with the dialog as each loop starts and acts as the user (injects input or
// calls EndDialog). A loop that runs out of input before it is ended closes with IDCANCEL
// and is counted as unanswered (and handed to the handler, if one is set), so that a test can
// fail instead of hanging. Reset with the windows.
#pragma once

#include <functional>

#include "win32/base_types.h"

namespace qvtest {

using ModalDialogResponder = std::function<void(HWND dialog)>;

void RespondToModalDialogs(ModalDialogResponder responder);
void OnUnansweredModalLoop(std::function<void(HWND dialog)> handler);
// The modal loops that ended unanswered since the last reset or call.
int TakeUnansweredModalLoops();

}  // namespace qvtest

namespace qvtest {

// The colour dialog (ChooseColorW, CColorDialog) from the user's side, for a responder: whether
// the dialog is one, the colour it shows, whether its custom part is open; choosing a colour
// (typed into its red, green and blue fields) and OK, adding the shown colour to the custom
// colours, or Cancel. False when the dialog is not a colour dialog.
bool IsColorDialog(HWND dialog);
COLORREF ColorDialogColor(HWND dialog);
bool ColorDialogIsFullOpen(HWND dialog);
bool ChooseColorInDialog(HWND dialog, COLORREF colour);
bool AddCustomColorInDialog(HWND dialog, COLORREF colour);
bool CancelColorDialog(HWND dialog);

}  // namespace qvtest
