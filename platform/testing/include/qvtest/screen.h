// Test controls for the screen: monitors, system metrics and the wheel setting.
//
// The default desktop (and the state after a reset) is one 1280 x 1024 monitor whose work
// area leaves a 30-pixel task bar at the bottom: (0, 0, 1280, 994). Keeping the work area
// smaller than the screen lets tests tell the two apart.
#pragma once

#include <vector>

#include "win32/base_types.h"

namespace qvtest {

struct MonitorSetup {
    RECT monitor;
    RECT work;
    bool primary;
};

// One monitor at (0, 0) of the size given, with the 30-pixel task bar.
void SetScreenSize(int width, int height);
// Monitors at any position (negative coordinates allowed), in the order of their device
// names (\\.\DISPLAY1, ...). The first one marked primary is primary; the first one when
// none is marked. An empty list leaves the monitors as they are.
void SetMonitors(const std::vector<MonitorSetup>& monitors);
// Overrides what GetSystemMetrics returns for an index, including the ones derived from
// the monitors, until the next reset.
void SetSystemMetric(int index, int value);
// What SPI_GETWHEELSCROLLLINES reports (WHEEL_PAGESCROLL for a page at a time).
void SetWheelScrollLines(UINT lines);

}  // namespace qvtest
