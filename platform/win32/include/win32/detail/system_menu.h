// The window manager's view of system menus: what the caption and DefWindowProcW ask.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

// Whether a system command is offered and not greyed or disabled. A window whose menu was
// never copied has the default menu, where every item is enabled.
bool SystemCommandEnabled(HWND hwnd, UINT command);
// Frees a dying window's copy of its system menu.
void ForgetSystemMenu(HWND hwnd);

}  // namespace win32::detail

namespace win32::detail {

// The Close box as a button: pressed with the left button (inert while SC_CLOSE is greyed),
// pushed while the pointer stays on it, WM_SYSCOMMAND SC_CLOSE on a release over it. Each
// answers whether it handled the message. Points are screen coordinates.
bool CaptionButtonDown(HWND hwnd, int hitTest, POINT screen);
bool CaptionButtonMove(HWND hwnd, POINT screen);
bool CaptionButtonUp(HWND hwnd, POINT screen);
// The capture went elsewhere: the press is abandoned without a command.
void CaptionButtonCancel(HWND hwnd);
// Whether the window's Close box is drawn pushed.
bool CloseBoxPushed(HWND hwnd);
// Drops a dying window's press without repainting.
void ForgetCaptionPress(HWND hwnd);

}  // namespace win32::detail
