#include "controls/indicators/animate_progress.h"

#include <algorithm>

#include "mfc/extension_module.h"
#include "mfc/window_dc.h"
#include "resources/resource.h"
#include "win32/kernel_time.h"
#include "win32/message_queue.h"
#include "win32/process_thread.h"
#include "win32/threads.h"
#include "win32/timers.h"

namespace {

// What the subsystem line adds to the dialog's height, and how far it moves the animation.
constexpr int kSubsysExtraHeight = 16;
constexpr int kSubsysAnimationShift = 8;

CRect ChildRect(const CWnd& dialog, const CWnd& child) {
    CRect r;
    child.GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

void Resize(CWnd& w, int dx, int dy) {
    CRect r;
    w.GetWindowRect(&r);
    w.SetWindowPos(nullptr, 0, 0, r.Width() + dx, r.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Shift(const CWnd& dialog, CWnd& child, int dx, int dy) {
    const CRect r = ChildRect(dialog, child);
    child.SetWindowPos(nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BEGIN_MESSAGE_MAP(QV_CAnimateProgress, CDialog)
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

QV_CAnimateProgress::QV_CAnimateProgress(CWnd* parent, UINT delay, BOOL showCancel)
    : CDialog(IDD_ANIMATE_PROGRESS, parent), m_pParent(parent), m_bShowCancel(showCancel), m_nDelay(delay) {}

QV_CAnimateProgress::QV_CAnimateProgress(const CString& text, AviEnum animation, CWnd* parent, UINT delay,
                                         BOOL showCancel)
    : CDialog(IDD_ANIMATE_PROGRESS, parent),
      m_pParent(parent),
      m_strProgressText(text),
      m_nAnimation(animation),
      m_bShowCancel(showCancel),
      m_nDelay(delay) {}

QV_CAnimateProgress::~QV_CAnimateProgress() {
    CWnd* parent = Parent();
    if (m_link) {
        // The parent object is the thread's: re-enable through the handle. A thread still
        // running keeps that object and deletes it as it ends; it must not find this dialog.
        if (parent && m_hParentWnd && ::IsWindow(m_hParentWnd)) ::EnableWindow(m_hParentWnd, TRUE);
        DetachFromThread();
    } else if (parent) {
        parent->EnableWindow(TRUE);
    }
    if (m_hStartEvent) ::CloseHandle(m_hStartEvent);
    if (m_hThreadHandle) ::CloseHandle(m_hThreadHandle);
}

CRuntimeClass* QV_CAnimateProgress::GetAnimateThreadClass() const { return RUNTIME_CLASS(QV_CAnimateDialogThread); }

CWnd* QV_CAnimateProgress::Parent() const {
    if (!m_link) return m_pParent;
    std::lock_guard guard(m_link->lock);
    return m_pParent;
}

void QV_CAnimateProgress::SetParent(CWnd* parent) {
    if (!m_link) {
        m_pParent = parent;
        return;
    }
    std::lock_guard guard(m_link->lock);
    m_pParent = parent;
}

QV_CAnimateDialogThread* QV_CAnimateProgress::Thread() const {
    if (!m_link) return m_pThread;
    std::lock_guard guard(m_link->lock);
    return m_pThread;
}

void QV_CAnimateProgress::ClearAnimateDialogThread() {
    if (!m_link) {
        m_pThread = nullptr;
        return;
    }
    std::lock_guard guard(m_link->lock);
    m_pThread = nullptr;
}

void QV_CAnimateProgress::DetachFromThread() {
    std::lock_guard guard(m_link->lock);
    if (m_link->dialog != this) return;
    m_link->dialog = nullptr;
    m_link->abandoned = true;
    if (m_link->thread) m_link->thread->m_pDialog = nullptr;
    // The window stays with the thread, which destroys it as it ends; its messages no longer
    // reach these objects.
    m_animation.Detach();
    Detach();
    m_pThread = nullptr;
    m_pParent = nullptr;
    // Once its queue exists (InitInstance makes it before it looks at the link), this ends the
    // thread's loop; before that, the thread finds itself abandoned.
    if (m_link->thread) ::PostThreadMessageW(m_nThreadId, WM_QUIT, 0, 0);
}

BOOL QV_CAnimateProgress::Create(CWnd* parent) {
    SetParent(parent);
    if (!Thread()) {
        CWnd* disable = parent ? parent : CWnd::GetSafeOwner(nullptr);
        if (disable) disable->EnableWindow(FALSE);
    }
    // No parent window given: the framework takes the thread's main window as the owner.
    return Create(IDD_ANIMATE_PROGRESS, nullptr);
}

BOOL QV_CAnimateProgress::CreateOnThread(CWnd* parent) {
    if (m_link || m_hWnd) return FALSE;  // created once
    m_hStartEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!m_hStartEvent) return FALSE;

    // Suspended until the thread has its link and its handle is duplicated: the thread object
    // deletes itself, closing its own handle, when the thread ends.
    CWinThread* started = AfxBeginThread(GetAnimateThreadClass(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    auto* thread = dynamic_cast<QV_CAnimateDialogThread*>(started);
    if (!thread) return FALSE;  // (a foreign class never runs: it stays suspended)
    auto link = std::make_shared<QV_AnimateThreadLink>();
    link->dialog = this;
    link->thread = thread;
    thread->m_link = link;
    thread->m_bAutoDelete = TRUE;
    if (!::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &m_hThreadHandle, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        m_hThreadHandle = nullptr;
    m_nThreadId = thread->m_nThreadID;
    m_link = link;
    m_pThread = thread;
    thread->ResumeThread();

    CWnd* owner = parent ? parent : CWnd::GetSafeOwner(nullptr);
    m_hParentWnd = owner ? owner->GetSafeHwnd() : nullptr;

    // One time limit for both: the thread's queue may not exist yet, so the message is posted
    // again until it does.
    const ULONGLONG deadline = ::GetTickCount64() + c_nThreadWaitMs;
    while (!::PostThreadMessageW(m_nThreadId, WM_QV_ANIMATE_CREATE, reinterpret_cast<WPARAM>(m_hParentWnd),
                                 reinterpret_cast<LPARAM>(this))) {
        if (::GetTickCount64() >= deadline) {
            DetachFromThread();
            return FALSE;
        }
        ::Sleep(0);
    }
    const ULONGLONG now = ::GetTickCount64();
    const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    const bool started_in_time = ::WaitForSingleObject(m_hStartEvent, left) == WAIT_OBJECT_0;
    bool created = false;
    {
        std::lock_guard guard(link->lock);
        created = started_in_time && link->created;
    }
    if (!created) {
        // Too late or failed: the thread gives the dialog up, destroying what it made of it.
        DetachFromThread();
        return FALSE;
    }
    return TRUE;
}

BOOL QV_CAnimateProgress::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HWND animation = ::GetDlgItem(m_hWnd, IDC_ANIMATE_PROGRESS_AVI)) {
        m_animation.Attach(animation);
        const LPCWSTR name = MAKEINTRESOURCEW(m_nAnimation);
        m_animation.SendMessage(ACM_OPENW, reinterpret_cast<WPARAM>(AfxFindResourceHandle(name, u"AVI")),
                                reinterpret_cast<LPARAM>(name));
    }
    if (m_strProgressText.IsEmpty()) {
        CWnd* parent = Parent();
        CenterWindow(parent ? parent : CWnd::GetDesktopWindow());
    } else {
        Layout();
    }
    if (!(Thread() && Parent())) {
        CWnd* parent = Parent();
        if (!parent) {
            parent = CWnd::GetSafeOwner(nullptr);
            SetParent(parent);
        }
        if (parent) parent->EnableWindow(FALSE);
    }
    if (m_nDelay)
        ::SetTimer(m_hWnd, QV_ANIMATE_SHOW_TIMER, m_nDelay, nullptr);
    else
        ShowWindow(SW_SHOWNOACTIVATE);
    if (!m_bShowCancel) {
        if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void QV_CAnimateProgress::OnOK() {}

void QV_CAnimateProgress::OnCancel() { m_bCancelPressed = TRUE; }

void QV_CAnimateProgress::OnDestroy() {
    m_animation.Detach();
    SetParent(nullptr);
    CDialog::OnDestroy();
}

void QV_CAnimateProgress::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != QV_ANIMATE_SHOW_TIMER) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (!IsWindowVisible()) {
        ShowWindow(SW_SHOWNOACTIVATE);
        if (CWinApp* app = AfxGetApp()) app->RestoreWaitCursor();
        ::KillTimer(m_hWnd, QV_ANIMATE_SHOW_TIMER);
        m_nDelay = 0;
    }
}

void QV_CAnimateProgress::UpdateProgressText(const CString& text) {
    m_strProgressText = text;
    Layout();
}

void QV_CAnimateProgress::UpdateSubsysProgressText(const CString& text) {
    m_strSubsysText = text;
    Layout();
}

void QV_CAnimateProgress::Layout() {
    if (!::IsWindow(m_hWnd)) return;
    CWnd* text = GetDlgItem(IDC_ANIMATE_PROGRESS_TEXT);
    CWnd* subsys = GetDlgItem(IDC_ANIMATE_PROGRESS_SUBSYS);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* animation = GetDlgItem(IDC_ANIMATE_PROGRESS_AVI);
    if (!text || !subsys || !cancel) return;

    int width = 0;
    {
        CClientDC dc(this);
        CFont* font = GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        width = std::max(dc.GetTextExtent(m_strProgressText).cx, dc.GetTextExtent(m_strSubsysText).cx);
        if (old) dc.SelectObject(old);
    }
    bool hidden = false;
    const int room = ChildRect(*this, *text).Width();
    if (width > room) {
        const int d = width - room;
        if (IsWindowVisible()) {
            ShowWindow(SW_HIDE);
            hidden = true;
        }
        Resize(*text, d, 0);
        Resize(*subsys, d, 0);
        Resize(*this, d, 0);
        Shift(*this, *cancel, d, 0);
    }
    // The line's own style, not its visibility: a dialog still hidden by its delay would grow
    // at every update.
    if (!m_strSubsysText.IsEmpty() && !(subsys->GetStyle() & WS_VISIBLE)) {
        Resize(*this, 0, kSubsysExtraHeight);
        if (animation) Shift(*this, *animation, 0, kSubsysAnimationShift);
        Shift(*this, *cancel, 0, kSubsysExtraHeight);
        subsys->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (!m_bShowCancel && !m_bNarrowed) {
        CRect button;
        cancel->GetWindowRect(&button);
        Resize(*this, -button.Width(), 0);
        m_bNarrowed = TRUE;
    }
    text->SetWindowText(m_strProgressText);
    subsys->SetWindowText(m_strSubsysText);
    CWnd* parent = Parent();
    CenterWindow(parent ? parent : CWnd::GetDesktopWindow());
    if (hidden) ShowWindow(SW_SHOW);
}

BOOL QV_CAnimateProgress::DestroyWindow() {
    if (m_animation.m_hWnd) m_animation.SendMessage(ACM_OPENW, 0, 0);

    if (!m_link) {
        // On the host's thread. (A threaded dialog's timer goes with its window.)
        if (m_nDelay && m_hWnd) ::KillTimer(m_hWnd, QV_ANIMATE_SHOW_TIMER);
        CWnd* parent = Parent();
        if (!parent) parent = CWnd::GetSafeOwner(nullptr);
        if (parent) parent->EnableWindow(TRUE);
        const BOOL result = CWnd::DestroyWindow();
        parent = Parent();
        if (!parent) parent = CWnd::GetSafeOwner(nullptr);
        if (parent) parent->EnableWindow(TRUE);
        return result;
    }

    // Threaded: the parent's handle as given to the thread; its window object is the thread's.
    HWND parent = m_hParentWnd;
    if (!parent) {
        CWnd* owner = CWnd::GetSafeOwner(nullptr);
        parent = owner ? owner->GetSafeHwnd() : nullptr;
    }
    if (parent) ::EnableWindow(parent, TRUE);
    ::PostThreadMessageW(m_nThreadId, WM_DESTROY, 0, 0);
    if (Thread()) ::PostThreadMessageW(m_nThreadId, WM_QUIT, 0, 0);
    // The duplicated handle stays valid after the thread object closed its own. A thread that
    // does not end in time is never killed: it is given up and ends by itself.
    const bool ended = m_hThreadHandle ? ::WaitForSingleObject(m_hThreadHandle, c_nThreadWaitMs) == WAIT_OBJECT_0
                                       : Thread() == nullptr;
    if (!ended) DetachFromThread();
    BOOL result = FALSE;
    {
        std::lock_guard guard(m_link->lock);
        result = m_link->destroyedByThread ? TRUE : FALSE;
    }
    if (parent) ::PostMessageW(parent, WM_ENABLE, TRUE, 0);
    return result;
}

void QV_CAnimateProgress::UpdateProgress() {
    CWinThread* thread = AfxGetThread();
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) return;  // left queued for the caller's loop
        if (!thread) {
            if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            continue;
        }
        if (!thread->PumpMessage()) {
            ::PostQuitMessage(static_cast<int>(thread->m_msgCur.wParam));
            return;
        }
    }
}

void QV_CAnimateProgress::MaintainFocus() {
    CWinThread* thread = AfxGetThread();
    MSG msg{};
    // A filtered peek finds WM_QUIT as well.
    while (::PeekMessageW(&msg, nullptr, WM_KILLFOCUS, WM_KILLFOCUS, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT || !thread) return;
        if (!thread->PumpMessage()) {
            ::PostQuitMessage(static_cast<int>(thread->m_msgCur.wParam));
            return;
        }
    }
}
