// The table of live windows and the links of the window tree.
//
// Functions that read or change the tree expect the caller to hold the user lock
// (detail/user_lock.h) unless noted otherwise.
#pragma once

#include <memory>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/handle_table.h"
#include "win32/detail/window_object.h"

namespace win32::detail {

using WindowPtr = std::shared_ptr<WindowObject>;

// The window behind a handle, or null for a handle that is not a live window.
WindowPtr FindWindowObject(HWND hwnd);
// The same as a bare pointer, for walks over many windows. Windows enter and leave the table
// only under the user lock, so for a caller holding it the pointer stays valid until it lets go.
WindowObject* PeekWindowObject(HWND hwnd);
// The table itself, for such walks to look windows up inline (HandleTable::PeekUnlocked).
const HandleTable<WindowObject>& WindowTable();
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
WindowPtr WindowOrError(HWND hwnd);

// Enters a new window into the table; returns its handle, or null with
// ERROR_NO_MORE_USER_HANDLES when the process has its limit of windows (the system's own
// windows do not count).
HWND AddWindowObject(const WindowPtr& window);
// The most windows a process may have at once (kDefaultWindowLimit after a reset).
inline constexpr std::size_t kDefaultWindowLimit = 65536;
void SetWindowLimit(std::size_t limit);
// Takes a window out of the table: its handle is invalid afterwards.
void RemoveWindowObject(HWND hwnd);

// The desktop window (created on first use; it covers the primary monitor) and the root
// of message-only windows.
WindowPtr DesktopObject();
WindowPtr MessageRootObject();
// Re-reads the screen into the desktop's rectangles when the desktop exists.
void RefreshDesktopGeometry();

// Links a window under a parent: children at the bottom of the z-order, top-level windows
// at the top (beneath topmost windows unless WS_EX_TOPMOST).
void LinkToParent(WindowObject& parent, WindowObject& window);
void UnlinkFromParent(WindowObject& window);
// Moves the count of windows noted for WM_PAINT in the window's subtree (see
// WindowObject::pendingBelow) by delta on the window and every window above it.
void AdjustPendingPaint(WindowObject& window, long delta);
// Gives the children of a window their places anew after its list was reordered.
void RenumberChildren(WindowObject& parent);

// The screen coordinates of a window's client-area origin.
POINT ClientOrigin(const WindowObject& window);

// Whether a window belongs to the calling thread, or is a system window usable from any.
bool IsCallersWindow(const WindowObject& window);

// Every window whose owner is the given one, in z-order of their parents.
std::vector<WindowPtr> OwnedWindows(HWND owner);
// Makes `owner` (null: none) the owner of a window, keeping the owners' lists of owned windows.
void SetOwnerLink(WindowObject& window, HWND owner);

}  // namespace win32::detail
