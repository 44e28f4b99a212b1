// Activation, focus and capture sequences.
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

using Seq = std::vector<std::pair<HWND, UINT>>;

// Moves activation, focus and capture between windows and checks both the resulting state and the
// order of the messages that announce it. Top makes a hidden window and shows it without
// activating it, so a test begins with no active window and its first SetActiveWindow is the
// thread's first activation. The log is cleared once the windows are set up, since showing them
// sends messages too. Two further tests count hides and shows of the caret and the cursor.
class FocusTest : public WindowTest {
protected:
    HWND Top(int x = 0) {
        HWND h = Create(WS_OVERLAPPEDWINDOW, x, 0, 200, 200);
        ShowWindow(h, SW_SHOWNA);
        return h;
    }
};

TEST_F(FocusTest, ActivationSequenceBetweenTwoWindows) {
    HWND a = Top();
    // Placed at 300, clear of the first window, which is 200 wide.
    HWND b = Top(300);
    TheLog().entries.clear();
    // The null result confirms that showing the windows activated neither of them.
    EXPECT_EQ(SetActiveWindow(a), nullptr);
    // The thread's first activation: every top-level window of it hears WM_ACTIVATEAPP first.
    EXPECT_EQ(TheLog().Only({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}),
              (Seq{{a, WM_ACTIVATEAPP}, {b, WM_ACTIVATEAPP}, {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {a, WM_SETFOCUS}}));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    TheLog().entries.clear();
    // The thread is active already, so no WM_ACTIVATEAPP appears this time. Focus moves last,
    // after both windows have heard of the activation.
    EXPECT_EQ(SetActiveWindow(b), a);
    EXPECT_EQ(TheLog().Only({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
              (Seq{{a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_ACTIVATE}, {a, WM_KILLFOCUS},
                   {b, WM_SETFOCUS}}));
    for (const Entry& e : TheLog().entries) {
        if (e.msg == WM_ACTIVATE && e.hwnd == a) {
            EXPECT_EQ(LOWORD(e.wParam), WA_INACTIVE);
            // Each side is told of the other: the window losing activation gets the new one in
            // lParam, and the new one gets the old.
            EXPECT_EQ(e.lParam, reinterpret_cast<LPARAM>(b));
        }
        if (e.msg == WM_ACTIVATE && e.hwnd == b) {
            EXPECT_EQ(LOWORD(e.wParam), WA_ACTIVE);
            EXPECT_EQ(e.lParam, reinterpret_cast<LPARAM>(a));
        }
        if (e.msg == WM_NCACTIVATE) {
            // TRUE for b, which gains activation, and FALSE for a, which loses it.
            EXPECT_EQ(e.wParam, static_cast<WPARAM>(e.hwnd == b));
        }
    }
    // The newly active window is on top.
    EXPECT_EQ(GetTopWindow(nullptr), b);
}

TEST_F(FocusTest, FirstActivationOfTheThreadSendsActivateApp) {
    HWND a = Top();
    TheLog().entries.clear();
    SetActiveWindow(a);
    auto seq = TheLog().Only({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE});
    // Stops the test here if the count is wrong, as the elements are indexed below.
    ASSERT_EQ(seq.size(), 3u);
    EXPECT_EQ(seq[0], (std::pair<HWND, UINT>{a, WM_ACTIVATEAPP}));
    EXPECT_EQ(seq[1].second, WM_NCACTIVATE);
    EXPECT_EQ(seq[2].second, WM_ACTIVATE);
}

TEST_F(FocusTest, SetFocusSendsKillThenSetNamingTheOtherWindow) {
    HWND top = Top();
    // With the parent active beforehand, the focus changes below bring no activation messages, so
    // the log can be expected to hold exactly two entries.
    SetActiveWindow(top);
    HWND one = Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    HWND two = Create(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, top, 2);
    SetFocus(one);
    TheLog().entries.clear();
    EXPECT_EQ(SetFocus(two), one);
    ASSERT_EQ(TheLog().entries.size(), 2u);
    EXPECT_EQ(TheLog().entries[0].hwnd, one);
    EXPECT_EQ(TheLog().entries[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(TheLog().entries[0].wParam, reinterpret_cast<WPARAM>(two));
    EXPECT_EQ(TheLog().entries[1].hwnd, two);
    EXPECT_EQ(TheLog().entries[1].msg, WM_SETFOCUS);
    EXPECT_EQ(TheLog().entries[1].wParam, reinterpret_cast<WPARAM>(one));
    TheLog().entries.clear();
    // Focusing the window that has the focus already returns it and sends nothing.
    EXPECT_EQ(SetFocus(two), two);
    EXPECT_TRUE(TheLog().entries.empty());
    // Null takes the focus away from every window and still returns the previous holder.
    EXPECT_EQ(SetFocus(nullptr), two);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, FocusingAChildOfAnInactiveWindowActivatesIt) {
    HWND a = Top();
    HWND b = Top(300);
    SetActiveWindow(a);
    HWND child = Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, b, 1);
    SetFocus(child);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(FocusTest, HidingOrDestroyingTheActiveWindowActivatesTheNext) {
    HWND a = Top();
    HWND b = Top(300);
    SetActiveWindow(a);
    SetActiveWindow(b);
    // Hiding leaves a as the remaining visible window, so activation falls to it.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), a);
    // No other window can take over, as b is hidden, so active, foreground and focus all become
    // null.
    DestroyWindow(a);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, CaptureChangesAreAnnounced) {
    HWND a = Top();
    HWND b = Top(300);
    TheLog().entries.clear();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    auto seq = TheLog().Only({WM_CAPTURECHANGED});
    EXPECT_EQ(seq, (Seq{{a, WM_CAPTURECHANGED}, {b, WM_CAPTURECHANGED}}));
    // The window losing the capture learns who takes it; after a plain release there is no one,
    // hence 0.
    EXPECT_EQ(TheLog().entries[0].lParam, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(TheLog().entries[1].lParam, 0);
}

TEST_F(FocusTest, CaretHideCountsAreCumulative) {
    HWND a = Top();
    // No caret exists yet, so there is nothing to show.
    EXPECT_FALSE(ShowCaret(a));
    ASSERT_TRUE(CreateCaret(a, nullptr, 2, 14));
    EXPECT_TRUE(SetCaretPos(5, 6));
    POINT p{};
    EXPECT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(p.x, 5);
    // A new caret starts hidden once; two more hides make three, so it takes three shows to
    // balance them. Null stands for whichever window has the caret.
    EXPECT_TRUE(HideCaret(a));
    EXPECT_TRUE(HideCaret(nullptr));
    EXPECT_TRUE(ShowCaret(a));
    EXPECT_TRUE(ShowCaret(a));
    EXPECT_TRUE(ShowCaret(a));  // the creation's own hide
    HWND b = Top(300);
    // The caret belongs to a, so naming another window fails.
    EXPECT_FALSE(HideCaret(b));
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(DestroyCaret());
    EXPECT_TRUE(SetCaretBlinkTime(300));
    EXPECT_EQ(GetCaretBlinkTime(), 300u);
}

TEST_F(FocusTest, CursorShapeAndDisplayCount) {
    HCURSOR c = reinterpret_cast<HCURSOR>(static_cast<LONG_PTR>(0x1234));
    HCURSOR old = SetCursor(c);
    // SetCursor returns the shape it replaces, so this both restores the old one and proves that c
    // was set.
    EXPECT_EQ(SetCursor(old), c);
    // The count starts at 0 and each call returns it after the change: -1, -2, then back to -1.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_TRUE(SetCursorPos(30, 40));
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
}

}  // namespace
