// Framework threads: AfxBeginThread on a runtime class runs InitInstance, Run and
// ExitInstance on the new thread with its own framework state, deletes the object at the
// end, and a handle duplicated before the thread runs stays valid to wait on.
#include <atomic>
#include <string>

#include "host/utilities.h"
#include "mfc/afxwin.h"
#include "win32/kernel.h"
#include "qvtest/host.h"
#include "support/platform_test.h"

namespace {

std::atomic<int> g_deleted{0};
std::atomic<DWORD> g_ranOn{0};
std::atomic<bool> g_ownState{false};

class CCountingThread : public CWinThread {
    DECLARE_DYNCREATE(CCountingThread)
public:
    ~CCountingThread() override { ++g_deleted; }
    BOOL InitInstance() override {
        g_ranOn = GetCurrentThreadId();
        g_ownState = AfxGetThread() == this;
        JmSetThreadName(0xFFFFFFFF, "Counting");
        return TRUE;
    }
    int Run() override {
        // Ends at its first WM_QUIT.
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        }
        return ExitInstance() + 5;
    }
};
IMPLEMENT_DYNCREATE(CCountingThread, CWinThread)

class WinThreadTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_deleted = 0;
        g_ranOn = 0;
        g_ownState = false;
    }
};

TEST_F(WinThreadTest, RuntimeClassThreadsRunOnTheirOwnAndDeleteThemselves) {
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CCountingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    HANDLE kept = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &kept, 0, FALSE,
                                  DUPLICATE_SAME_ACCESS));
    const DWORD id = thread->m_nThreadID;
    thread->ResumeThread();
    // Its queue exists once it waits in GetMessage; posting fails until then.
    while (!::PostThreadMessageW(id, WM_QUIT, 0, 0)) ::Sleep(0);
    EXPECT_EQ(::WaitForSingleObject(kept, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeThread(kept, &code);
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(g_ranOn.load(), id);
    EXPECT_TRUE(g_ownState);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(AfxGetThread() == nullptr || AfxGetThread() != thread, true);
    const auto names = qvtest::host::ThreadNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].first, id);
    EXPECT_EQ(names[0].second, "Counting");
    ::CloseHandle(kept);
}

TEST_F(WinThreadTest, WorkerThreadsAndBadClasses) {
    static std::atomic<int> ran{0};
    CWinThread* worker = AfxBeginThread(
        [](LPVOID p) -> UINT {
            ran = *static_cast<int*>(p);
            return 3;
        },
        new int(9), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    worker->m_bAutoDelete = FALSE;
    int* param = static_cast<int*>(worker->m_pThreadParams);
    worker->ResumeThread();
    EXPECT_EQ(::WaitForSingleObject(worker->m_hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(ran, 9);
    delete worker;
    delete param;
    EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);  // not a thread class
    EXPECT_EQ(AfxBeginThread(static_cast<CRuntimeClass*>(nullptr)), nullptr);
}

}  // namespace
