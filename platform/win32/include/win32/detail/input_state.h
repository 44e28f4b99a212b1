// The physical input state: the pointer position and the keys and buttons held down, as
// injected by the testing interface.
#pragma once

#include "win32/base_types.h"
#include "win32/detail/message_queue.h"

namespace win32::detail {

// Key state bytes: 0x80 while down, 0x01 toggled (caps lock, num lock, scroll lock and, as
// in the original, every key on each press).
inline constexpr BYTE kKeyDown = 0x80;
inline constexpr BYTE kKeyToggled = 0x01;

POINT CursorPosition();
void SetCursorPosition(POINT pt);
KeyStates AsyncKeys();
// Records a key or button (a virtual-key code) going down or up; returns whether it was down.
bool SetAsyncKey(UINT vk, bool down);
// GetAsyncKeyState's "pressed since the last call" bit, cleared by reading.
bool TakePressedSinceLastQuery(UINT vk);

}  // namespace win32::detail
