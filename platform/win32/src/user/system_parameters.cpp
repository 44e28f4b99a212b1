// SystemParametersInfoW for the settings the library reads, and the double-click time.
#include <cstddef>
#include <cstring>

#include "win32/detail/non_client.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/screen_state.h"
#include "win32/detail/user_lock.h"
#include "win32/error_codes.h"
#include "win32/system_metrics.h"

namespace win32::detail {
namespace {

constexpr UINT kDefaultDoubleClickTime = 500;

struct Parameters {
    UINT wheelScrollLines = 3;
    UINT wheelScrollChars = 3;
    UINT doubleClickTime = kDefaultDoubleClickTime;
};

Parameters& TheParameters() {
    static Parameters parameters;
    return parameters;
}

void ResetParameters() {
    UserLock lock;
    TheParameters() = Parameters{};
}

ResetRegistration g_reset(reset_order::UserTables, &ResetParameters);

// Settings with a fixed value: the classic desktop with its visual effects off, so that
// drawing under test does not depend on animations.
struct FixedSetting {
    UINT action;
    enum class Kind { Bool, Uint, Int, Dword } kind;
    LONG value;
};

constexpr FixedSetting kFixed[] = {
    {SPI_GETBEEP, FixedSetting::Kind::Bool, TRUE},
    {SPI_GETKEYBOARDSPEED, FixedSetting::Kind::Dword, 31},  // fastest repeat
    {SPI_GETKEYBOARDDELAY, FixedSetting::Kind::Int, 1},     // 500 ms
    {SPI_GETMENUDROPALIGNMENT, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETDRAGFULLWINDOWS, FixedSetting::Kind::Bool, TRUE},
    {SPI_GETSNAPTODEFBUTTON, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETMOUSEHOVERWIDTH, FixedSetting::Kind::Uint, 4},
    {SPI_GETMOUSEHOVERHEIGHT, FixedSetting::Kind::Uint, 4},
    {SPI_GETMOUSEHOVERTIME, FixedSetting::Kind::Uint, 400},
    {SPI_GETMENUSHOWDELAY, FixedSetting::Kind::Dword, 400},
    {SPI_GETMENUANIMATION, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETCOMBOBOXANIMATION, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETLISTBOXSMOOTHSCROLLING, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETGRADIENTCAPTIONS, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETKEYBOARDCUES, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETHOTTRACKING, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETMENUFADE, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETSELECTIONFADE, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETTOOLTIPANIMATION, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETTOOLTIPFADE, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETCURSORSHADOW, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETFLATMENU, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETDROPSHADOW, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETUIEFFECTS, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETCLIENTAREAANIMATION, FixedSetting::Kind::Bool, FALSE},
    {SPI_GETCARETWIDTH, FixedSetting::Kind::Dword, 1},
    {SPI_GETFOCUSBORDERWIDTH, FixedSetting::Kind::Uint, 1},
    {SPI_GETFOCUSBORDERHEIGHT, FixedSetting::Kind::Uint, 1},
};

void Store(const FixedSetting& s, PVOID out) {
    switch (s.kind) {
    case FixedSetting::Kind::Bool: *static_cast<BOOL*>(out) = s.value; break;
    case FixedSetting::Kind::Uint: *static_cast<UINT*>(out) = static_cast<UINT>(s.value); break;
    case FixedSetting::Kind::Int: *static_cast<int*>(out) = static_cast<int>(s.value); break;
    case FixedSetting::Kind::Dword: *static_cast<DWORD*>(out) = static_cast<DWORD>(s.value); break;
    }
}

bool Fail(DWORD error) {
    SetLastError(error);
    return false;
}

// Callers built for older systems pass the record without its last member; both sizes are
// accepted and filled up to the size given.
bool GetNonClientMetrics(PVOID out) {
    if (!out) return Fail(ERROR_INVALID_PARAMETER);
    UINT size = 0;
    std::memcpy(&size, out, sizeof(size));
    constexpr UINT kWithoutPadding = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (size != sizeof(NONCLIENTMETRICSW) && size != kWithoutPadding) return Fail(ERROR_INVALID_PARAMETER);
    NONCLIENTMETRICSW metrics = NonClientMetrics();
    metrics.cbSize = size;
    std::memcpy(out, &metrics, size);
    return true;
}

bool Query(UINT action, UINT uiParam, PVOID pvParam) {
    if (action == SPI_GETNONCLIENTMETRICS) return GetNonClientMetrics(pvParam);
    Parameters& p = TheParameters();
    switch (action) {
    case SPI_SETWHEELSCROLLLINES: p.wheelScrollLines = uiParam; return true;
    case SPI_SETWHEELSCROLLCHARS: p.wheelScrollChars = uiParam; return true;
    case SPI_SETDOUBLECLICKTIME: p.doubleClickTime = uiParam ? uiParam : kDefaultDoubleClickTime; return true;
    default: break;
    }
    bool known = action == SPI_GETWHEELSCROLLLINES || action == SPI_GETWHEELSCROLLCHARS || action == SPI_GETWORKAREA;
    const FixedSetting* fixed = nullptr;
    for (const FixedSetting& s : kFixed)
        if (s.action == action) fixed = &s;
    if (!known && !fixed) return Fail(ERROR_INVALID_SPI_VALUE);
    if (!pvParam) return Fail(ERROR_INVALID_PARAMETER);
    if (fixed) {
        Store(*fixed, pvParam);
        return true;
    }
    switch (action) {
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(pvParam) = p.wheelScrollLines; return true;
    case SPI_GETWHEELSCROLLCHARS: *static_cast<UINT*>(pvParam) = p.wheelScrollChars; return true;
    default: *static_cast<RECT*>(pvParam) = PrimaryMonitor().work; return true;  // SPI_GETWORKAREA
    }
}

}  // namespace

void SetWheelScrollLines(UINT lines) {
    UserLock lock;
    TheParameters().wheelScrollLines = lines;
}

}  // namespace win32::detail

BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT /*fWinIni*/) {
    win32::detail::UserLock lock;
    return win32::detail::Query(uiAction, uiParam, pvParam) ? TRUE : FALSE;
}

UINT GetDoubleClickTime() {
    win32::detail::UserLock lock;
    return win32::detail::TheParameters().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT uInterval) {
    return SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, uInterval, nullptr, 0);
}
