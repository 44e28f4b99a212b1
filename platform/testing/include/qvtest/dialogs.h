// Modal dialogs from the user's side. A modal loop has no user headless: the responder set
// here is called with the dialog as each loop starts and acts as the user (injects input or
// calls EndDialog). A loop that runs out of input before it is ended closes with IDCANCEL
// and is counted as unanswered (and handed to the handler, if one is set), so that a test can
// fail instead of hanging. Reset with the windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32/base_types.h"

namespace qvtest {

using ModalDialogResponder = std::function<void(HWND dialog)>;

void RespondToModalDialogs(ModalDialogResponder responder);
void OnUnansweredModalLoop(std::function<void(HWND dialog)> handler);
// The modal loops that ended unanswered since the last reset or call.
int TakeUnansweredModalLoops();

// What a message box (MessageBoxW) shows, read from its dialog: its caption, text, the ids of
// its buttons from left to right, its default button and the MB_ICON* value of its icon.
struct MessageBoxView {
    std::u16string caption;
    std::u16string text;
    std::vector<int> buttons;
    int defaultButton = 0;
    UINT icon = 0;
};
// False when the dialog is not a message box.
bool ReadMessageBox(HWND dialog, MessageBoxView* view);
// Presses the box's button with that id as a click would; false when it has none.
bool PressMessageBoxButton(HWND dialog, int id);
// Answers every message box with the id the function chooses from what it shows (a click on
// that button); other modal dialogs are left to run out of input. Replaces the responder of
// RespondToModalDialogs.
void RespondToMessageBoxes(std::function<int(const MessageBoxView&)> answer);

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
