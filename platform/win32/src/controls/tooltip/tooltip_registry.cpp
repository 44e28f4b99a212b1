// The state of every tooltip, by window. Kept here rather than in the window's extra bytes
// so that a reset, which drops windows without messages, frees it too.
#include <mutex>
#include <unordered_map>

#include "tooltip_state.h"
#include "win32/detail/platform_state.h"
#include "win32/gdi_objects.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {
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

State::~State() {
    if (ownFont) DeleteObject(ownFont);
}

DWORD State::Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

Tool* State::Find(const ToolKey& key) {
    for (Tool& tool : tools)
        if (tool.Is(key.hwnd, key.id)) return &tool;
    return nullptr;
}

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

}  // namespace win32::detail::tooltip
