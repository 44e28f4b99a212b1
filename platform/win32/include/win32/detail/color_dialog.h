// The colour dialog as the testing interface sees it: what it shows and the user's side of it.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

// True for a dialog that ChooseColorW is running.
bool IsColorDialog(HWND dialog);
// The colour the dialog shows as chosen; 0 for another window.
COLORREF ColorDialogColor(HWND dialog);
// Whether the custom part (the red, green and blue fields, "Add to Custom Colors") is shown.
bool ColorDialogIsFullOpen(HWND dialog);
// Types the colour into the red, green and blue fields, as a user mixing it would.
bool TypeColorIntoColorDialog(HWND dialog, COLORREF colour);
// The dialog's own controls, for a test that clicks them.
inline constexpr int kColorDialogRed = 1101;
inline constexpr int kColorDialogGreen = 1102;
inline constexpr int kColorDialogBlue = 1103;
inline constexpr int kColorDialogAddCustom = 1104;
inline constexpr int kColorDialogDefineCustom = 1105;

}  // namespace win32::detail
