// The state of one SCROLLBAR control window: what the held button is doing.
#pragma once

#include <memory>

#include "win32/base_types.h"

namespace win32::detail::scrollbar_control {

struct State {
    HWND hwnd = nullptr;
    WORD request = 0;      // the SB_* request being repeated or SB_THUMBTRACK, while held
    bool held = false;     // the left button went down on the bar and is not released yet
    bool pressed = false;  // the arrow of the request is drawn pushed (the pointer is on it)
    LONG grab = 0;         // the pointer's distance from the thumb's start while dragging
};
using StatePtr = std::shared_ptr<State>;

}  // namespace win32::detail::scrollbar_control
