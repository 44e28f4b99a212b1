// The state of every combo box, by window. Kept here rather than in the window's extra
// bytes so that a reset, which drops windows without messages, frees it too.
#include <mutex>
#include <unordered_map>

#include "combo_state.h"
#include "win32/detail/platform_state.h"

namespace win32::detail::combo {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<HWND, StatePtr> states;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void ResetStates() {
    std::unordered_map<HWND, StatePtr> old;
    {
        std::lock_guard lock(TheRegistry().mutex);
        old.swap(TheRegistry().states);
    }
}

ResetRegistration g_reset(reset_order::Windows, &ResetStates);

}  // namespace

StatePtr FindState(HWND hwnd) {
    std::lock_guard lock(TheRegistry().mutex);
    auto it = TheRegistry().states.find(hwnd);
    return it == TheRegistry().states.end() ? nullptr : it->second;
}

StatePtr CreateState(HWND hwnd) {
    auto state = std::make_shared<State>();
    state->hwnd = hwnd;
    std::lock_guard lock(TheRegistry().mutex);
    TheRegistry().states[hwnd] = state;
    return state;
}

void ForgetState(HWND hwnd) {
    StatePtr dying;  // released outside the lock
    std::lock_guard lock(TheRegistry().mutex);
    auto it = TheRegistry().states.find(hwnd);
    if (it == TheRegistry().states.end()) return;
    dying = std::move(it->second);
    TheRegistry().states.erase(it);
}

StatePtr FindOwnerOfPart(HWND part) {
    if (!part) return nullptr;
    std::lock_guard lock(TheRegistry().mutex);
    for (const auto& [hwnd, state] : TheRegistry().states)
        if (state->list == part || state->edit == part) return state;
    return nullptr;
}

}  // namespace win32::detail::combo
