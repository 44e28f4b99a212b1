// The list boxes' states are dropped with the windows when the platform is reset.
#include "../common/state_registry.h"
#include "listbox_state.h"
#include "win32/detail/platform_state.h"

namespace win32::detail::listbox {
namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

}  // namespace

StatePtr FindState(HWND hwnd) { return StatesOf<State>().Find(hwnd); }

}  // namespace win32::detail::listbox

namespace win32::detail {

ListBoxScrollState ListBoxScrollOf(HWND hwnd) {
    listbox::StatePtr s = listbox::FindState(hwnd);
    return s ? s->scroll : ListBoxScrollState{};
}

}  // namespace win32::detail
