// Events and threads: auto- and manual-reset events, waits with time-outs on the platform
// clock (moved by a second thread), thread handles that stay valid when duplicated, exit
// codes, and windows of another thread: sends run on their thread, DestroyWindow is refused.
#include <atomic>
#include <thread>

#include "qvtest/clock.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/handles.h"
#include "win32/kernel.h"
#include "win32/threads.h"
#include "win32/user.h"

namespace {

class KernelThreadsTest : public PlatformTest {};

TEST_F(KernelThreadsTest, EventsResetByThemselvesOrStaySignalled) {
    HANDLE autoEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE manual = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ASSERT_NE(autoEvent, nullptr);
    // A time-out of 0 reads the event's state without blocking, which lets one thread check each
    // step here.
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(autoEvent));
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);  // it let one wait through
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    // Named events are refused with a null handle and an error code, not quietly created without
    // the name.
    EXPECT_EQ(CreateEventW(nullptr, FALSE, FALSE, u"Named"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    CloseHandle(autoEvent);
    CloseHandle(manual);
    EXPECT_FALSE(SetEvent(autoEvent));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(KernelThreadsTest, TimeOutsRunOnThePlatformClock) {
    // Starting the clock at 0 makes the tick count at the end exact: 2999 + 1 = 3000.
    qvtest::InstallManualClock(0);
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Written by the mover and read by the waiting thread, hence atomic.
    std::atomic<bool> advanced{false};
    std::thread mover([&] {
        // The wait below ends only when the clock passes its due time.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // This stops one millisecond short of the 3000 the wait asks for. A wait that ended here
        // would normally find the flag still false, because the sleep below comes before it is
        // set.
        qvtest::AdvanceClock(2999);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The flag has to be set before the last millisecond passes; otherwise the wait could end
        // and read it too early.
        advanced = true;
        qvtest::AdvanceClock(1);
    });
    EXPECT_EQ(WaitForSingleObject(event, 3000), WAIT_TIMEOUT);
    EXPECT_TRUE(advanced);
    EXPECT_EQ(GetTickCount(), 3000u);
    // The mover refers to a local of this test, so it must have ended before the test returns.
    mover.join();
    CloseHandle(event);
}

// Blocks until the event passed as the parameter is signalled, so the test can look at a thread
// that is certain to be still running. The returned 42 becomes the thread's exit code.
DWORD Worker(LPVOID parameter) {
    HANDLE go = static_cast<HANDLE>(parameter);
    WaitForSingleObject(go, INFINITE);
    return 42;
}

TEST_F(KernelThreadsTest, ThreadsAreSignalledWhenTheyEndAndDuplicatesOutliveTheOriginal) {
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, &Worker, go, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetThreadId(thread), id);
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    // The original handle is closed while the thread still runs, so everything after this rests on
    // the duplicate alone.
    CloseHandle(thread);
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(copy, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(copy, &code));
    EXPECT_EQ(code, 42u);
    CloseHandle(copy);
    CloseHandle(go);
}

// State shared by the test's thread and the window's thread. The window handle is stored before
// the event is set and read after the wait on it; sentOn is written while the sender is blocked in
// SendMessageW. The events and the send order these accesses, so the fields need no lock.
struct WindowOnThread {
    HWND window = nullptr;
    HANDLE made = nullptr;
    HANDLE done = nullptr;
    DWORD sentOn = 0;
};

// For WM_USER the lParam carries the address of the shared state. Recording the thread id shows
// where the procedure ran, and the 7 shows that its result travels back to the sending thread.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
        auto* s = reinterpret_cast<WindowOnThread*>(lParam);
        s->sentOn = GetCurrentThreadId();
        return 7;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Creates the window on this thread, so this thread owns it and is the one that may destroy it.
// The message loop lets sends from the test get through; WM_QUIT makes GetMessageW return 0 and
// leads to the clean-up.
DWORD WindowThread(LPVOID parameter) {
    auto* s = static_cast<WindowOnThread*>(parameter);
    s->window = CreateWindowExW(0, u"CrossThread", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetEvent(s->made);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    DestroyWindow(s->window);
    return 0;
}

TEST_F(KernelThreadsTest, WindowsOfAnotherThreadAreReachedButNotDestroyed) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = u"CrossThread";
    RegisterClassW(&wc);
    // Lives on the test's stack while the other thread uses its address, so that thread has to
    // finish before the test returns.
    WindowOnThread s;
    s.made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, &WindowThread, &s, 0, &id);
    ASSERT_EQ(WaitForSingleObject(s.made, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(SendMessageW(s.window, WM_USER, 0, reinterpret_cast<LPARAM>(&s)), 7);
    EXPECT_EQ(s.sentOn, id);
    EXPECT_FALSE(DestroyWindow(s.window));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(IsWindow(s.window));
    // Posted to the thread, not to the window: it ends the loop there, and the thread then
    // destroys its own window.
    PostThreadMessageW(id, WM_QUIT, 0, 0);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_FALSE(IsWindow(s.window));
    CloseHandle(thread);
    CloseHandle(s.made);
}

}  // namespace
