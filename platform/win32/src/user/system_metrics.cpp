// GetSystemMetrics over the metrics of a classic 96-dpi desktop.
#include <map>

#include "win32/detail/platform_state.h"
#include "win32/detail/screen_state.h"
#include "win32/detail/user_lock.h"
#include "win32/system_metrics.h"

namespace win32::detail {
namespace {

struct Metric {
    int index;
    int value;
};

// The fixed metrics (classic visual style, 96 dpi). Metrics that follow the monitors are
// computed in Derived() below.
constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, 16},        // width of a vertical scroll bar
    {SM_CYHSCROLL, 16},        // height of a horizontal scroll bar
    {SM_CYCAPTION, 19},        // caption 18 plus its 1-pixel line
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3},        // = SM_CXFIXEDFRAME
    {SM_CYDLGFRAME, 3},
    {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CYMENU, 19},           // one menu-bar line
    {SM_CYKANJIWINDOW, 0},
    {SM_MOUSEPRESENT, 1},
    {SM_CYVSCROLL, 16},        // arrow of a vertical scroll bar
    {SM_CXHSCROLL, 16},        // arrow of a horizontal scroll bar
    {SM_DEBUG, 0},
    {SM_SWAPBUTTON, 0},
    {SM_CXMIN, 112},
    {SM_CYMIN, 27},
    {SM_CXSIZE, 18},           // caption buttons
    {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},           // = SM_CXSIZEFRAME
    {SM_CYFRAME, 4},
    {SM_CXMINTRACK, 112},
    {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75},
    {SM_MENUDROPALIGNMENT, 0},
    {SM_PENWINDOWS, 0},
    {SM_DBCSENABLED, 0},
    {SM_CMOUSEBUTTONS, 3},
    {SM_SECURE, 0},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXMINSPACING, 160},
    {SM_CYMINSPACING, 24},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15},      // tool-window caption
    {SM_CXSMSIZE, 12},
    {SM_CYSMSIZE, 14},
    {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},
    {SM_ARRANGE, 8},           // ARW_HIDE
    {SM_CXMINIMIZED, 160},
    {SM_CYMINIMIZED, 24},
    {SM_NETWORK, 3},
    {SM_CLEANBOOT, 0},
    {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
    {SM_SHOWSOUNDS, 0},
    {SM_CXMENUCHECK, 13},
    {SM_CYMENUCHECK, 13},
    {SM_SLOWMACHINE, 0},
    {SM_MIDEASTENABLED, 0},
    {SM_MOUSEWHEELPRESENT, 1},
    {SM_SAMEDISPLAYFORMAT, 1},
    {SM_IMMENABLED, 0},
    {SM_CXFOCUSBORDER, 1},
    {SM_CYFOCUSBORDER, 1},
    {SM_TABLETPC, 0},
    {SM_MEDIACENTER, 0},
    {SM_STARTER, 0},
    {SM_SERVERR2, 0},
    {SM_MOUSEHORIZONTALWHEELPRESENT, 0},
    {SM_CXPADDEDBORDER, 0},
    {SM_DIGITIZER, 0},
    {SM_MAXIMUMTOUCHES, 0},
    {SM_REMOTESESSION, 0},
    {SM_SHUTTINGDOWN, 0},
    {SM_REMOTECONTROL, 0},
    {SM_CARETBLINKINGENABLED, 1},
};

std::map<int, int>& Overrides() {
    static std::map<int, int> overrides;
    return overrides;
}

void ResetMetrics() {
    UserLock lock;
    Overrides().clear();
}

ResetRegistration g_reset(reset_order::UserTables, &ResetMetrics);

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Metrics that follow the monitors (and other metrics, so overrides carry through).
bool Derived(int index, int& value) {
    switch (index) {
    case SM_CXSCREEN: value = Width(PrimaryMonitor().monitor); return true;
    case SM_CYSCREEN: value = Height(PrimaryMonitor().monitor); return true;
    case SM_CXFULLSCREEN: value = Width(PrimaryMonitor().work); return true;
    case SM_CYFULLSCREEN: value = Height(PrimaryMonitor().work) - GetSystemMetrics(SM_CYCAPTION); return true;
    // A maximised window reaches past the work area by its frame.
    case SM_CXMAXIMIZED: value = Width(PrimaryMonitor().work) + 2 * GetSystemMetrics(SM_CXSIZEFRAME); return true;
    case SM_CYMAXIMIZED: value = Height(PrimaryMonitor().work) + 2 * GetSystemMetrics(SM_CYSIZEFRAME); return true;
    // A window may be tracked to the virtual screen plus frame and edge on both sides.
    case SM_CXMAXTRACK:
        value = Width(VirtualScreen()) + 2 * (GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXEDGE));
        return true;
    case SM_CYMAXTRACK:
        value = Height(VirtualScreen()) + 2 * (GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYEDGE));
        return true;
    case SM_XVIRTUALSCREEN: value = VirtualScreen().left; return true;
    case SM_YVIRTUALSCREEN: value = VirtualScreen().top; return true;
    case SM_CXVIRTUALSCREEN: value = Width(VirtualScreen()); return true;
    case SM_CYVIRTUALSCREEN: value = Height(VirtualScreen()); return true;
    case SM_CMONITORS: value = static_cast<int>(Monitors().size()); return true;
    default: return false;
    }
}

}  // namespace

void SetSystemMetricOverride(int index, int value) {
    UserLock lock;
    Overrides()[index] = value;
}

}  // namespace win32::detail

int GetSystemMetrics(int nIndex) {
    using namespace win32::detail;
    {
        UserLock lock;
        auto it = Overrides().find(nIndex);
        if (it != Overrides().end()) return it->second;
    }
    int value = 0;
    if (Derived(nIndex, value)) return value;
    for (const Metric& m : kMetrics)
        if (m.index == nIndex) return m.value;
    return 0;
}
