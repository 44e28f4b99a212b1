// F1 help. The dialog manager offers a dialog's input to the thread's message filter before
// it handles it; the framework's filter hands it to CWinThread::ProcessMessageFilter, which
// takes F1 as the help request. Outside dialogs the thread's PreTranslateMessage does the
// same. CWinApp::OnHelp asks the active window, then its parents, with WM_COMMANDHELP; a
// request none of them answers goes to CWinApp::WinHelp.
#include <atomic>

#include "mfc/dialog.h"
#include "mfc/win_app.h"
#include "mfc/wnd.h"
#include "win32/detail/platform_state.h"
#include "win32/focus.h"
#include "win32/hooks.h"
#include "win32/virtual_keys.h"

namespace {

// The platform's reset removes every hook: a filter set before it must be set again.
std::atomic<unsigned> g_resetCount{0};
void ForgetFilters() { ++g_resetCount; }
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Framework, &ForgetFilters);

struct ThreadFilter {
    HHOOK hook = nullptr;
    unsigned resetCount = 0;
};
thread_local ThreadFilter t_filter;

LRESULT AfxMsgFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    CWinThread* thread = AfxGetThread();
    if (thread && code >= 0 && thread->ProcessMessageFilter(code, msg)) return 1;
    return CallNextHookEx(t_filter.hook, code, wParam, lParam);
}

}  // namespace

namespace mfc::detail {

void InstallMessageFilter() {
    const unsigned now = g_resetCount.load();
    if (t_filter.hook && t_filter.resetCount == now) return;
    t_filter.hook = SetWindowsHookExW(WH_MSGFILTER, &AfxMsgFilterHook, nullptr, GetCurrentThreadId());
    t_filter.resetCount = now;
}

bool IsHelpKey(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
           GetKeyState(VK_CONTROL) >= 0;
}

}  // namespace mfc::detail

BOOL CWinThread::ProcessMessageFilter(int code, LPMSG lpMsg) {
    if (code != MSGF_DIALOGBOX && code != MSGF_MESSAGEBOX) return FALSE;
    if (!mfc::detail::IsHelpKey(lpMsg)) return FALSE;
    CWinApp* app = AfxGetApp();
    if (!app) return FALSE;
    app->OnHelp();
    return TRUE;
}

void CWinApp::OnHelp() {
    HWND target = ::GetActiveWindow();
    if (!target) target = AfxGetSafeHwnd(GetMainWnd());
    DWORD_PTR context = 0;
    for (HWND h = target; h; h = ::GetParent(h)) {
        if (!context)
            if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(h)); dialog && dialog->m_nIDHelp)
                context = HID_BASE_RESOURCE + dialog->m_nIDHelp;
        if (::SendMessageW(h, WM_COMMANDHELP, 0, static_cast<LPARAM>(context))) return;
    }
    if (context)
        WinHelp(context, HELP_CONTEXT);
    else
        WinHelp(0, HELP_FINDER);
}
