#include "mfc/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The wait cursor belongs with the cursor machinery of the window manager; until a window
// shows it, the calls only keep their nesting balanced.
namespace {
thread_local int t_waitCursorCount = 0;
}

void CCmdTarget::BeginWaitCursor() { ++t_waitCursorCount; }
void CCmdTarget::EndWaitCursor() {
    if (t_waitCursorCount > 0) --t_waitCursorCount;
}
void CCmdTarget::RestoreWaitCursor() {}
