// The framework's common dialogs.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/color_dialog.h"
