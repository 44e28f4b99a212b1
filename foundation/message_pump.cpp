// Pumping and waiting on the user-interface thread's queue.
#include "foundation/message_pump.h"

#include <vector>

#include "host/services.h"
#include "mfc/message_map.h"
#include "mfc/win_app.h"
#include "win32/kernel_time.h"
#include "win32/message_queue.h"
#include "win32/messages.h"

namespace {

// The audit trail's source of the pump's entries.
const CString g_strPumpSource(u"QvInternalPumpMessage()");

// The framework's current message of the thread, where the pump step leaves what it took.
MSG& CurrentMessage() {
    if (CWinThread* thread = AfxGetThread()) return thread->m_msgCur;
    thread_local MSG message{};
    return message;
}

// The thread's own pump: the framework thread's PumpMessage, or the plain step without one.
// FALSE when it took the quit request, whose exit code is then in quitCode.
BOOL PumpOne(WPARAM& quitCode) {
    if (CWinThread* thread = AfxGetThread()) {
        if (thread->PumpMessage()) return TRUE;
        quitCode = thread->m_msgCur.wParam;
        return FALSE;
    }
    MSG msg{};
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
        quitCode = msg.wParam;
        return FALSE;
    }
    if (got > 0 && msg.message != WM_KICKIDLE && !AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return TRUE;
}

}  // namespace

BOOL QvInternalPumpMessage() {
    MSG& msg = CurrentMessage();
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return FALSE;
    if (got < 0 || msg.message == WM_KICKIDLE) return TRUE;
    if (AfxPreTranslateMessage(&msg)) return TRUE;
    TranslateMessage(&msg);
    if (msg.message == CO_NOTIFICATION) {
        // The notification's sender needs a moment before its receiver reacts.
        CString text;
        text.Format(u"Sleep(%d) before Dispatch...", static_cast<int>(c_nNotificationHoldMs));
        MDLogAuditTrailMsg(JmAudit::eAuditDiagnostic, g_strPumpSource, text, nullptr, nullptr, nullptr);
        Sleep(c_nNotificationHoldMs);
    }
    DispatchMessageW(&msg);
    return TRUE;
}

BOOL QvWaitForMessageQueue() {
    MSG peeked{};
    while (PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!QvInternalPumpMessage()) {
            // The quit request goes back with the code of the one taken, so the caller's own
            // loop still ends with it.
            PostQuitMessage(static_cast<int>(CurrentMessage().wParam));
            return FALSE;
        }
    }
    return TRUE;
}

BOOL QvWaitForMessage(HWND window, UINT firstMessage, UINT lastMessage, int seconds) {
    CWinApp* app = AfxGetApp();
    if (app) app->BeginWaitCursor();
    // Elapsed time on the 64-bit count: no deadline to wrap with the 32-bit tick count.
    const ULONGLONG limit = seconds > 0 ? static_cast<ULONGLONG>(seconds) * 1000 : 0;
    const ULONGLONG start = GetTickCount64();
    bool timedOut = false;
    bool arrived = false;
    while (!timedOut) {
        MSG peeked{};
        if (PeekMessageW(&peeked, window, firstMessage, lastMessage, PM_NOREMOVE)) {
            WPARAM quitCode = 0;
            if (!PumpOne(quitCode)) PostQuitMessage(static_cast<int>(quitCode));
            arrived = true;
        }
        if (GetTickCount64() - start > limit) timedOut = true;
        if (arrived) break;
    }
    if (app) app->EndWaitCursor();
    return timedOut ? FALSE : TRUE;
}

void QvPumpAllPaintMessages() {
    // Paint messages are made while a window stays invalid, so a window met again has had
    // its turn: the walk ends there rather than repaint it without end.
    std::vector<HWND> painted;
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        bool again = false;
        for (HWND w : painted)
            if (w == msg.hwnd) again = true;
        if (again) break;
        painted.push_back(msg.hwnd);
        if (AfxPreTranslateMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
