#include "controls/indicators/animate_dialog_thread.h"

#include "controls/indicators/animate_progress.h"
#include "host/utilities.h"
#include "win32/message_queue.h"
#include "win32/threads.h"

IMPLEMENT_DYNCREATE(QV_CAnimateDialogThread, CWinThread)

QV_CAnimateDialogThread::QV_CAnimateDialogThread() = default;

QV_CAnimateDialogThread::~QV_CAnimateDialogThread() {
    if (!m_link) return;
    std::lock_guard guard(m_link->lock);
    if (m_pDialog) m_pDialog->m_pThread = nullptr;
    m_link->thread = nullptr;
}

BOOL QV_CAnimateDialogThread::InitInstance() {
    ::JmSetThreadName(0xFFFFFFFF, "AnimatDlg");
    // The queue first, then the link: a host that gave up before the queue existed cannot
    // reach this thread with WM_QUIT.
    MSG msg{};
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    bool abandoned = !m_link;
    if (m_link) {
        std::lock_guard guard(m_link->lock);
        abandoned = m_link->abandoned;
    }
    if (!abandoned) Run();
    return FALSE;
}

int QV_CAnimateDialogThread::ExitInstance() { return CWinThread::ExitInstance(); }

void QV_CAnimateDialogThread::TakeCreate(const MSG& msg) {
    std::lock_guard guard(m_link->lock);
    // Once, and only for the dialog this thread was started for.
    if (m_link->createTaken || m_link->abandoned || !m_link->dialog ||
        msg.lParam != reinterpret_cast<LPARAM>(m_link->dialog))
        return;
    m_link->createTaken = true;
    m_pDialog = m_link->dialog;

    auto parentHandle = reinterpret_cast<HWND>(msg.wParam);
    CWnd* own = CWnd::FromHandlePermanent(parentHandle);
    if (own && ::GetWindowThreadProcessId(parentHandle, nullptr) == ::GetCurrentThreadId()) {
        m_pDialog->m_pParent = own;
    } else if (!m_pDialog->m_pParent && parentHandle && ::IsWindow(parentHandle)) {
        // The host's object for the window belongs to the host's thread: this thread uses an
        // object of its own for the same window.
        m_pMadeParent = new CWnd;
        if (!m_pMadeParent->Attach(parentHandle)) m_pMadeParent->m_hWnd = parentHandle;
        m_bParentAttached = TRUE;
        m_pDialog->m_pParent = m_pMadeParent;
    }
    m_pMainWnd = nullptr;
    m_link->created = m_pDialog->Create(m_pDialog->m_pParent) != FALSE;
    m_link->window = m_pDialog->m_hWnd;
    if (m_pDialog->m_hStartEvent) ::SetEvent(m_pDialog->m_hStartEvent);
}

void QV_CAnimateDialogThread::DestroyDialog() {
    std::lock_guard guard(m_link->lock);
    if (m_pDialog) {
        if (m_pDialog->m_hWnd && m_pDialog->CWnd::DestroyWindow()) m_link->destroyedByThread = true;
    }
}

void QV_CAnimateDialogThread::ReleaseParent() {
    std::lock_guard guard(m_link->lock);
    if (m_pDialog && m_pDialog->m_pParent == m_pMadeParent) m_pDialog->m_pParent = nullptr;
    if (m_bParentAttached && m_pMadeParent) {
        if (CWnd::FromHandlePermanent(m_pMadeParent->m_hWnd) == m_pMadeParent) m_pMadeParent->Detach();
        m_pMadeParent->m_hWnd = nullptr;
        delete m_pMadeParent;
    }
    m_pMadeParent = nullptr;
    m_bParentAttached = FALSE;
    // A dialog given up by the host leaves its window here: it goes with the thread.
    if (!m_pDialog && m_link->window && ::IsWindow(m_link->window)) ::DestroyWindow(m_link->window);
}

int QV_CAnimateDialogThread::Run() {
    if (!m_link) return 1;
    MSG msg{};
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_QV_ANIMATE_CREATE && !msg.hwnd) {
            TakeCreate(msg);
            continue;
        }
        // The dialog's keys (Escape, Tab) go through the dialog manager.
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (msg.message == WM_DESTROY && !msg.hwnd) {
            DestroyDialog();
            break;
        }
    }
    ReleaseParent();
    return 1;
}
