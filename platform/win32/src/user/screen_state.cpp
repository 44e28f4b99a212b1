// The monitors of the desktop.
#include <algorithm>

#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/screen_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"

namespace win32::detail {
namespace {

struct MonitorEntry {};

HandleTable<MonitorEntry>& Handles() {
    static HandleTable<MonitorEntry> table(HandleKind::Monitor);
    return table;
}

std::vector<MonitorState>& TheMonitors() {
    static std::vector<MonitorState> monitors;
    return monitors;
}

std::vector<MonitorConfig> DefaultDesktop(LONG width, LONG height) {
    RECT monitor{0, 0, width, height};
    RECT work{0, 0, width, std::max<LONG>(height - kTaskBarHeight, 0)};
    return {MonitorConfig{monitor, work, true}};
}

// Replaces the list; the caller holds the user lock.
void Populate(const std::vector<MonitorConfig>& monitors) {
    Handles().Clear();
    auto& list = TheMonitors();
    list.clear();
    auto primary = std::find_if(monitors.begin(), monitors.end(), [](const MonitorConfig& m) { return m.primary; });
    size_t primaryIndex = primary == monitors.end() ? 0 : static_cast<size_t>(primary - monitors.begin());
    for (size_t i = 0; i < monitors.size(); ++i) {
        HMONITOR h = MakeHandle<HMONITOR>(Handles().Add(std::make_shared<MonitorEntry>()));
        list.push_back(MonitorState{h, monitors[i].monitor, monitors[i].work, i == primaryIndex, static_cast<int>(i + 1)});
    }
}

ResetRegistration g_reset(reset_order::UserTables, &ResetScreen);

}  // namespace

bool SetMonitors(const std::vector<MonitorConfig>& monitors) {
    if (monitors.empty()) return false;
    {
        UserLock lock;
        Populate(monitors);
    }
    RefreshDesktopGeometry();
    return true;
}

void SetScreenSize(int width, int height) {
    SetMonitors(DefaultDesktop(std::max(width, 1), std::max(height, 1)));
}

void ResetScreen() { SetScreenSize(kDefaultScreenWidth, kDefaultScreenHeight); }

std::vector<MonitorState> Monitors() {
    UserLock lock;
    // The default desktop is in place before anything asks, whatever the order of start-up.
    if (TheMonitors().empty()) Populate(DefaultDesktop(kDefaultScreenWidth, kDefaultScreenHeight));
    return TheMonitors();
}

MonitorState PrimaryMonitor() {
    for (const MonitorState& m : Monitors())
        if (m.primary) return m;
    return MonitorState{};
}

RECT VirtualScreen() {
    std::vector<MonitorState> list = Monitors();
    RECT r = list.empty() ? RECT{} : list.front().monitor;
    for (const MonitorState& m : list) {
        r.left = std::min(r.left, m.monitor.left);
        r.top = std::min(r.top, m.monitor.top);
        r.right = std::max(r.right, m.monitor.right);
        r.bottom = std::max(r.bottom, m.monitor.bottom);
    }
    return r;
}

}  // namespace win32::detail
