// GetKeyState, GetAsyncKeyState, GetKeyboardState and SetKeyboardState.
#include <algorithm>

#include "win32/detail/input_state.h"
#include "win32/detail/message_queue.h"
#include "win32/error_codes.h"
#include "win32/virtual_keys.h"

namespace {

SHORT FromByte(BYTE b) {
    return static_cast<SHORT>(((b & win32::detail::kKeyDown) ? 0x8000 : 0) | (b & win32::detail::kKeyToggled));
}

}  // namespace

SHORT GetKeyState(int nVirtKey) {
    if (nVirtKey <= 0 || nVirtKey > 0xFF) return 0;
    return FromByte(win32::detail::CurrentQueue()->keys[static_cast<size_t>(nVirtKey)]);
}

SHORT GetAsyncKeyState(int vKey) {
    using namespace win32::detail;
    if (vKey <= 0 || vKey > 0xFF) return 0;
    BYTE b = AsyncKeys()[static_cast<size_t>(vKey)];
    bool pressed = TakePressedSinceLastQuery(static_cast<UINT>(vKey));
    return static_cast<SHORT>(((b & kKeyDown) ? 0x8000 : 0) | (pressed ? 1 : 0));
}

BOOL GetKeyboardState(PBYTE lpKeyState) {
    if (!lpKeyState) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    const auto& keys = win32::detail::CurrentQueue()->keys;
    std::copy(keys.begin(), keys.end(), lpKeyState);
    return TRUE;
}

BOOL SetKeyboardState(PBYTE lpKeyState) {
    if (!lpKeyState) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    auto& keys = win32::detail::CurrentQueue()->keys;
    std::copy(lpKeyState, lpKeyState + keys.size(), keys.begin());
    return TRUE;
}
