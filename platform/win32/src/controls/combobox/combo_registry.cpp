// The combo boxes' states are dropped with the windows when the platform is reset.
#include "../common/state_registry.h"
#include "combo_state.h"
#include "win32/detail/platform_state.h"

namespace win32::detail::combo {
namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

}  // namespace

StatePtr FindOwnerOfPart(HWND part) {
    if (!part) return nullptr;
    return StatesOf<State>().FindIf([part](const State& s) { return s.list == part || s.edit == part; });
}

}  // namespace win32::detail::combo
