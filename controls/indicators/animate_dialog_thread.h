// The user-interface thread of a progress animation: it creates the dialog when asked by a
// thread message, runs the dialog's messages, and destroys the dialog when the host's thread
// stops it. The host's thread and this one reach each other only through a shared link under
// its lock, so either side may go first without the other touching what it freed.
#pragma once

#include <memory>
#include <mutex>

#include "mfc/afxwin.h"
#include "mfc/win_app.h"

class QV_CAnimateProgress;
class QV_CAnimateDialogThread;

// The thread message that asks the thread to create the dialog: wParam the parent window's
// handle, lParam the dialog.
inline constexpr UINT WM_QV_ANIMATE_CREATE = 0x69A;

// What a progress dialog and its thread share. The dialog and the thread each hold it; the
// pointers are cleared under the lock by whichever side goes away (or gives the other up).
struct QV_AnimateThreadLink {
    std::recursive_mutex lock;
    QV_CAnimateProgress* dialog = nullptr;      // the dialog the thread may touch; null once detached
    QV_CAnimateDialogThread* thread = nullptr;  // null once the thread object is gone
    HWND window = nullptr;                      // the dialog's window, made on the thread
    bool createTaken = false;                   // the create message is taken once
    bool created = false;                       // what the dialog's creation answered
    bool destroyedByThread = false;             // the thread destroyed the dialog's window
    bool abandoned = false;                     // the host gave the thread up before it made the dialog
};

class QV_CAnimateDialogThread : public CWinThread {
    DECLARE_DYNCREATE(QV_CAnimateDialogThread)
    friend class QV_CAnimateProgress;

public:
    QV_CAnimateDialogThread();
    ~QV_CAnimateDialogThread() override;

    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;

    // Set by the host's thread before the thread runs.
    std::shared_ptr<QV_AnimateThreadLink> m_link;

protected:
    void TakeCreate(const MSG& msg);
    void DestroyDialog();
    void ReleaseParent();

    QV_CAnimateProgress* m_pDialog = nullptr;  // guarded by the link's lock
    BOOL m_bParentAttached = FALSE;
    CWnd* m_pMadeParent = nullptr;  // the window object made for the parent, when m_bParentAttached
};
