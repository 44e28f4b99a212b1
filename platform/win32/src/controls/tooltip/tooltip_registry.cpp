// The tooltips' states are dropped with the windows when the platform is reset.
#include "../common/state_registry.h"
#include "tooltip_state.h"
#include "win32/detail/platform_state.h"
#include "win32/gdi_objects.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {
namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

}  // namespace

State::~State() {
    if (ownFont) DeleteObject(ownFont);
}

DWORD State::Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

Tool* State::Find(const ToolKey& key) {
    for (Tool& tool : tools)
        if (tool.Key() == key) return &tool;
    return nullptr;
}

}  // namespace win32::detail::tooltip
