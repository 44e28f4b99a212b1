// SendMessageW and CallWindowProcW.
#include "win32/detail/user_lock.h"
#include "win32/detail/window_messages.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace {

// HWND_BROADCAST reaches the top-level windows; those of other threads need the message
// queues and are left out until then.
LRESULT Broadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail;
    std::vector<HWND> targets;
    {
        UserLock lock;
        targets = DesktopObject()->children;
    }
    for (HWND h : targets)
        if (WindowPtr w = FindWindowObject(h); w && IsCallersWindow(*w)) CallCurrentProcedure(w, msg, wParam, lParam);
    return 0;
}

}  // namespace

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc) return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail;
    if (hWnd == HWND_BROADCAST) return Broadcast(Msg, wParam, lParam);
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return 0;
    if (!IsCallersWindow(*w)) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    return CallCurrentProcedure(w, Msg, wParam, lParam);
}
