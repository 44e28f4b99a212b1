// Where the tabbed combo box puts its drop-down list: at least six rows high when it holds more
// than six items (above the edit when six rows do not fit below it on the monitor), at least
// as wide as the widest item, and moved left to stay inside the monitor's work area.
#pragma once

#include "win32/base_types.h"

namespace qv::combos {

struct TabbedDropDown {
    RECT list{};   // the list window as the control placed it, screen coordinates
    RECT edit{};   // the edit window, all zero without one
    int itemCount = 0;
    int itemHeight = 0;
    int width = 0;  // the widest item's width with its margins
    RECT limit{};   // the work area of the monitor nearest the combo box
};

RECT PlaceTabbedDropDown(const TabbedDropDown& in);

}  // namespace qv::combos
