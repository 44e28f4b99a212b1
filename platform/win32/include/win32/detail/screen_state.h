// The configurable screen: monitors with their work areas, metric overrides and the
// settings read through SystemParametersInfoW. The test controls in qvtest/screen.h
// forward here.
#pragma once

#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

struct MonitorConfig {
    RECT monitor;
    RECT work;
    bool primary;
};

struct MonitorState {
    HMONITOR handle;
    RECT monitor;
    RECT work;
    bool primary;
    int number;  // 1 for \\.\DISPLAY1
};

// The default desktop: one 1280 x 1024 monitor with a 30-pixel task bar at the bottom.
inline constexpr LONG kDefaultScreenWidth = 1280;
inline constexpr LONG kDefaultScreenHeight = 1024;
inline constexpr LONG kTaskBarHeight = 30;

// One monitor of the size given, its work area above a 30-pixel task bar.
void SetScreenSize(int width, int height);
// Replaces the monitors; the first one marked primary is primary (the first one when none
// is marked). An empty list is refused. Old monitor handles become invalid.
bool SetMonitors(const std::vector<MonitorConfig>& monitors);
void ResetScreen();

std::vector<MonitorState> Monitors();
MonitorState PrimaryMonitor();
RECT VirtualScreen();

// Overrides one GetSystemMetrics value (also the ones derived from the monitors).
void SetSystemMetricOverride(int index, int value);
void SetWheelScrollLines(UINT lines);

}  // namespace win32::detail
