// The cursor shape, its display count and the pointer position.
#include <mutex>

#include "win32/cursors.h"
#include "win32/detail/input_state.h"
#include "win32/detail/platform_state.h"

namespace {

struct CursorState {
    std::mutex mutex;
    HCURSOR cursor = nullptr;
    int showCount = 0;
};

CursorState& State() {
    static CursorState state;
    return state;
}

void ResetCursor() {
    CursorState& s = State();
    std::lock_guard lock(s.mutex);
    s.cursor = nullptr;
    s.showCount = 0;
}

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Windows, &ResetCursor);

}  // namespace

BOOL GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    *lpPoint = win32::detail::CursorPosition();
    return TRUE;
}

// Moving the pointer from the program is not user input: no messages follow until the
// next injected move.
BOOL SetCursorPos(int X, int Y) {
    win32::detail::SetCursorPosition(POINT{X, Y});
    return TRUE;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    CursorState& s = State();
    std::lock_guard lock(s.mutex);
    HCURSOR old = s.cursor;
    s.cursor = hCursor;
    return old;
}

HCURSOR GetCursor() {
    CursorState& s = State();
    std::lock_guard lock(s.mutex);
    return s.cursor;
}

int ShowCursor(BOOL bShow) {
    CursorState& s = State();
    std::lock_guard lock(s.mutex);
    return bShow ? ++s.showCount : --s.showCount;
}
