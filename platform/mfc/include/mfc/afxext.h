// The framework's extension classes.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/bitmap_button.h"
