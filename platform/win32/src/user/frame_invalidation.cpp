// Invalidating a window's frame alone: a resize moves its edges and caption, and nothing else
// of the window needs drawing for that.
#include "win32/detail/message_queue.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/rect_functions.h"

namespace win32::detail {

void InvalidateFrame(const WindowPtr& window) {
    DWORD thread = 0;
    {
        UserLock lock;
        if (!IsShownOnScreen(*window) || window->noRedraw) return;
        if (EqualRect(&window->windowRect, &window->clientRect)) return;
        window->frameDue = true;
        NotePaintPending(*window);
        thread = window->threadId;
    }
    WakeQueue(thread);
}

}  // namespace win32::detail
