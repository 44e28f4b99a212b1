// The physical input state shared by every thread.
#include "win32/detail/input_state.h"

#include <mutex>

#include "win32/detail/platform_state.h"

namespace win32::detail {
namespace {

struct PhysicalInput {
    std::mutex mutex;
    POINT cursor{0, 0};
    KeyStates keys{};
    std::array<bool, 256> pressedSinceQuery{};
};

PhysicalInput& State() {
    static PhysicalInput state;
    return state;
}

void ResetInput() {
    PhysicalInput& s = State();
    std::lock_guard lock(s.mutex);
    s.cursor = POINT{0, 0};
    s.keys.fill(0);
    s.pressedSinceQuery.fill(false);
}

ResetRegistration g_reset(reset_order::Windows, &ResetInput);

// The generic modifier keys follow their left and right forms.
constexpr UINT VK_SHIFT_ = 0x10, VK_CONTROL_ = 0x11, VK_MENU_ = 0x12;
constexpr UINT VK_LSHIFT_ = 0xA0, VK_LCONTROL_ = 0xA2, VK_LMENU_ = 0xA4;

void SyncGeneric(KeyStates& keys) {
    for (UINT generic : {VK_SHIFT_, VK_CONTROL_, VK_MENU_}) {
        UINT left = generic == VK_SHIFT_ ? VK_LSHIFT_ : generic == VK_CONTROL_ ? VK_LCONTROL_ : VK_LMENU_;
        bool down = (keys[left] | keys[left + 1]) & kKeyDown;
        keys[generic] = static_cast<BYTE>((keys[generic] & kKeyToggled) | (down ? kKeyDown : 0));
    }
}

}  // namespace

POINT CursorPosition() {
    PhysicalInput& s = State();
    std::lock_guard lock(s.mutex);
    return s.cursor;
}

void SetCursorPosition(POINT pt) {
    PhysicalInput& s = State();
    std::lock_guard lock(s.mutex);
    s.cursor = pt;
}

KeyStates AsyncKeys() {
    PhysicalInput& s = State();
    std::lock_guard lock(s.mutex);
    return s.keys;
}

bool SetAsyncKey(UINT vk, bool down) {
    if (vk == 0 || vk > 0xFF) return false;
    PhysicalInput& s = State();
    std::lock_guard lock(s.mutex);
    BYTE& k = s.keys[vk];
    bool was = (k & kKeyDown) != 0;
    if (down) {
        if (!was) k ^= kKeyToggled;
        k |= kKeyDown;
        s.pressedSinceQuery[vk] = true;
    } else {
        k &= static_cast<BYTE>(~kKeyDown);
    }
    // A left or right modifier moves the generic one with it, and the other way round.
    if (vk == VK_SHIFT_ || vk == VK_CONTROL_ || vk == VK_MENU_) {
        UINT left = vk == VK_SHIFT_ ? VK_LSHIFT_ : vk == VK_CONTROL_ ? VK_LCONTROL_ : VK_LMENU_;
        s.keys[left] = static_cast<BYTE>((s.keys[left] & kKeyToggled) | (down ? kKeyDown : 0));
    }
    SyncGeneric(s.keys);
    return was;
}

bool TakePressedSinceLastQuery(UINT vk) {
    if (vk > 0xFF) return false;
    PhysicalInput& s = State();
    std::lock_guard lock(s.mutex);
    bool pressed = s.pressedSinceQuery[vk];
    s.pressedSinceQuery[vk] = false;
    return pressed;
}

}  // namespace win32::detail
