// EnableWindow: WM_CANCELMODE when disabling, WM_ENABLE when the state changes; a disabled
// window (or one inside it) loses the keyboard focus.
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/focus.h"
#include "win32/messages.h"
#include "win32/window_position.h"

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    bool wasDisabled;
    {
        UserLock lock;
        wasDisabled = (w->style & WS_DISABLED) != 0;
    }
    BOOL result = wasDisabled ? TRUE : FALSE;
    if (wasDisabled == !bEnable) return result;
    if (!bEnable) {
        SendMessageW(hWnd, WM_CANCELMODE, 0, 0);
        {
            UserLock lock;
            w->style |= WS_DISABLED;
        }
        HWND focus = GetFocus();
        if (focus && (focus == hWnd || IsChild(hWnd, focus))) SetFocus(nullptr);
        if (GetCapture() == hWnd) ReleaseCapture();
    } else {
        UserLock lock;
        w->style &= ~WS_DISABLED;
    }
    if (FindWindowObject(hWnd)) SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return result;
}
