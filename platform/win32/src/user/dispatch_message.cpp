// DispatchMessageW and TranslateMessage.
#include "win32/detail/keyboard_layout.h"
#include "win32/detail/message_queue.h"
#include "win32/detail/packet_characters.h"
#include "win32/detail/timers.h"
#include "win32/detail/window_messages.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/virtual_keys.h"

LRESULT DispatchMessageW(const MSG* lpMsg) {
    using namespace win32::detail;
    if (!lpMsg) return 0;
    const MSG& m = *lpMsg;
    if ((m.message == WM_TIMER) && m.lParam) {
        // Only a callback given to SetTimer is called.
        auto proc = reinterpret_cast<TIMERPROC>(m.lParam);
        if (!IsTimerCallback(m.hwnd, m.wParam, proc)) return 0;
        proc(m.hwnd, m.message, m.wParam, static_cast<DWORD>(NowMs()));
        return 0;
    }
    if (!m.hwnd) return 0;
    WindowPtr w = WindowOrError(m.hwnd);
    if (!w) return 0;
    if (!IsCallersWindow(*w)) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    return CallCurrentProcedure(w, m.message, m.wParam, m.lParam);
}

BOOL TranslateMessage(const MSG* lpMsg) {
    using namespace win32::detail;
    if (!lpMsg) return FALSE;
    const MSG& m = *lpMsg;
    bool sys = m.message == WM_SYSKEYDOWN;
    if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) return TRUE;
    if (m.message != WM_KEYDOWN && !sys) return FALSE;
    QueuePtr q = CurrentQueue();
    // A packet carries its character; any other key produces the layout's.
    WCHAR ch = m.wParam == VK_PACKET ? TakePacketCharacter() : CharacterForKey(static_cast<UINT>(m.wParam), q->keys);
    if (ch) {
        MSG c = m;
        c.message = sys ? WM_SYSCHAR : WM_CHAR;
        c.wParam = ch;
        std::lock_guard lock(q->cond.Mutex());
        // The character comes before anything posted after the key.
        q->posted.PushFront(c);
        ++q->wakeCount;
        q->cond.NotifyAll();
    }
    return TRUE;
}
