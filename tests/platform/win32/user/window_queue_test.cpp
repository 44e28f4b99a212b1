// Thread message queues: posting, retrieval order and filters, WM_QUIT, sending between
// threads, translation.
#include <atomic>
#include <ostream>
#include <string>
#include <thread>

#include "qvtest/clock.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// Runs the message calls on windows of the test thread and, where a second thread matters, on a
// window that thread creates for itself. The fixture makes one window and empties the queue, so
// what a test retrieves is what it caused afterwards. Threaded tests share atomics: the test spins
// until the remote handle is set, acts, then lets the other thread leave its loop, destroy its
// window there and be joined. The translation cases reuse the fixture, feeding hand-made key
// messages and reading back the characters they post.
class QueueTest : public WindowTest {
protected:
    HWND win = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        win = Create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
        ASSERT_NE(win, nullptr);
        // Creating the window may leave messages behind, and tests that expect their own message
        // first would retrieve those instead.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};

TEST_F(QueueTest, PostedMessagesComeInOrderAndQuitAfterThem) {
    // The quit is requested before either post yet must come out last: it is a pending state of
    // the thread that gives way to posted messages, not an entry in posting order.
    PostQuitMessage(7);
    ASSERT_TRUE(PostMessageW(win, WM_USER + 1, 1, 2));
    ASSERT_TRUE(PostMessageW(win, WM_USER + 2, 3, 4));
    MSG m;
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER + 1u);
    EXPECT_EQ(m.hwnd, win);
    EXPECT_EQ(m.wParam, 1u);
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER + 2u);
    // GetMessageW returns 0 for WM_QUIT alone, with the exit code 7 in wParam. Retrieving it
    // clears the pending quit, so the peek below finds nothing.
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, PeekFiltersByRangeAndWindowAndNoRemoveKeepsTheMessage) {
    HWND other = Create(WS_OVERLAPPED, 0, 0, 10, 10);
    PostMessageW(other, WM_USER + 5, 0, 0);
    PostMessageW(win, WM_USER + 1, 0, 0);
    PostMessageW(nullptr, WM_USER + 9, 0, 0);  // a thread message
    MSG m;
    // The window filter passes over the earlier message to the other window. PM_NOREMOVE leaves
    // the match queued, so the second peek gets it again and the third, after removal, gets
    // nothing.
    ASSERT_TRUE(PeekMessageW(&m, win, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 1u);
    ASSERT_TRUE(PeekMessageW(&m, win, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&m, win, 0, 0, PM_REMOVE));
    // A handle of -1 selects only messages without a window, so WM_USER + 9 comes out while the
    // older WM_USER + 5 stays queued.
    ASSERT_TRUE(PeekMessageW(&m, reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 9u);
    // The range is inclusive: 5 lies just below it and 9 is already gone.
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER + 6, WM_USER + 8, PM_REMOVE | PM_NOYIELD));
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(m.hwnd, other);
}

TEST_F(QueueTest, PaintComesAfterPostedMessages) {
    ShowWindow(win, SW_SHOW);
    // Showing the window can itself leave it needing paint. Validating first makes the
    // InvalidateRect below the sole cause of the WM_PAINT.
    ValidateRect(win, nullptr);
    RECT r{0, 0, 10, 10};
    InvalidateRect(win, &r, TRUE);
    PostMessageW(win, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    EXPECT_EQ(m.hwnd, win);
    // WM_PAINT stays until the window is validated; the default procedure validates.
    DispatchMessageW(&m);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, BadWindowsAndThreadsFail) {
    HWND dead = Create(WS_OVERLAPPED, 0, 0, 10, 10);
    DestroyWindow(dead);
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(dead, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    MSG m;
    // An error is -1, not 0, which is why the loops in these tests compare with > 0: a plain truth
    // test would keep looping on an error.
    EXPECT_EQ(GetMessageW(&m, dead, 0, 0), -1);

    std::atomic<DWORD> id{0};
    std::thread t([&] { id = GetCurrentThreadId(); });
    // Joining before the post ensures the id belongs to a thread that has ended.
    t.join();
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageW(id, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST_F(QueueTest, PostingToAnotherThreadsWindowReachesThatThreadsQueue) {
    std::atomic<HWND> remote{nullptr};
    std::atomic<UINT> got{0};
    std::thread t([&] {
        // A window belongs to the thread that creates it, so it has to be made here for its
        // messages to reach this thread's queue.
        remote = Create(WS_OVERLAPPED, 0, 0, 10, 10);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0)
            if (m.message == WM_USER + 3) {
                got = m.message;
                // Makes the next GetMessageW return 0, so the window is destroyed on its own
                // thread; DestroyWindow fails from any other.
                PostQuitMessage(0);
            }
        DestroyWindow(remote);
    });
    while (!remote) std::this_thread::yield();
    EXPECT_TRUE(PostMessageW(remote, WM_USER + 3, 0, 0));
    t.join();
    EXPECT_EQ(got.load(), WM_USER + 3u);
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
}

// The receiver runs the message inside its wait and may send back to the waiting sender.
TEST_F(QueueTest, SendMessageToAnotherThreadWaitsAndServesSendsBack) {
    std::atomic<HWND> remote{nullptr};
    std::atomic<bool> sawInSend{false};
    // The hook runs on the thread that owns the receiving window: WM_USER + 10 on t, WM_USER + 11
    // on the test thread while its own send is still waiting. The inner send yields 41, the
    // handler adds 1, and the outer send returns 42.
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 10) {
            sawInSend = InSendMessage() != FALSE;
            // A send back to the original thread, which is waiting for us.
            return SendMessageW(win, WM_USER + 11, 0, 0) + 1;
        }
        if (msg == WM_USER + 11 && h == win) return 41;
        // This message is posted, so t dispatches it from its loop and the quit is set for t, not
        // for the test thread.
        if (msg == WM_USER + 12) PostQuitMessage(0);
        return std::nullopt;
    };
    std::thread t([&] {
        remote = Create(WS_OVERLAPPED, 0, 0, 10, 10);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
        DestroyWindow(remote);
    });
    while (!remote) std::this_thread::yield();
    EXPECT_EQ(SendMessageW(remote, WM_USER + 10, 0, 0), 42);
    EXPECT_TRUE(sawInSend);
    EXPECT_FALSE(InSendMessage());
    PostMessageW(remote, WM_USER + 12, 0, 0);
    t.join();
}

TEST_F(QueueTest, SendMessageTimeoutGivesUpOnTheManualClock) {
    qvtest::InstallManualClock(1000);
    std::atomic<HWND> remote{nullptr};
    std::atomic<bool> release{false};
    std::thread t([&] {
        remote = Create(WS_OVERLAPPED, 0, 0, 10, 10);
        while (!release) std::this_thread::yield();  // never waits for messages
        DestroyWindow(remote);
    });
    while (!remote) std::this_thread::yield();
    // The test thread is blocked in the send, so another thread must move the clock. The real 20
    // ms sleep lets the send start at 1000 first; the advance to 1600 then passes its limit of
    // 500.
    std::thread clock([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        qvtest::AdvanceClock(600);
    });
    DWORD_PTR result = 99;
    SetLastError(0);
    EXPECT_EQ(SendMessageTimeoutW(remote, WM_USER, 0, 0, SMTO_NORMAL, 500, &result), 0);
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    clock.join();
    release = true;
    t.join();
}

TEST_F(QueueTest, SendNotifyMessageDoesNotWait) {
    std::atomic<HWND> remote{nullptr};
    std::atomic<int> seen{0};
    TheLog().hook = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 20) {
            seen = 1;
            PostQuitMessage(0);
        }
        return std::nullopt;
    };
    // Keeps t out of its message loop until the first check of seen. Without it t could handle the
    // message early, and a 0 there would no longer show that the call returned without waiting.
    std::atomic<bool> go{false};
    std::thread t([&] {
        remote = Create(WS_OVERLAPPED, 0, 0, 10, 10);
        while (!go) std::this_thread::yield();
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
        DestroyWindow(remote);
    });
    while (!remote) std::this_thread::yield();
    EXPECT_TRUE(SendNotifyMessageW(remote, WM_USER + 20, 0, 0));
    EXPECT_EQ(seen.load(), 0);
    go = true;
    t.join();
    EXPECT_EQ(seen.load(), 1);
}

// One key press with its modifiers. An expected value of 0 means that the key produces no WM_CHAR.
struct CharCase {
    UINT vk;
    bool shift;
    bool caps;
    bool ctrl;
    WCHAR expected;
};

// "ShiftA", "CtrlC", "Return": the modifiers held and the key.
std::string NameOf(const CharCase& c) {
    std::string name = std::string(c.shift ? "Shift" : "") + (c.caps ? "Caps" : "") + (c.ctrl ? "Ctrl" : "");
    switch (c.vk) {
    case VK_OEM_1: return name + "Oem1";
    case VK_RETURN: return name + "Return";
    case VK_LEFT: return name + "Left";
    case VK_F1: return name + "F1";
    // Letters and digits have virtual-key codes equal to their ASCII codes, so '2' with Shift
    // gives "Shift2". Other keys need a case above, because test names must be alphanumeric and
    // unique.
    default: return name + static_cast<char>(c.vk);
    }
}
void PrintTo(const CharCase& c, std::ostream* os) { *os << NameOf(c); }

class TranslateTest : public QueueTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(TranslateTest, KeyDownBecomesCharacterOfTheUsLayout) {
    const CharCase& c = GetParam();
    BYTE keys[256] = {};
    // The high bit 0x80 means held down, while the low bit 0x01 means toggled on, which is what
    // counts for Caps Lock. The zeroed rest of the table releases every other key.
    if (c.shift) keys[VK_SHIFT] = 0x80;
    if (c.caps) keys[VK_CAPITAL] = 0x01;
    if (c.ctrl) keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG key{win, WM_KEYDOWN, c.vk, 1, 0, {0, 0}};
    // The result is TRUE for any key-down message, even for arrows and F1 that yield no character,
    // so it is checked before the cases split.
    EXPECT_TRUE(TranslateMessage(&key));
    MSG m;
    if (!c.expected) {
        EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
        return;
    }
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_CHAR);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(c.expected));
    EXPECT_EQ(m.lParam, 1);
}

// Shift and Caps Lock cancel out for letters, Caps Lock leaves digits alone, and Ctrl with C, the
// third letter, gives control character 3.
INSTANTIATE_TEST_SUITE_P(Keys, TranslateTest,
                         ::testing::Values(CharCase{'A', false, false, false, u'a'},
                                           CharCase{'A', true, false, false, u'A'},
                                           CharCase{'A', false, true, false, u'A'},
                                           CharCase{'A', true, true, false, u'a'},
                                           CharCase{'2', true, false, false, u'@'},
                                           CharCase{'2', false, true, false, u'2'},
                                           CharCase{VK_OEM_1, true, false, false, u':'},
                                           CharCase{VK_RETURN, false, false, false, u'\r'},
                                           CharCase{'C', false, false, true, 0x03},
                                           CharCase{VK_LEFT, false, false, false, 0},
                                           CharCase{VK_F1, false, false, false, 0}),
                         [](const ::testing::TestParamInfo<CharCase>& info) { return NameOf(info.param); });

TEST_F(QueueTest, SysKeyDownBecomesSysChar) {
    BYTE keys[256] = {};
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    // The lParam holds a repeat count of 1 plus bit 29, which says that Alt was down.
    MSG key{win, WM_SYSKEYDOWN, 'F', 0x20000001, 0, {0, 0}};
    TranslateMessage(&key);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_SYSCHAR);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(u'f'));
    MSG up{win, WM_KEYUP, 'F', 0, 0, {0, 0}};
    // A key-up message also returns TRUE though it makes no character; a message that is not a key
    // returns FALSE.
    EXPECT_TRUE(TranslateMessage(&up));
    MSG other{win, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(TranslateMessage(&other));
}

TEST_F(QueueTest, QueueStatusReportsWhatWaitsAndWhatIsNew) {
    PostMessageW(win, WM_USER, 0, 0);
    // The high word tells which kinds are waiting, the low word which arrived since the last call.
    // Asking clears the second set, so the repeated call reports the same message as waiting but
    // no longer new.
    DWORD s = GetQueueStatus(QS_ALLINPUT);
    EXPECT_EQ(HIWORD(s) & QS_POSTMESSAGE, QS_POSTMESSAGE);
    EXPECT_EQ(LOWORD(s) & QS_POSTMESSAGE, QS_POSTMESSAGE);
    s = GetQueueStatus(QS_ALLINPUT);
    EXPECT_EQ(HIWORD(s) & QS_POSTMESSAGE, QS_POSTMESSAGE);
    EXPECT_EQ(LOWORD(s) & QS_POSTMESSAGE, 0u);
    // GetInputState looks only for keyboard and mouse button input, so the posted message still in
    // the queue does not count.
    EXPECT_FALSE(GetInputState());
}

}  // namespace
