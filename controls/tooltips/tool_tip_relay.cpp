/*
 * Copies a mouse message, re-aims it at the window the tooltip control picks for its point, and
 * relays the copy, so the caller's message stays unchanged.
 */
#include "controls/tooltips/tool_tip_relay.h"

void QvRelayToolTipMessage(CToolTipCtrl* tooltip, MSG* message) {
    if (!tooltip || !tooltip->m_hWnd || !message) return;
    MSG copy = *message;
    copy.hwnd =
        reinterpret_cast<HWND>(tooltip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&copy.pt)));
    POINT pt = message->pt;
    // Other messages, such as WM_NCMOUSEMOVE, carry screen coordinates in lParam.
    if (copy.message >= WM_MOUSEFIRST && copy.message <= 0x0209) ::ScreenToClient(copy.hwnd, &pt);
    copy.lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    tooltip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}
