// The characters VK_PACKET key presses carry, per receiving thread, in the order typed.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

void PushPacketCharacter(DWORD thread, WCHAR ch);
// The calling thread's next packet character; 0 when none is waiting.
WCHAR TakePacketCharacter();

}  // namespace win32::detail
