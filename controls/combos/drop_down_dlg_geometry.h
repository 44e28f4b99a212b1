// The arithmetic of the drop-down dialog: where it drops, which edge a point grabs, how far a
// drag step may go and what a stored size becomes. Plain functions over screen rectangles, so
// that tests drive them without windows.
#pragma once

#include "win32/base_types.h"

namespace qv::combos {

// The edge a point is on; the values are those of Qv_CDropDownDlg::LOCATION.
enum class DropEdge { Left = 0, Right = 1, Top = 2, Bottom = 3, None = 4 };

// Below the control K, or above it when only that fits; shifted left to end at the work
// area's right edge when too wide; cut one pixel above the work area's bottom when it fits
// neither way. size gives the width and height.
RECT PlaceDropDown(const RECT& control, const RECT& work, SIZE size);

// The edge within `band` pixels of the window rectangle's sides; the bottom and top win over
// the sides.
DropEdge EdgeAt(const RECT& window, int band, POINT screen);

// A top-edge move by the pointer's travel; false when the moved rectangle would touch or
// cross the work area's edge (the step is refused).
bool MoveStep(const RECT& window, POINT last, POINT now, const RECT& work, RECT& moved);

// The outline after a resize step of a side or the bottom; false when the size measured from
// the window's opposite edge would not exceed the minimum (the step is ignored).
bool ResizeStep(const RECT& window, const RECT& tracking, DropEdge edge, POINT now, SIZE minimum, RECT& outline);

// A size read from the profile made usable: at least the minimum, at most the work area.
// A value of -1 (nothing stored) stays -1.
int BoundStoredExtent(int stored, int minimum, int available);

}  // namespace qv::combos
