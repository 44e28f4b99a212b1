// Desktop composition ("dwmapi.dll"): only whether it is on (off unless a test turns it on).
#pragma once

#include "win32/base_types.h"

HRESULT DwmIsCompositionEnabled(BOOL* enabled);
