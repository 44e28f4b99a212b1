// Pumping and waiting under the manual clock.
#include "foundation/message_pump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mfc/afxwin.h"
#include "mfc/message_map.h"
#include "qvtest/clock.h"
#include "qvtest/host.h"
#include "support/platform_test.h"
#include "win32/detail/clock.h"
#include "win32/kernel_time.h"

namespace {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    ULONGLONG at;  // the platform clock when it arrived
};

std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
}

HWND g_stubborn = nullptr;  // paints without validating

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT || message == CO_NOTIFICATION || message >= WM_USER || message == WM_KICKIDLE ||
        message == WM_TIMER)
        Log().push_back({hwnd, message, wParam, win32::detail::NowMs()});
    if (message == WM_PAINT) {
        if (hwnd == g_stubborn) return 0;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class MessagePumpTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Log().clear();
        g_stubborn = nullptr;
        qvtest::InstallManualClock(10000);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &RecordingProc;
        wc.lpszClassName = u"QvPumpTest";
        ASSERT_NE(RegisterClassW(&wc), 0);
        for (HWND& w : windows) {
            w = CreateWindowExW(0, u"QvPumpTest", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
            ASSERT_NE(w, nullptr);
        }
        Drain();
        Log().clear();
    }
    // Empties the queue without the library: paints validated, the rest dispatched.
    void Drain() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
            else if (msg.message != WM_QUIT) DispatchMessageW(&msg);
        }
    }
    // The quit request now queued, if any: its exit code, or -1.
    long long QueuedQuitCode() {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return -1;
        return static_cast<long long>(msg.wParam);
    }
    std::vector<UINT> Messages() {
        std::vector<UINT> out;
        for (const Seen& s : Log()) out.push_back(s.message);
        return out;
    }
    HWND windows[2] = {};
};

}  // namespace

TEST_F(MessagePumpTest, WaitForQueueDrainsEverythingAndDropsKickIdle) {
    EXPECT_TRUE(QvWaitForMessageQueue());  // empty: at once
    EXPECT_TRUE(Log().empty());
    PostMessageW(windows[0], WM_USER + 1, 1, 0);
    PostMessageW(windows[1], WM_KICKIDLE, 0, 0);
    PostMessageW(windows[1], WM_USER + 2, 2, 0);
    InvalidateRect(windows[0], nullptr, FALSE);
    EXPECT_TRUE(QvWaitForMessageQueue());
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT}));
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(qvtest::host::AuditTrail().empty());
}

TEST_F(MessagePumpTest, NotificationIsHeldBack150MsWithOneAuditEntry) {
    PostMessageW(windows[0], WM_USER + 1, 0, 0);
    PostMessageW(windows[1], CO_NOTIFICATION, 5, 0);
    PostMessageW(windows[0], WM_USER + 2, 0, 0);
    EXPECT_TRUE(QvWaitForMessageQueue());
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[0].at, 10000u);
    EXPECT_EQ(Log()[1].message, CO_NOTIFICATION);
    EXPECT_EQ(Log()[1].at, 10150u);  // taken at 10000, dispatched 150 ms later
    EXPECT_EQ(Log()[2].at, 10150u);

    const auto& audit = qvtest::host::AuditTrail();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(static_cast<int>(audit[0].type), 132);
    EXPECT_EQ(audit[0].source, CString(u"QvInternalPumpMessage()"));
    EXPECT_EQ(audit[0].message, CString(u"Sleep(150) before Dispatch..."));
    EXPECT_FALSE(audit[0].detail1 || audit[0].detail2 || audit[0].detail3);
}

TEST_F(MessagePumpTest, QuitEndsTheDrainAndIsQueuedAgainWithItsOwnCode) {
    PostMessageW(windows[0], WM_USER + 1, 99, 0);
    PostQuitMessage(7);
    PostMessageW(windows[0], WM_USER + 2, 98, 0);
    EXPECT_FALSE(QvWaitForMessageQueue());
    // Posted messages come before the quit request; it is queued again with its code.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(QueuedQuitCode(), 7);
}

TEST_F(MessagePumpTest, WaitForMessageTakesOneMessageWhenOneOfTheRangeIsQueued) {
    PostMessageW(windows[1], WM_USER + 5, 0, 0);   // not for the window
    PostMessageW(windows[0], WM_USER + 9, 0, 0);   // not in the range
    PostMessageW(windows[0], WM_USER + 20, 0, 0);  // the awaited one
    CWinApp app(u"Pump Test");  // the thread's own pump takes the next message of the whole queue
    EXPECT_TRUE(QvWaitForMessage(windows[0], WM_USER + 10, WM_USER + 30, 5));
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 5}));
    EXPECT_EQ(GetTickCount64(), 10000u);  // no time passed
}

TEST_F(MessagePumpTest, WaitForMessageTimesOutOnElapsedTime) {
    qvtest::SetClockStepPerReading(1);
    EXPECT_FALSE(QvWaitForMessage(windows[0], WM_USER, WM_USER + 100, 0));
    EXPECT_LE(win32::detail::NowMs(), 10003u);  // about one tick
    EXPECT_FALSE(QvWaitForMessage(windows[0], WM_USER, WM_USER + 100, -5));  // negative counts as 0

    qvtest::SetClockStepPerReading(100);
    ULONGLONG before = win32::detail::NowMs();
    EXPECT_FALSE(QvWaitForMessage(windows[0], WM_USER, WM_USER + 100, 3));
    ULONGLONG waited = win32::detail::NowMs() - before;
    EXPECT_GT(waited, 3000u);
    EXPECT_LE(waited, 3200u);
}

// A deadline on the 32-bit tick count would wrap here and end the wait at once.
TEST_F(MessagePumpTest, WaitForMessageWaitsItsTimeAcrossTheTickCountWrap) {
    qvtest::InstallManualClock(0x100000000ull - 500);
    qvtest::SetClockStepPerReading(50);
    EXPECT_FALSE(QvWaitForMessage(windows[0], WM_USER, WM_USER + 100, 2));
    EXPECT_GT(win32::detail::NowMs(), 0x100000000ull - 500 + 2000);
    EXPECT_LT(GetTickCount(), 2000u);  // the 32-bit count did wrap
}

TEST_F(MessagePumpTest, MessageFoundAsTheTimeRunsOutGivesFalse) {
    PostMessageW(windows[0], WM_USER + 1, 0, 0);
    qvtest::SetClockStepPerReading(5000);
    EXPECT_FALSE(QvWaitForMessage(windows[0], WM_USER, WM_USER + 100, 1));
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 1}));  // taken all the same
}

// The peeked message is a timer, the one taken is the quit request: its code goes back.
TEST_F(MessagePumpTest, WaitForMessagePostsQuitAgainWithTheTakenCode) {
    ASSERT_NE(SetTimer(windows[0], 42, 10, nullptr), 0u);
    qvtest::AdvanceClock(20);
    PostQuitMessage(7);
    EXPECT_TRUE(QvWaitForMessage(windows[0], WM_TIMER, WM_TIMER, 5));
    EXPECT_EQ(QueuedQuitCode(), 7);
    KillTimer(windows[0], 42);

    // The same through the framework thread's pump.
    CWinApp app(u"Pump Test");
    ASSERT_NE(SetTimer(windows[0], 43, 10, nullptr), 0u);
    qvtest::AdvanceClock(20);
    PostQuitMessage(8);
    EXPECT_TRUE(QvWaitForMessage(windows[0], WM_TIMER, WM_TIMER, 5));
    EXPECT_EQ(QueuedQuitCode(), 8);
    KillTimer(windows[0], 43);
}

TEST_F(MessagePumpTest, PaintPumpGivesEachWindowOnePaintAndLeavesTheRest) {
    PostMessageW(windows[0], WM_USER + 1, 0, 0);
    g_stubborn = windows[0];  // never validates: its paint message stays due
    InvalidateRect(windows[0], nullptr, FALSE);
    InvalidateRect(windows[1], nullptr, FALSE);
    QvPumpAllPaintMessages();
    std::vector<HWND> painted;
    for (const Seen& s : Log()) {
        EXPECT_EQ(s.message, static_cast<UINT>(WM_PAINT));
        painted.push_back(s.hwnd);
    }
    EXPECT_EQ(std::count(painted.begin(), painted.end(), windows[0]), 1);
    EXPECT_EQ(std::count(painted.begin(), painted.end(), windows[1]), 1);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));

    // A second call paints it once more: each call ends.
    Log().clear();
    QvPumpAllPaintMessages();
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_PAINT}));
    g_stubborn = nullptr;
}
