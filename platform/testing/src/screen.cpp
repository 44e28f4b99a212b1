#include "qvtest/screen.h"

#include "win32/detail/screen_state.h"

namespace qvtest {

void SetScreenSize(int width, int height) { win32::detail::SetScreenSize(width, height); }

void SetMonitors(const std::vector<MonitorSetup>& monitors) {
    std::vector<win32::detail::MonitorConfig> configs;
    configs.reserve(monitors.size());
    for (const MonitorSetup& m : monitors) configs.push_back({m.monitor, m.work, m.primary});
    win32::detail::SetMonitors(configs);
}

void SetSystemMetric(int index, int value) { win32::detail::SetSystemMetricOverride(index, value); }

void SetWheelScrollLines(UINT lines) { win32::detail::SetWheelScrollLines(lines); }

}  // namespace qvtest
