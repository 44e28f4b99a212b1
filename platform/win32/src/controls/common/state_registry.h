// The state of every window of one control class, by window. Kept here rather than in the
// windows' extra bytes so that a reset, which drops windows without messages, frees it too.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "win32/base_types.h"

namespace win32::detail {

template <class State>
class StateRegistry {
public:
    using Ptr = std::shared_ptr<State>;

    Ptr Find(HWND hwnd) const {
        std::lock_guard lock(mutex_);
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second;
    }

    // A new state for the window, replacing any it had.
    Ptr Create(HWND hwnd) {
        auto state = std::make_shared<State>();
        state->hwnd = hwnd;
        std::lock_guard lock(mutex_);
        states_[hwnd] = state;
        return state;
    }

    void Forget(HWND hwnd) {
        Ptr dying;  // released outside the lock
        std::lock_guard lock(mutex_);
        auto it = states_.find(hwnd);
        if (it == states_.end()) return;
        dying = std::move(it->second);
        states_.erase(it);
    }

    // The first state that matches; null when none does.
    template <class Predicate>
    Ptr FindIf(Predicate matches) const {
        std::lock_guard lock(mutex_);
        for (const auto& [hwnd, state] : states_)
            if (matches(*state)) return state;
        return nullptr;
    }

    // The states are released outside the lock: their destructors may call the platform.
    void Clear() {
        std::unordered_map<HWND, Ptr> old;
        std::lock_guard lock(mutex_);
        old.swap(states_);
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<HWND, Ptr> states_;
};

// The one registry of a control class's states.
template <class State>
StateRegistry<State>& StatesOf() {
    static StateRegistry<State> registry;
    return registry;
}

// Registered by each control class with the platform's resets, in the Windows order.
template <class State>
void ResetStatesOf() {
    StatesOf<State>().Clear();
}

}  // namespace win32::detail
