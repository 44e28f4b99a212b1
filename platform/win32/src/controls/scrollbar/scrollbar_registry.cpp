// The scroll-bar controls' states are dropped with the windows when the platform is reset.
#include "../common/state_registry.h"
#include "scrollbar_state.h"
#include "win32/detail/platform_state.h"

namespace win32::detail::scrollbar_control {
namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

}  // namespace
}  // namespace win32::detail::scrollbar_control
