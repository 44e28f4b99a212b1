// The US keyboard layout: characters of keys and keys of characters.
#pragma once

#include "win32/base_types.h"
#include "win32/detail/message_queue.h"

namespace win32::detail {

// The character a key produces with the key states given (shift, caps lock, control,
// num lock), or 0 when it produces none.
WCHAR CharacterForKey(UINT vk, const KeyStates& keys);

// The key and shift state that type a character; false when the layout has none.
bool KeyForCharacter(WCHAR ch, UINT& vk, bool& shift);

// The scan code of a key, and whether it is an extended key.
UINT ScanCodeForKey(UINT vk);
bool IsExtendedKey(UINT vk);

}  // namespace win32::detail
