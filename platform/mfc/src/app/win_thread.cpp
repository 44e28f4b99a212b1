// Starting framework threads: each has its own framework state (its CWinThread is the one
// AfxGetThread answers there) and its own message queue, made on first use.
#include "mfc/object.h"
#include "mfc/thread_state.h"
#include "mfc/win_app.h"
#include "mfc/wnd.h"

namespace {

DWORD ThreadStart(LPVOID parameter) {
    auto* thread = static_cast<CWinThread*>(parameter);
    AfxSetThread(thread);
    int code = 0;
    if (thread->m_pfnThreadProc) {
        code = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
    } else if (!thread->InitInstance()) {
        code = thread->ExitInstance();
    } else {
        code = thread->Run();
    }
    // Temporary window objects made on this thread go with it.
    CWnd::DeleteTempMap();
    AfxSetThread(nullptr);
    if (thread->m_bAutoDelete) thread->Delete();
    return static_cast<DWORD>(code);
}

// Starts the thread suspended, sets its priority and lets it run unless asked to wait;
// the object goes when it cannot start.
CWinThread* Begin(CWinThread* thread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                  LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED)) thread->ResumeThread();
    return thread;
}

}  // namespace

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread() {
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    // Suspended until the object knows its handle and id.
    DWORD id = 0;
    m_hThread = ::CreateThread(lpSecurityAttrs, nStackSize, &ThreadStart, this, CREATE_SUSPENDED, &id);
    if (!m_hThread) return FALSE;
    m_nThreadID = id;
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
    return TRUE;
}

void CWinThread::Delete() {
    if (m_bAutoDelete) delete this;
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pThreadClass) return nullptr;
    CObject* made = pThreadClass->CreateObject();
    auto* thread = dynamic_cast<CWinThread*>(made);
    if (!thread) {
        delete made;
        return nullptr;
    }
    return Begin(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pfnThreadProc) return nullptr;
    auto* thread = new CWinThread(pfnThreadProc, pParam);
    return Begin(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}
