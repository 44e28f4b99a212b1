// The rectangle helpers of the window manager (SetRect, IntersectRect, ...).
#pragma once

#include "win32/rect_functions.h"
