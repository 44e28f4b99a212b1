// Raw input from the testing interface, turned into the messages a user produces. The
// messages the system sends while routing (WM_NCHITTEST, WM_MOUSEACTIVATE, WM_SETCURSOR)
// are sent from the injecting thread; the input messages are posted to the target's queue.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

enum class MouseButton { Left, Right, Middle };

void InjectPointerMove(POINT screen);
void InjectButton(MouseButton button, bool down);
void InjectWheel(int delta);
// packet: the character a VK_PACKET press carries to TranslateMessage.
void InjectKey(UINT vk, bool down, WCHAR packet = 0);
// Types a character as the key presses of the US layout; false when no key produces it.
bool InjectCharacter(WCHAR ch);
// Types one UTF-16 unit as a VK_PACKET press, as input methods do for any character.
void InjectUnicodeUnit(WCHAR unit);

}  // namespace win32::detail
