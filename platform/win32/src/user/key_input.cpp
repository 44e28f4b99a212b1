// Key input: WM_KEYDOWN / WM_KEYUP to the focus window, the WM_SYS* forms for F10, for keys
// with Alt held and for every key when no window has the focus (they go to the active
// window); lParam carries the repeat count, scan code, extended, context, previous state
// and transition bits.
#include "win32/detail/focus_state.h"
#include "win32/detail/input_injection.h"
#include "win32/detail/input_state.h"
#include "win32/detail/keyboard_layout.h"
#include "win32/detail/message_queue.h"
#include "win32/detail/packet_characters.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/virtual_keys.h"

namespace win32::detail {
namespace {

LPARAM KeyParam(UINT vk, bool down, bool wasDown, bool alt) {
    DWORD p = 1;  // repeat count
    p |= (ScanCodeForKey(vk) & 0xFF) << 16;
    if (IsExtendedKey(vk)) p |= 1u << 24;
    if (alt) p |= 1u << 29;
    if (wasDown || !down) p |= 1u << 30;
    if (!down) p |= 1u << 31;
    return static_cast<LPARAM>(p);
}

}  // namespace

void InjectKey(UINT vk, bool down, WCHAR packet) {
    bool wasDown = SetAsyncKey(vk, down);
    KeyStates keys = AsyncKeys();
    bool alt = (keys[VK_MENU] & kKeyDown) != 0;
    bool ctrl = (keys[VK_CONTROL] & kKeyDown) != 0;
    HWND target;
    bool noFocus;
    {
        UserLock lock;
        DWORD thread = GetCurrentThreadId();
        if (WindowPtr f = FindWindowObject(ForegroundWindow())) thread = f->threadId;
        ThreadFocus& f = FocusOf(thread);
        noFocus = !f.focus;
        target = f.focus ? f.focus : f.active;
    }
    if (!target) return;
    // The Alt key itself is a system key while it goes down and up alone.
    bool sys = noFocus || vk == VK_F10 || vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU || (alt && !ctrl);
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    bool context = alt && !(vk == VK_MENU && !down);
    DWORD thread;
    {
        UserLock lock;
        WindowPtr w = FindWindowObject(target);
        if (!w) return;
        thread = w->threadId;
    }
    if (QueuePtr q = QueueOf(thread)) {
        if (packet && down) PushPacketCharacter(thread, packet);
        PostInput(q, InputMessage{StampedMessage(target, msg, vk, KeyParam(vk, down, wasDown, context)), keys}, false);
    }
}

void InjectUnicodeUnit(WCHAR unit) {
    InjectKey(VK_PACKET, true, unit);
    InjectKey(VK_PACKET, false);
}

bool InjectCharacter(WCHAR ch) {
    UINT vk;
    bool shift;
    if (!KeyForCharacter(ch, vk, shift)) return false;
    bool shiftHeld = (AsyncKeys()[VK_SHIFT] & kKeyDown) != 0;
    bool caps = (AsyncKeys()[VK_CAPITAL] & kKeyToggled) != 0;
    // Caps lock turns letters round, so the shift needed is the other one.
    if (vk >= 'A' && vk <= 'Z' && caps) shift = !shift;
    bool pressShift = shift && !shiftHeld;
    if (pressShift) InjectKey(VK_SHIFT, true);
    InjectKey(vk, true);
    InjectKey(vk, false);
    if (pressShift) InjectKey(VK_SHIFT, false);
    return true;
}

}  // namespace win32::detail
