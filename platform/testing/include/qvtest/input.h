// Raw input for tests and the gallery: the platform turns it into the messages a real user
// produces. Routing messages are sent at once; input messages wait in the target thread's
// queue until it retrieves them.
#pragma once

#include <string_view>

#include "win32/base_types.h"

namespace qvtest {

enum class Button { Left, Right, Middle };

void MovePointer(int x, int y);
void ButtonDown(Button button = Button::Left);
void ButtonUp(Button button = Button::Left);
// Down and up at the current position.
void Click(Button button = Button::Left);
// Moves there, then clicks.
void ClickAt(int x, int y, Button button = Button::Left);
// One notch is WHEEL_DELTA (120); positive turns away from the user.
void Wheel(int delta);
void KeyDown(UINT vk);
void KeyUp(UINT vk);
void PressKey(UINT vk);
// Types text as key presses of the US layout; returns false when some character has no key
// (the others are still typed).
bool TypeText(std::u16string_view text);
// Types any text, one VK_PACKET press per UTF-16 unit (a surrogate pair is two presses), as
// an input method does; each press becomes WM_KEYDOWN, WM_CHAR and WM_KEYUP.
void TypeUnicode(std::u16string_view text);

}  // namespace qvtest
