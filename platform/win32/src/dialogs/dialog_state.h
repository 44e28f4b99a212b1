// The per-dialog state of the dialog manager, kept beside the window (dropped at
// WM_NCDESTROY and with the windows at a reset).
#pragma once

#include <memory>

#include "win32/base_types.h"
#include "win32/message_queue.h"
#include "win32/user_types.h"

namespace win32::detail::dialogs {

struct DialogState {
    HWND hwnd = nullptr;
    HFONT font = nullptr;  // the template's font (or the system font)
    bool ownsFont = false;
    int baseX = 8;  // dialog base units of that font, in pixels
    int baseY = 16;
    int defId = 0;             // DM_SETDEFID's identifier, 0 for none
    HWND defLook = nullptr;    // the push button now drawn as the default
    HWND defButton = nullptr;  // the control defId names, looked up once
    HWND savedFocus = nullptr;
    bool modal = false;
    HWND disabledOwner = nullptr;  // the owner a modal loop disabled
    bool ended = false;
    INT_PTR result = 0;
};
using DialogPtr = std::shared_ptr<DialogState>;

DialogPtr FindDialog(HWND hwnd);
DialogPtr CreateDialogState(HWND hwnd);
void ForgetDialog(HWND hwnd);

// The dialog-item helpers' notion of a control: its WM_GETDLGCODE answer for no message.
LRESULT DlgCode(HWND control, WPARAM key = 0, const MSG* msg = nullptr);
bool IsPushButton(LRESULT code);
// The control DM_SETDEFID named, kept so that a focus move does not search the controls.
HWND DefaultButton(HWND dialog, DialogState& s);
// Moves the focus to a control as the keyboard interface does: the default look follows
// (BM_SETSTYLE), and a control answering DLGC_HASSETSEL gets its whole text selected.
void DlgSetFocus(HWND dialog, HWND control, bool selectText);

// Computes the base units of a font on the screen.
void BaseUnitsOf(HFONT font, int& baseX, int& baseY);

}  // namespace win32::detail::dialogs
