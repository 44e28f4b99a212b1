// The framework's window procedure, the creation hook and subclassing.
#include <map>

#include "mfc/exceptions.h"
#include "mfc/thread_state.h"
#include "mfc/win_app.h"
#include "mfc/wnd.h"

namespace {

// Restores the thread's current message when a handler returns or throws.
class CurrentMessageScope {
public:
    CurrentMessageScope(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
        : state_(mfc::detail::CurrentThreadState()), saved_(state_.lastSentMsg) {
        state_.lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, POINT{0, 0}};
    }
    ~CurrentMessageScope() { state_.lastSentMsg = saved_; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    mfc::detail::ThreadState& state_;
    MSG saved_;
};

// What the creation hook does when the window being created sends its first message.
void AttachBeingCreated(CWnd* pWnd, HWND hWnd) {
    if (!pWnd->Attach(hWnd)) return;
    WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (current != &AfxWndProc) {
        // A procedure that forwards to ours: keep it as the one below.
        *pWnd->GetSuperWndProcAddr() = current;
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    }
}

// Windows whose framework object left while a procedure installed after it still calls
// ours: the procedure the object had saved, so that messages keep reaching it.
std::map<HWND, WNDPROC>& CutOutProcedures() {
    static std::map<HWND, WNDPROC> procedures;
    return procedures;
}

}  // namespace

// ---- the window procedure -----------------------------------------------------------------

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT result;
    {
        CurrentMessageScope scope(hWnd, nMsg, wParam, lParam);
        try {
            result = pWnd->WindowProc(nMsg, wParam, lParam);
        } catch (CException* e) {
            // A framework exception never unwinds into the window manager: the thread decides
            // the message's result, and the exception dies here whatever the handler did.
            MSG msg{hWnd, nMsg, wParam, lParam, 0, POINT{0, 0}};
            CWinThread* thread = AfxGetThread();
            result = thread ? thread->ProcessWndProcException(e, &msg) : CWinThread::DefaultWndProcExceptionResult(&msg);
            e->Delete();
        }
    }
    // A WM_NCDESTROY handler that did not call CWnd::OnNcDestroy leaves the object attached
    // to a window that is going: finish what OnNcDestroy would have done.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    return result;
}

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd) {
        auto& state = mfc::detail::CurrentThreadState();
        if (state.pWndInit && !state.pWndInit->m_hWnd) {
            CWnd* init = state.pWndInit;
            state.pWndInit = nullptr;
            AttachBeingCreated(init, hWnd);
            init->PreSubclassWindow();
            pWnd = CWnd::FromHandlePermanent(hWnd);
        }
    }
    if (!pWnd) {
        auto& cut = CutOutProcedures();
        if (auto it = cut.find(hWnd); it != cut.end()) {
            WNDPROC below = it->second;
            if (nMsg == WM_NCDESTROY) cut.erase(it);
            return CallWindowProcW(below, hWnd, nMsg, wParam, lParam);
        }
    }
    if (!pWnd || pWnd->m_hWnd != hWnd) return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AfxGetAfxWndProc() { return &AfxWndProc; }

// Attaches the object being created to the next window the thread creates, whatever its
// class, before that window's first message (so a control's creation messages, such as an
// owner-drawn list's WM_MEASUREITEM, already reach its object).
LRESULT AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    auto& state = mfc::detail::CurrentThreadState();
    if (code == HCBT_CREATEWND && state.pWndInit && !state.pWndInit->m_hWnd) {
        CWnd* init = state.pWndInit;
        state.pWndInit = nullptr;
        AttachBeingCreated(init, reinterpret_cast<HWND>(wParam));
        init->PreSubclassWindow();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) {
    // The thread's first framework window brings the message filter its dialogs' F1 needs.
    mfc::detail::InstallMessageFilter();
    auto& state = mfc::detail::CurrentThreadState();
    state.pWndInit = pWnd;
    state.creationHooks.push_back(SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, GetCurrentThreadId()));
}

BOOL AfxUnhookWindowCreate() {
    auto& state = mfc::detail::CurrentThreadState();
    if (!state.creationHooks.empty()) {
        if (HHOOK hook = state.creationHooks.back()) UnhookWindowsHookEx(hook);
        state.creationHooks.pop_back();
    }
    if (state.pWndInit) {
        state.pWndInit = nullptr;
        return FALSE;
    }
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

LRESULT CWnd::Default() {
    const MSG& msg = mfc::detail::CurrentThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &mfc::detail::CurrentThreadState().lastSentMsg; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    if (!pMsg) return FALSE;
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

// ---- subclassing ------------------------------------------------------------------------------

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (old != &AfxWndProc) {
        SetLastError(ERROR_SUCCESS);
        if (!SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)) &&
            GetLastError() != ERROR_SUCCESS) {
            Detach();
            return FALSE;
        }
        m_pfnSuper = old;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent || !pParent->m_hWnd) return FALSE;
    HWND control = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper) {
        // Covered by a later subclass, ours cannot leave the chain: it passes messages on.
        if (GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc))
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else
            CutOutProcedures()[m_hWnd] = m_pfnSuper;
    }
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- destruction ------------------------------------------------------------------------------

void CWnd::PostNcDestroy() {}

void AfxReleaseControlSite(HWND hwnd);

void CWnd::OnNcDestroy() {
    if (CWinThread* thread = AfxGetThread()) {
        if (thread->m_pMainWnd == this) {
            // The thread's main window going ends its message loop.
            if (thread == AfxGetApp()) mfc::detail::PostQuitToLoop(0);
            thread->m_pMainWnd = nullptr;
        }
        if (thread->m_pActiveWnd == this) thread->m_pActiveWnd = nullptr;
    }
    // Give the window back its own procedure unless someone subclassed it after us.
    LONG_PTR procBefore = GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    Default();
    // A contained control lets go of its site once its window is gone.
    AfxReleaseControlSite(m_hWnd);
    if (m_pfnSuper && GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == procBefore)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (!hWnd) return FALSE;
    bool permanent = FromHandlePermanent(hWnd) == this;
    BOOL result = ::DestroyWindow(hWnd);
    if (!permanent) {
        // A temporary object, or one never mapped: it no longer has a window.
        if (!::IsWindow(hWnd)) m_hWnd = nullptr;
    } else if (FromHandlePermanent(hWnd) == this && !::IsWindow(hWnd)) {
        // Attached without subclassing, so OnNcDestroy never ran ('this' is still alive:
        // only OnNcDestroy detaches and deletes).
        Detach();
    }
    return result;
}
