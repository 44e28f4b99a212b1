// One WM_COMMAND notification as a parent receives it. Operating-system terms only, so the
// platform's own control tests share it with the framework's recorder (command_recorder.h).
#pragma once

#include "win32/base_types.h"

namespace test_support {

struct Command {
    WORD id;
    WORD code;
    HWND from;
};

// The control's id, the notification code and the control, from WM_COMMAND's parameters.
inline Command CommandOf(WPARAM wParam, LPARAM lParam) {
    return Command{LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)};
}

}  // namespace test_support
