// Where the combo boxes put their drop-down lists on the screen.
#pragma once

#include "win32/base_types.h"
#include "win32/user_types.h"

namespace qv::combos {

// The work area of the monitor nearest to the window; the screen without a monitor.
RECT WorkAreaNear(HWND hwnd);
// Moves the list to a screen rectangle (in its parent's coordinates when it is a child), only
// when it is not there already: a move repaints, and painting asks the list's colours again.
void PlaceList(HWND list, const RECT& screen);

}  // namespace qv::combos
