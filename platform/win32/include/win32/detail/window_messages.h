// Internal delivery of the messages the window manager itself sends.
#pragma once

#include "win32/base_types.h"
#include "win32/detail/window_registry.h"

namespace win32::detail {

// Calls the window's current procedure on the calling thread; the caller has checked the
// thread. Returns 0 when the window has no procedure.
LRESULT CallCurrentProcedure(const WindowPtr& window, UINT msg, WPARAM wParam, LPARAM lParam);

// The WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED pair for a change that moves nothing
// (showing or hiding); the visibility bit is switched between the two.
void NotifyVisibilityChange(const WindowPtr& window, bool show);

// WM_PARENTNOTIFY to the parent chain of a child (not past WS_EX_NOPARENTNOTIFY windows).
void NotifyParents(const WindowPtr& child, UINT event);

// WM_SIZE and WM_MOVE with the window's current client rectangle.
void SendSizeAndMove(const WindowPtr& window);

// Destroys a window of the calling thread with the full message sequence; used by
// DestroyWindow and by a failed creation.
void DestroyWindowTree(const WindowPtr& window, bool notifyParent);

// WM_NCDESTROY and removal, for a window whose creation failed in WM_NCCREATE.
void DiscardWindow(const WindowPtr& window);

}  // namespace win32::detail
