#include "win32/detail/drag_script.h"
#include "win32/detail/input_state.h"
#include "win32/detail/static_class.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/ole_drag_drop.h"
#include "win32/virtual_keys.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

DWORD KeyFlags(bool (*down)(int vk)) {
    DWORD f = 0;
    if (down(VK_LBUTTON)) f |= MK_LBUTTON;
    if (down(VK_RBUTTON)) f |= MK_RBUTTON;
    if (down(VK_MBUTTON)) f |= MK_MBUTTON;
    if (down(VK_SHIFT)) f |= MK_SHIFT;
    if (down(VK_CONTROL)) f |= MK_CONTROL;
    if (down(VK_MENU)) f |= MK_ALT;
    return f;
}

}  // namespace

bool NextDragInput(MSG& msg, const std::function<bool()>& wake) {
    auto woken = [&] {
        if (!wake || !wake()) return false;
        msg = MSG{};
        msg.message = WM_NULL;
        return true;
    };
    for (;;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            if (IsMouseMessage(msg.message) || IsKeyMessage(msg.message)) return true;
            DispatchMessageW(&msg);
            if (woken()) return true;
            continue;
        }
        if (!PlayNextDragStep()) {
            ReportUnansweredDragLoop();
            return false;
        }
        if (woken()) return true;
    }
}

DWORD DragKeyState() {
    return KeyFlags([](int vk) { return GetKeyState(vk) < 0; });
}

DWORD AsyncDragKeyState() {
    return KeyFlags([](int vk) { return (AsyncKeys()[static_cast<std::size_t>(vk)] & kKeyDown) != 0; });
}

HWND CreateDragCaptureWindow() {
    return CreateWindowExW(0, kStaticClassName, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace win32::detail
