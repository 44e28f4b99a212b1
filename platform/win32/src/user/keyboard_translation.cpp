// MapVirtualKeyW and ToUnicode over the US layout the input machinery types with.
#include <algorithm>

#include "win32/detail/keyboard_layout.h"
#include "win32/detail/message_queue.h"
#include "win32/virtual_keys.h"

namespace {

// The key states with only the modifiers that change a character, read from a caller's array.
win32::detail::KeyStates StatesFrom(const BYTE* keyState) {
    win32::detail::KeyStates keys{};
    std::copy(keyState, keyState + keys.size(), keys.begin());
    // Either side key counts as the key itself, as the layout reads it.
    auto merge = [&](UINT both, UINT left, UINT right) {
        keys[both] |= static_cast<BYTE>((keys[left] | keys[right]) & 0x80);
    };
    merge(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    merge(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    merge(VK_MENU, VK_LMENU, VK_RMENU);
    return keys;
}

}  // namespace

UINT MapVirtualKeyW(UINT uCode, UINT uMapType) {
    switch (uMapType) {
    case MAPVK_VK_TO_VSC: return uCode > 0xFF ? 0 : win32::detail::ScanCodeForKey(uCode) & 0xFF;
    case MAPVK_VSC_TO_VK:
        if (uCode == 0 || uCode > 0xFF) return 0;
        for (UINT vk = 1; vk <= 0xFE; ++vk) {
            // The side-neutral key answers for the modifiers.
            if (vk == VK_LSHIFT || vk == VK_RSHIFT || vk == VK_LCONTROL || vk == VK_RCONTROL || vk == VK_LMENU ||
                vk == VK_RMENU)
                continue;
            if ((win32::detail::ScanCodeForKey(vk) & 0xFF) == uCode) return vk;
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        if (uCode > 0xFF) return 0;
        win32::detail::KeyStates none{};
        WCHAR ch = win32::detail::CharacterForKey(uCode, none);
        // Letters answer in upper case, as the key caps show them.
        if (ch >= u'a' && ch <= u'z') ch = static_cast<WCHAR>(ch - u'a' + u'A');
        return ch;
    }
    default: return 0;
    }
}

int ToUnicode(UINT wVirtKey, UINT wScanCode, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff, UINT wFlags) {
    (void)wFlags;
    if (!lpKeyState || wVirtKey == 0 || wVirtKey > 0xFF) return 0;
    // A release types nothing.
    if (wScanCode & 0x8000) return 0;
    const WCHAR ch = win32::detail::CharacterForKey(wVirtKey, StatesFrom(lpKeyState));
    if (!ch) return 0;
    if (!pwszBuff || cchBuff < 1) return 0;
    pwszBuff[0] = ch;
    if (cchBuff > 1) pwszBuff[1] = 0;
    return 1;
}
