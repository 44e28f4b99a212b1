// Creating a dialog from a template block of known size.
#pragma once

#include <cstddef>

#include "dialog_template.h"
#include "win32/dialogs.h"

namespace win32::detail::dialogs {

// Null when the template is malformed, a control cannot be made (unless DS_NOFAILCREATE) or
// the dialog procedure destroys the dialog while it is created. A modal dialog is not shown.
HWND CreateDialogFromTemplate(HINSTANCE instance, const void* block, std::size_t size, HWND parent, DLGPROC proc,
                              LPARAM param, bool modal);

// The RT_DIALOG resource of a module and its size.
bool FindDialogResource(HINSTANCE instance, LPCWSTR name, const void*& block, std::size_t& size);

}  // namespace win32::detail::dialogs
