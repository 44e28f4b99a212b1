// The window procedure shared by the control classes that keep their state in StatesOf<State>.
#pragma once

#include <memory>
#include <optional>

#include "state_registry.h"
#include "win32/messages.h"

namespace win32::detail {

// A control's own messages; nullopt passes the message to DefWindowProcW.
template <class State>
using StateMessageHandler = std::optional<LRESULT> (*)(State& s, UINT msg, WPARAM wParam, LPARAM lParam);

// Makes the state at WM_NCCREATE (then `created`, if given, sets it up from the new window)
// and forgets it after WM_NCDESTROY.
template <class State>
LRESULT StateWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, StateMessageHandler<State> handle,
                        void (*created)(State& s) = nullptr) {
    if (msg == WM_NCCREATE) {
        std::shared_ptr<State> made = StatesOf<State>().Create(hwnd);
        if (created) created(*made);
    }
    // Held for the whole message: a notified parent or owner may destroy the control meanwhile.
    std::shared_ptr<State> state = StatesOf<State>().Find(hwnd);
    std::optional<LRESULT> result;
    if (state) result = handle(*state, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) StatesOf<State>().Forget(hwnd);
    return result ? *result : DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace win32::detail
