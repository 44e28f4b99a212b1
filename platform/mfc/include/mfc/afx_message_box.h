// AfxMessageBox: the system's message box captioned with the application's name, owned by
// the main window (or the window that is active when there is none).
#pragma once

#include "win32/message_box.h"

// The prompt id names a string resource; a missing string shows an empty text. The help id
// is kept for the original's signature: the box has no Help button.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
