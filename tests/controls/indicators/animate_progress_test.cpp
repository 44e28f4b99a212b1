// The progress window: on the host's thread (delay, widening, the subsystem line, Cancel and
// Escape, the pumps that leave WM_QUIT queued) and on a thread of its own (start, text updates
// from the host, stop, and the time-outs on the manual clock advanced from a second thread,
// with a thread that is late or never ends in time, which is given up and never killed).
#include "controls/indicators/animate_progress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "foundation/library.h"
#include "host/detail/thread_names.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "support/platform_test.h"
#include "win32/detail/animate_class.h"
#include "win32/kernel_time.h"
#include "win32/message_queue.h"
#include "win32/process_thread.h"
#include "win32/threads.h"
#include "win32/virtual_keys.h"

namespace {

// Blocks a test thread class until the test releases it.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<bool> reached{false};
    void Pass() {
        reached = true;
        while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};
Gate g_gate;
std::atomic<bool> g_passedGate{false};

// Starts its queue only after the gate: the host cannot post to it meanwhile.
class LateQueueThread : public QV_CAnimateDialogThread {
    DECLARE_DYNCREATE(LateQueueThread)
public:
    BOOL InitInstance() override {
        g_gate.Pass();
        g_passedGate = true;
        return QV_CAnimateDialogThread::InitInstance();
    }
};
IMPLEMENT_DYNCREATE(LateQueueThread, QV_CAnimateDialogThread)

// Has its queue (the post succeeds) but takes the create message only after the gate.
class LateCreateThread : public QV_CAnimateDialogThread {
    DECLARE_DYNCREATE(LateCreateThread)
public:
    int Run() override {
        g_gate.Pass();
        g_passedGate = true;
        return QV_CAnimateDialogThread::Run();
    }
};
IMPLEMENT_DYNCREATE(LateCreateThread, QV_CAnimateDialogThread)

// Stalls on the stop message, as a thread busy elsewhere would.
class StallingStopThread : public QV_CAnimateDialogThread {
    DECLARE_DYNCREATE(StallingStopThread)
public:
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_DESTROY && !pMsg->hwnd) {
            g_gate.Pass();
            g_passedGate = true;
        }
        return QV_CAnimateDialogThread::PreTranslateMessage(pMsg);
    }
};
IMPLEMENT_DYNCREATE(StallingStopThread, QV_CAnimateDialogThread)

class Progress : public QV_CAnimateProgress {
public:
    using QV_CAnimateProgress::m_hThreadHandle;
    using QV_CAnimateProgress::m_nThreadId;
    using QV_CAnimateProgress::QV_CAnimateProgress;
    CRuntimeClass* threadClass = nullptr;
    bool failCreate = false;

    using QV_CAnimateProgress::Create;
    BOOL Create(UINT id, CWnd* parent) override { return failCreate ? FALSE : CDialog::Create(id, parent); }

protected:
    CRuntimeClass* GetAnimateThreadClass() const override {
        return threadClass ? threadClass : QV_CAnimateProgress::GetAnimateThreadClass();
    }
};

CRect WindowRect(HWND h) {
    CRect r;
    ::GetWindowRect(h, &r);
    return r;
}
CRect ItemRect(HWND dialog, int id) { return WindowRect(::GetDlgItem(dialog, id)); }
CString ItemText(HWND dialog, int id) {
    WCHAR text[256]{};
    ::GetWindowTextW(::GetDlgItem(dialog, id), text, 256);
    return CString(text);
}

// Waits in real time for something another thread does; false after five seconds.
template <class Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 5000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

bool Ended(HANDLE thread) {
    return Eventually([&] { return ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; });
}

class AnimateProgressTest : public PlatformTest {
protected:
    CWinApp app{u"Progress"};
    CWnd host;
    std::thread clockThread;

    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        qvtest::InstallManualClock(10000);
        g_gate.open = false;
        g_gate.reached = false;
        g_passedGate = false;
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr));
    }
    void TearDown() override {
        g_gate.open = true;
        StopClock();
        host.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Moves the manual clock from a second thread, in steps of 50 ms, until StopClock: the
    // first thread is then waiting on it, however long it took to get there.
    std::atomic<bool> clockRuns{false};
    void AdvanceClockFromAnotherThread() {
        clockRuns = true;
        clockThread = std::thread([this] {
            while (clockRuns) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                qvtest::AdvanceClock(50);
            }
        });
    }
    void StopClock() {
        clockRuns = false;
        if (clockThread.joinable()) clockThread.join();
    }
};

// ---- on the host's thread ----

TEST_F(AnimateProgressTest, ShowsAtOnceWithTheAnimationAndDisablesTheParent) {
    Progress dlg(&host);
    ASSERT_TRUE(dlg.Create(&host));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_FALSE(host.IsWindowEnabled());
    EXPECT_EQ(ItemText(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_TEXT), CString(u"Processing Document..."));
    EXPECT_TRUE(::GetWindowLongW(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(::GetWindowLongW(::GetDlgItem(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_SUBSYS), GWL_STYLE) & WS_VISIBLE);
    auto opened = win32::detail::AnimateOpenedOf(::GetDlgItem(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_AVI));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->resourceId, IDR_AVI_PROGRESS_DOCUMENT);
    EXPECT_EQ(opened->frameCount, 23);
    EXPECT_EQ(opened->width, 48);
    EXPECT_EQ(opened->height, 50);
    EXPECT_TRUE(opened->playing);
    EXPECT_TRUE(opened->transparent);
    // The clip's background is the dialog's: its page outline is drawn over the button face.
    qvtest::PumpUntilIdle();
    const qvtest::Image shot = qvtest::CaptureWindow(dlg.m_hWnd, true);
    EXPECT_EQ(shot.At(0, 0), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shot.At(5, 20), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(10, 30), RGB(255, 255, 255));
    // Centred on the parent.
    EXPECT_NEAR(WindowRect(dlg.m_hWnd).CenterPoint().x, WindowRect(host.m_hWnd).CenterPoint().x, 1);
    EXPECT_NEAR(WindowRect(dlg.m_hWnd).CenterPoint().y, WindowRect(host.m_hWnd).CenterPoint().y, 1);
    HWND window = dlg.m_hWnd;
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(host.IsWindowEnabled());
}

TEST_F(AnimateProgressTest, SmallAnimationOnRequest) {
    Progress dlg(CString(u"Reading"), QV_CAnimateProgress::AVI_SMALL, &host);
    ASSERT_TRUE(dlg.Create(&host));
    auto opened = win32::detail::AnimateOpenedOf(::GetDlgItem(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_AVI));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->resourceId, IDR_AVI_PROGRESS_SMALL);
    EXPECT_EQ(opened->frameCount, 9);
    EXPECT_EQ(opened->microsecondsPerFrame, 125000u);
    EXPECT_EQ(ItemText(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_TEXT), CString(u"Reading"));
    dlg.DestroyWindow();
}

TEST_F(AnimateProgressTest, ADelayShowsTheDialogOnlyWhenItIsUp) {
    Progress dlg(&host, 500);
    ASSERT_TRUE(dlg.Create(&host));
    EXPECT_FALSE(dlg.IsWindowVisible());
    qvtest::AdvanceClock(499);
    dlg.UpdateProgress();
    EXPECT_FALSE(dlg.IsWindowVisible());
    qvtest::AdvanceClock(1);
    dlg.UpdateProgress();
    EXPECT_TRUE(dlg.IsWindowVisible());
    // Shown once: the timer is gone.
    dlg.ShowWindow(SW_HIDE);
    qvtest::AdvanceClock(1000);
    dlg.UpdateProgress();
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();

    Progress early(&host, 500);
    ASSERT_TRUE(early.Create(&host));
    HWND window = early.m_hWnd;
    qvtest::AdvanceClock(200);
    early.UpdateProgress();
    EXPECT_TRUE(early.DestroyWindow());
    qvtest::AdvanceClock(1000);
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(AnimateProgressTest, ALongerTextWidensTheDialogAndMovesCancelAShorterOneNeverNarrowsIt) {
    Progress dlg(&host);
    ASSERT_TRUE(dlg.Create(&host));
    const CRect dialog = WindowRect(dlg.m_hWnd);
    const CRect text = ItemRect(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_TEXT);
    const CRect subsys = ItemRect(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_SUBSYS);
    const CRect cancel = ItemRect(dlg.m_hWnd, IDCANCEL);

    dlg.UpdateProgressText(u"Downloading Packaging_Line_3 to the controller in slot 2...");
    EXPECT_EQ(ItemText(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_TEXT),
              CString(u"Downloading Packaging_Line_3 to the controller in slot 2..."));
    const int d = WindowRect(dlg.m_hWnd).Width() - dialog.Width();
    EXPECT_GT(d, 0);
    EXPECT_EQ(ItemRect(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_TEXT).Width(), text.Width() + d);
    EXPECT_EQ(ItemRect(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_SUBSYS).Width(), subsys.Width() + d);
    const CRect dialogNow = WindowRect(dlg.m_hWnd);
    EXPECT_EQ(ItemRect(dlg.m_hWnd, IDCANCEL).left - dialogNow.left, cancel.left - dialog.left + d);
    EXPECT_TRUE(dlg.IsWindowVisible());

    dlg.UpdateProgressText(u"Done");
    EXPECT_EQ(WindowRect(dlg.m_hWnd).Width(), dialogNow.Width());
    // A subsystem text counts as well.
    dlg.UpdateSubsysProgressText(u"Filler: Nozzle_Sequence, Capper: Torque_Check, Labeller: Print_And_Apply");
    EXPECT_GT(WindowRect(dlg.m_hWnd).Width(), dialogNow.Width());
    dlg.DestroyWindow();
}

TEST_F(AnimateProgressTest, TheFirstSubsystemTextAddsItsLineOnceEvenWhileTheDialogWaitsForItsDelay) {
    for (UINT delay : {0u, 500u}) {
        Progress dlg(&host, delay);
        ASSERT_TRUE(dlg.Create(&host));
        const CRect dialog = WindowRect(dlg.m_hWnd);
        const CRect animation = ItemRect(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_AVI);
        const CRect cancel = ItemRect(dlg.m_hWnd, IDCANCEL);
        dlg.UpdateSubsysProgressText(u"Filler: Nozzle_Sequence");
        dlg.UpdateSubsysProgressText(u"Filler: Nozzle_Check");
        dlg.UpdateProgressText(u"Downloading");
        EXPECT_EQ(WindowRect(dlg.m_hWnd).Height(), dialog.Height() + 16) << delay;
        EXPECT_EQ(ItemRect(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_AVI).top - WindowRect(dlg.m_hWnd).top,
                  animation.top - dialog.top + 8)
            << delay;
        EXPECT_EQ(ItemRect(dlg.m_hWnd, IDCANCEL).top - WindowRect(dlg.m_hWnd).top, cancel.top - dialog.top + 16)
            << delay;
        EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_SUBSYS), GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(ItemText(dlg.m_hWnd, IDC_ANIMATE_PROGRESS_SUBSYS), CString(u"Filler: Nozzle_Check"));
        EXPECT_EQ(dlg.IsWindowVisible() != FALSE, delay == 0);
        dlg.DestroyWindow();
    }
}

TEST_F(AnimateProgressTest, WithoutCancelTheDialogGivesUpTheButtonsWidthOnce) {
    Progress shown(CString(u"Compiling"), QV_CAnimateProgress::AVI_PROCESSING_DOCUMENT, &host, 0, TRUE);
    ASSERT_TRUE(shown.Create(&host));
    Progress hidden(CString(u"Compiling"), QV_CAnimateProgress::AVI_PROCESSING_DOCUMENT, &host, 0, FALSE);
    ASSERT_TRUE(hidden.Create(&host));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hidden.m_hWnd, IDCANCEL)));
    const int width = WindowRect(hidden.m_hWnd).Width();
    EXPECT_EQ(width, WindowRect(shown.m_hWnd).Width() - ItemRect(shown.m_hWnd, IDCANCEL).Width());
    hidden.UpdateProgressText(u"Linking");
    hidden.UpdateProgressText(u"Verifying");
    EXPECT_EQ(WindowRect(hidden.m_hWnd).Width(), width);
    hidden.DestroyWindow();
    shown.DestroyWindow();
}

TEST_F(AnimateProgressTest, CancelAndEscapeAreRecordedAndLeaveTheDialogOpen) {
    Progress dlg(&host);
    ASSERT_TRUE(dlg.Create(&host));
    EXPECT_FALSE(dlg.HasCancelBeenPressed());
    const CRect cancel = ItemRect(dlg.m_hWnd, IDCANCEL);
    qvtest::ClickAt(cancel.CenterPoint().x, cancel.CenterPoint().y);
    dlg.UpdateProgress();
    EXPECT_TRUE(dlg.HasCancelBeenPressed());
    EXPECT_TRUE(dlg.IsWindowVisible());

    Progress other(&host);
    ASSERT_TRUE(other.Create(&host));
    ::SetActiveWindow(other.m_hWnd);
    ::SetFocus(::GetDlgItem(other.m_hWnd, IDCANCEL));
    qvtest::PressKey(VK_ESCAPE);
    other.UpdateProgress();
    EXPECT_TRUE(other.HasCancelBeenPressed());
    EXPECT_TRUE(::IsWindow(other.m_hWnd));
    // Enter does nothing.
    qvtest::PressKey(VK_RETURN);
    other.UpdateProgress();
    EXPECT_TRUE(::IsWindow(other.m_hWnd));
    other.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(AnimateProgressTest, ThePumpsStopAtWmQuitAndLeaveItQueued) {
    Progress dlg(&host);
    ASSERT_TRUE(dlg.Create(&host));
    qvtest::PumpUntilIdle();
    ::PostMessageW(dlg.m_hWnd, WM_NULL, 0, 0);
    ::PostQuitMessage(7);
    dlg.UpdateProgress();
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);

    ::PostMessageW(dlg.m_hWnd, WM_KILLFOCUS, 0, 0);
    ::PostQuitMessage(8);
    dlg.MaintainFocus();
    // The focus message went first (posted messages come before WM_QUIT); WM_QUIT is still there.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 8u);
    dlg.DestroyWindow();
}

// ---- on a thread of its own ----

TEST_F(AnimateProgressTest, RunsOnItsOwnThreadWhileTheHostIsBusy) {
    auto dlg = std::make_unique<Progress>(&host);
    ASSERT_TRUE(dlg->CreateOnThread(&host));
    HWND window = dlg->m_hWnd;
    ASSERT_TRUE(::IsWindow(window));
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    EXPECT_NE(thread, ::GetCurrentThreadId());
    EXPECT_EQ(thread, dlg->m_nThreadId);
    {
        std::lock_guard lock(host::detail::ThreadNameMutex());
        ASSERT_FALSE(host::detail::ThreadNames().empty());
        EXPECT_EQ(host::detail::ThreadNames().back(), (std::pair<DWORD, std::string>(thread, "AnimatDlg")));
    }
    EXPECT_TRUE(::IsWindowVisible(window));
    // A parent with a window object: used as it is, and not disabled by the thread.
    EXPECT_TRUE(host.IsWindowEnabled());

    // The animation moves on the thread's timer while this thread pumps nothing.
    HWND animation = ::GetDlgItem(window, IDC_ANIMATE_PROGRESS_AVI);
    ASSERT_TRUE(Eventually([&] { return win32::detail::AnimateOpenedOf(animation).has_value(); }));
    EXPECT_EQ(win32::detail::AnimateOpenedOf(animation)->frame, 0);
    qvtest::AdvanceClock(143);
    EXPECT_TRUE(Eventually([&] { return win32::detail::AnimateOpenedOf(animation)->frame == 1; }));

    // Text updates from the host's thread land at once, through sent messages.
    const int width = WindowRect(window).Width();
    dlg->UpdateProgressText(u"Downloading Packaging_Line_3 to the controller...");
    EXPECT_EQ(ItemText(window, IDC_ANIMATE_PROGRESS_TEXT),
              CString(u"Downloading Packaging_Line_3 to the controller..."));
    EXPECT_GT(WindowRect(window).Width(), width);
    dlg->UpdateSubsysProgressText(u"Filler: Nozzle_Sequence");
    EXPECT_EQ(ItemText(window, IDC_ANIMATE_PROGRESS_SUBSYS), CString(u"Filler: Nozzle_Sequence"));

    // Cancel is pressed on the thread and read on the host's.
    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Eventually([&] { return dlg->HasCancelBeenPressed() != FALSE; }));

    // A normal stop: the thread destroys the window and ends; the clock is never advanced, so
    // the stop did not wait out its time-out.
    HANDLE handle = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), dlg->m_hThreadHandle, ::GetCurrentProcess(), &handle, 0, FALSE,
                                  DUPLICATE_SAME_ACCESS));
    EXPECT_TRUE(dlg->DestroyWindow());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(::WaitForSingleObject(handle, 0), WAIT_OBJECT_0);
    ::CloseHandle(handle);
    EXPECT_TRUE(host.IsWindowEnabled());
    // WM_ENABLE follows the stop, posted to the parent.
    MSG msg{};
    EXPECT_TRUE(::PeekMessageW(&msg, host.m_hWnd, WM_ENABLE, WM_ENABLE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(TRUE));
    dlg.reset();
}

TEST_F(AnimateProgressTest, TheThreadMakesItsOwnObjectForAParentGivenOnlyAtTheStart) {
    auto dlg = std::make_unique<Progress>();
    ASSERT_TRUE(dlg->CreateOnThread(&host));
    HWND window = dlg->m_hWnd;
    EXPECT_NEAR(WindowRect(window).CenterPoint().x, WindowRect(host.m_hWnd).CenterPoint().x, 1);
    // The host's own object stays the host's.
    EXPECT_EQ(CWnd::FromHandlePermanent(host.m_hWnd), &host);
    EXPECT_TRUE(dlg->DestroyWindow());
    EXPECT_EQ(CWnd::FromHandlePermanent(host.m_hWnd), &host);
    EXPECT_TRUE(::IsWindow(host.m_hWnd));
}

TEST_F(AnimateProgressTest, TheCreateMessageIsTakenOnceAndOnlyForItsOwnDialog) {
    auto dlg = std::make_unique<Progress>(&host);
    ASSERT_TRUE(dlg->CreateOnThread(&host));
    HWND window = dlg->m_hWnd;
    auto stranger = std::make_unique<Progress>(&host);
    ASSERT_TRUE(::PostThreadMessageW(dlg->m_nThreadId, WM_QV_ANIMATE_CREATE, reinterpret_cast<WPARAM>(host.m_hWnd),
                                     reinterpret_cast<LPARAM>(stranger.get())));
    ASSERT_TRUE(::PostThreadMessageW(dlg->m_nThreadId, WM_QV_ANIMATE_CREATE, reinterpret_cast<WPARAM>(host.m_hWnd),
                                     reinterpret_cast<LPARAM>(dlg.get())));
    // A round trip through the thread's queue: the two posts are behind us once it answers.
    dlg->UpdateProgressText(u"Still one");
    EXPECT_EQ(stranger->m_hWnd, nullptr);
    EXPECT_EQ(dlg->m_hWnd, window);
    EXPECT_TRUE(dlg->DestroyWindow());
}

TEST_F(AnimateProgressTest, StartAnswersFalseWhenTheThreadCannotCreateTheDialog) {
    auto dlg = std::make_unique<Progress>(&host);
    dlg->failCreate = true;
    EXPECT_FALSE(dlg->CreateOnThread(&host));  // at once: the clock does not move
    ASSERT_TRUE(dlg->m_hThreadHandle);
    EXPECT_TRUE(Ended(dlg->m_hThreadHandle));
    dlg.reset();
}

TEST_F(AnimateProgressTest, StartStopsPostingAfterItsTimeOutAndTheLateThreadEndsByItself) {
    auto dlg = std::make_unique<Progress>(&host);
    dlg->threadClass = RUNTIME_CLASS(LateQueueThread);
    AdvanceClockFromAnotherThread();
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_FALSE(dlg->CreateOnThread(&host));
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    StopClock();
    EXPECT_GE(elapsed, 3000u);
    EXPECT_LT(elapsed, 4000u);
    EXPECT_EQ(dlg->m_hWnd, nullptr);
    HANDLE handle = dlg->m_hThreadHandle;
    ASSERT_TRUE(handle);
    ::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &handle, 0, FALSE, DUPLICATE_SAME_ACCESS);
    dlg.reset();  // the host forgets the dialog before the thread even has its queue
    g_gate.open = true;
    EXPECT_TRUE(Ended(handle));
    EXPECT_TRUE(g_passedGate);
    ::CloseHandle(handle);
}

TEST_F(AnimateProgressTest, StartAnswersFalseWhenTheDialogIsNotThereInTime) {
    auto dlg = std::make_unique<Progress>(&host);
    dlg->threadClass = RUNTIME_CLASS(LateCreateThread);
    AdvanceClockFromAnotherThread();
    EXPECT_FALSE(dlg->CreateOnThread(&host));
    StopClock();
    ASSERT_TRUE(Eventually([] { return g_gate.reached.load(); }));
    HANDLE handle = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), dlg->m_hThreadHandle, ::GetCurrentProcess(), &handle, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    dlg.reset();
    g_gate.open = true;  // the create message is still queued: the thread must not take it
    EXPECT_TRUE(Ended(handle));
    ::CloseHandle(handle);
}

TEST_F(AnimateProgressTest, AStopThatTimesOutGivesTheThreadUpWithoutKillingIt) {
    auto dlg = std::make_unique<Progress>(&host);
    dlg->threadClass = RUNTIME_CLASS(StallingStopThread);
    ASSERT_TRUE(dlg->CreateOnThread(&host));
    HWND window = dlg->m_hWnd;
    HANDLE handle = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), dlg->m_hThreadHandle, ::GetCurrentProcess(), &handle, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    AdvanceClockFromAnotherThread();
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_FALSE(dlg->DestroyWindow());  // the thread did not destroy the window
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    StopClock();
    EXPECT_GE(elapsed, 3000u);
    EXPECT_LT(elapsed, 4000u);
    EXPECT_TRUE(host.IsWindowEnabled());
    EXPECT_EQ(dlg->m_hWnd, nullptr);
    EXPECT_EQ(::WaitForSingleObject(handle, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    dlg.reset();  // freed while the thread still runs
    g_gate.open = true;
    EXPECT_TRUE(Ended(handle));
    EXPECT_TRUE(g_passedGate);         // it went on by itself
    EXPECT_FALSE(::IsWindow(window));  // and took its window with it
    ::CloseHandle(handle);
}

}  // namespace
