// The framework's message loop: CWinThread::Run, PumpMessage, PreTranslateMessage, OnIdle.
//
// The queue functions (GetMessageW, PeekMessageW, TranslateMessage, DispatchMessageW,
// PostQuitMessage) arrive with the window manager's message queues. Until they are declared,
// the templates below stand in for them: overload resolution prefers the real function
// (exact argument types, non-template) as soon as its declaration is visible, so this file
// needs no change when the queues land. Without them the loop finds the queue empty: Run
// does its idle processing and returns ExitInstance().
#include <type_traits>

#include "mfc/thread_state.h"
#include "mfc/win_app.h"
#include "mfc/wnd.h"

namespace mfc::detail::queue {
// What a queue function not yet provided by the window manager "returns": nothing retrieved.
struct NotYetAvailable {
    operator BOOL() const { return FALSE; }
};
}  // namespace mfc::detail::queue

template <class... A>
mfc::detail::queue::NotYetAvailable GetMessageW(A...) {
    return {};
}
template <class... A>
mfc::detail::queue::NotYetAvailable PeekMessageW(A...) {
    return {};
}
template <class... A>
mfc::detail::queue::NotYetAvailable TranslateMessage(A...) {
    return {};
}
template <class... A>
mfc::detail::queue::NotYetAvailable DispatchMessageW(A...) {
    return {};
}
template <class... A>
mfc::detail::queue::NotYetAvailable PostQuitMessage(A...) {
    return {};
}

namespace {

constexpr UINT kPmNoRemove = 0x0000;  // PM_NOREMOVE
constexpr UINT kWmSysTimer = 0x0118;  // the system's caret-blink timer message

// Every call passes exactly the documented parameter types, so that a declared function is
// an exact match and wins over the stand-ins.
BOOL QueueHasMessage(MSG* msg) { return PeekMessageW(msg, HWND{nullptr}, UINT{0}, UINT{0}, UINT{kPmNoRemove}); }
BOOL RetrieveMessage(MSG* msg) { return GetMessageW(msg, HWND{nullptr}, UINT{0}, UINT{0}); }
void TranslateAndDispatch(const MSG* msg) {
    TranslateMessage(msg);
    DispatchMessageW(msg);
}

}  // namespace

namespace mfc::detail {
void SendToPermanentDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (CWnd* w = CWnd::FromHandlePermanent(child)) AfxCallWndProc(w, child, message, wParam, lParam);
        if (::IsWindow(child)) SendToPermanentDescendants(child, message, wParam, lParam);
    }
}
void PostQuitToLoop(int exitCode) { PostQuitMessage(int{exitCode}); }
}  // namespace mfc::detail

int CWinThread::Run() {
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !QueueHasMessage(&m_msgCur))
            if (!OnIdle(idleCount++)) idle = FALSE;
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (QueueHasMessage(&m_msgCur));
    }
}

BOOL CWinThread::PumpMessage() {
    if (!RetrieveMessage(&m_msgCur)) return FALSE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) TranslateAndDispatch(&m_msgCur);
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    if (!pMsg || !pMsg->hwnd) return FALSE;
    CWnd* mainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(AfxGetSafeHwnd(mainWnd), pMsg)) return TRUE;
    // A window outside the main window's tree (a modeless top-level window) still lets the
    // main window see its messages.
    if (mainWnd) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        if (target->GetTopLevelParent() != mainWnd && mainWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    // F1 that no window took (a dialog takes it through the message filter) asks for help.
    if (mfc::detail::IsHelpKey(pMsg)) {
        if (CWinApp* app = AfxGetApp()) {
            app->OnHelp();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
    if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(pMsg);
    if (!pMsg || !pMsg->hwnd) return FALSE;
    return CWnd::WalkPreTranslateTree(HWND{nullptr}, pMsg);
}

BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        CWnd* mainWnd = m_pMainWnd;
        if (mainWnd && mainWnd->m_hWnd && mainWnd->IsWindowVisible()) {
            AfxCallWndProc(mainWnd, mainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            // Bars and other windows with command items update themselves from the same message.
            mfc::detail::SendToPermanentDescendants(mainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        }
    } else if (mfc::detail::CurrentThreadState().tempMapLock == 0) {
        AfxDeleteTempMap();
    }
    return lCount < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    if (!pMsg) return FALSE;
    auto& state = mfc::detail::CurrentThreadState();
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Only a real move restarts idle processing.
        if (pMsg->message == state.nMsgLast && pMsg->pt.x == state.ptCursorLast.x &&
            pMsg->pt.y == state.ptCursorLast.y)
            return FALSE;
        state.ptCursorLast = pMsg->pt;
        state.nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != kWmSysTimer;
}

BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        CWinThread::OnIdle(lCount);
    } else if (lCount == 1) {
        CWinThread::OnIdle(lCount);
    }
    return lCount < 1;
}
