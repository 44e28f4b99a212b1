// The window manager's side of BeginPaint and EndPaint.
#include "win32/detail/paint_bookkeeping.h"

#include "win32/detail/caret_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/messages.h"

namespace win32::detail {

bool BeginPaintBookkeeping(HWND hwnd, PaintBookkeeping& out) {
    WindowPtr w = WindowOrError(hwnd);
    if (!w) return false;
    HideCaretForPaint(hwnd);
    bool frame;
    {
        UserLock lock;
        frame = w->frameDue;
        w->frameDue = false;
    }
    if (frame) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    UserLock lock;
    out.rcPaint = w->update.Bounds();
    out.updateRects = w->update.Rects();
    out.eraseDue = w->eraseDue;
    w->update.Clear();
    w->eraseDue = false;
    w->internalPaint = false;
    return true;
}

void EndPaintBookkeeping(HWND hwnd) { ShowCaretAfterPaint(hwnd); }

}  // namespace win32::detail
