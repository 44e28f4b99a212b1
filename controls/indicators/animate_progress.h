// A small modeless progress window for long operations of the host: an animation, a line of
// progress text, an optional line for a subsystem's text and a Cancel button that only records
// that it was pressed. It may show itself only after a delay, so that short operations show
// nothing. The host creates it on its own thread and keeps it alive by pumping messages
// (UpdateProgress, MaintainFocus), or on a thread of its own (CreateOnThread), so that the
// animation runs while the host's thread is busy.
#pragma once

#include <atomic>
#include <memory>

#include "controls/indicators/animate_dialog_thread.h"
#include "mfc/afxwin.h"
#include "mfc/animate_ctrl.h"
#include "mfc/dialog.h"

class QV_CAnimateProgress : public CDialog {
    friend class QV_CAnimateDialogThread;

public:
    // Resource ids of the library's animations.
    enum AviEnum : UINT {
        AVI_PROCESSING_DOCUMENT = 2338,  // 48 x 50, 23 frames at 7 a second
        AVI_SMALL = 138,                 // 44 x 40, 9 frames at 8 a second
    };
    static constexpr UINT QV_ANIMATE_SHOW_TIMER = 1011;
    // How long the host's thread waits for the animation thread, to start and to stop.
    static constexpr DWORD c_nThreadWaitMs = 3000;

    QV_CAnimateProgress(CWnd* parent = nullptr, UINT delay = 0, BOOL showCancel = TRUE);
    QV_CAnimateProgress(const CString& text, AviEnum animation, CWnd* parent = nullptr, UINT delay = 0,
                        BOOL showCancel = TRUE);
    ~QV_CAnimateProgress() override;
    QV_CAnimateProgress(const QV_CAnimateProgress&) = delete;
    QV_CAnimateProgress& operator=(const QV_CAnimateProgress&) = delete;

    using CDialog::Create;
    BOOL Create(CWnd* parent);
    BOOL CreateOnThread(CWnd* parent);
    BOOL DestroyWindow() override;

    void UpdateProgressText(const CString& text);
    void UpdateSubsysProgressText(const CString& text);
    BOOL HasCancelBeenPressed() { return m_bCancelPressed.load(); }
    void ClearAnimateDialogThread();

    // Pump the calling thread's messages; both stop at WM_QUIT and leave it for the caller's
    // own loop.
    void UpdateProgress();
    void MaintainFocus();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The thread class CreateOnThread starts.
    virtual CRuntimeClass* GetAnimateThreadClass() const;

    void Layout();
    CWnd* Parent() const;
    void SetParent(CWnd* parent);
    QV_CAnimateDialogThread* Thread() const;
    // Gives the thread up: it touches the dialog no more and ends by itself.
    void DetachFromThread();

    CAnimateCtrl m_animation;
    QV_CAnimateDialogThread* m_pThread = nullptr;  // guarded by the link's lock when there is one
    CWnd* m_pParent = nullptr;                     // likewise
    CString m_strProgressText;
    CString m_strSubsysText;
    AviEnum m_nAnimation = AVI_PROCESSING_DOCUMENT;
    HANDLE m_hStartEvent = nullptr;
    std::atomic<BOOL> m_bCancelPressed{FALSE};
    BOOL m_bShowCancel = TRUE;
    UINT m_nDelay = 0;

    // The threaded form's bookkeeping.
    std::shared_ptr<QV_AnimateThreadLink> m_link;
    HANDLE m_hThreadHandle = nullptr;  // duplicated before the thread runs: valid after it ends
    DWORD m_nThreadId = 0;
    HWND m_hParentWnd = nullptr;  // the parent handle given to the thread
    BOOL m_bNarrowed = FALSE;     // the dialog gave up the hidden Cancel button's width
};
