// Sizing by the user: a press where WM_NCHITTEST answers a sizing code runs the move-size
// loop with the documented messages, within the tracking sizes; Escape puts the window back.
#include <algorithm>

#include "platform/win32/user/window_test_support.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/detail/size_track.h"

namespace {

using namespace window_test;

// Checks sizing first as plain rectangle arithmetic, then as whole drags on a live window, and
// last as a resize made by code. For the drags, a fixture hook gives the window a grip and a
// minimum size and can limit the width. A gesture is queued before the button goes down, because
// the loop runs while the press is being handled and takes its steps from there. The tests then
// read the final rectangle, the capture and the message log.
TEST(SizeTrackTest, EachEdgeMovesOnlyItsSidesWithinTheTrackingSizes) {
    MINMAXINFO limits{};
    limits.ptMinTrackSize = POINT{50, 40};
    limits.ptMaxTrackSize = POINT{300, 200};
    // The start is 100 x 80. Moving the lower-right corner by (-90, -70) would leave 10 x 10, so
    // the minimum 50 x 40 puts it at (150, 140). From the top-left the same minimum is measured
    // back from the fixed corner: 200 - 50 = 150 and 180 - 40 = 140.
    const RECT start{100, 100, 200, 180};
    struct Case {
        WPARAM edge;
        LONG dx, dy;
        RECT expected;
    } cases[] = {
        {WMSZ_BOTTOMRIGHT, 30, 10, {100, 100, 230, 190}},
        {WMSZ_RIGHT, 30, 10, {100, 100, 230, 180}},
        {WMSZ_BOTTOM, 30, 10, {100, 100, 200, 190}},
        {WMSZ_LEFT, -20, 5, {80, 100, 200, 180}},
        {WMSZ_TOPLEFT, 10, -10, {110, 90, 200, 180}},
        {WMSZ_TOPRIGHT, 5, 5, {100, 105, 205, 180}},
        {WMSZ_BOTTOMLEFT, 5, 5, {105, 100, 200, 185}},
        {WMSZ_BOTTOMRIGHT, -90, -70, {100, 100, 150, 140}},  // held at the minimum
        {WMSZ_TOPLEFT, 90, 70, {150, 140, 200, 180}},        // the fixed corner stays
        {WMSZ_BOTTOMRIGHT, 500, 500, {100, 100, 400, 300}},  // and at the maximum
    };
    for (const Case& c : cases) {
        RECT r = win32::detail::TrackedRect(start, c.edge, c.dx, c.dy, limits);
        EXPECT_TRUE(EqualRect(&r, &c.expected)) << c.edge << " " << c.dx << "," << c.dy << ": " << r.left << ","
                                                << r.top << "," << r.right << "," << r.bottom;
    }
    EXPECT_EQ(win32::detail::SizingEdge(HTBOTTOMRIGHT), WMSZ_BOTTOMRIGHT);
    EXPECT_EQ(win32::detail::SizingEdge(HTLEFT), WMSZ_LEFT);
    EXPECT_EQ(win32::detail::SizingEdge(HTSIZE), WMSZ_BOTTOMRIGHT);
    // A caption is no sizing edge, and 0 stands for none.
    EXPECT_EQ(win32::detail::SizingEdge(HTCAPTION), 0u);
}

class WindowSizingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A window without a sizing border whose lower-right 10 x 10 pixels size it, as a grip
        // does; the minimum tracking size is 120 x 90.
        TheLog().hook = [this](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // The member is still null while Create runs, so messages sent during creation also
            // pass through here unanswered.
            if (hwnd != window) return std::nullopt;
            if (msg == WM_NCHITTEST) {
                RECT r{};
                GetWindowRect(hwnd, &r);
                // The screen coordinates are packed as signed 16-bit halves. Without the casts a
                // negative position would turn into a large positive one.
                POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
                // With the window at (100, 100) and 200 x 150 in size, the grip starts at (290,
                // 240), so the press at (295, 245) hits it. PtInRect keeps out points on or past
                // the right and bottom edges.
                if (p.x >= r.right - 10 && p.y >= r.bottom - 10 && PtInRect(&r, p)) return HTBOTTOMRIGHT;
                return std::nullopt;
            }
            if (msg == WM_GETMINMAXINFO) {
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{120, 90};
                return 0;
            }
            // Zero switches the limit off. The lParam points at the proposed rectangle, which is
            // edited in place, and TRUE tells the loop to use the change.
            if (msg == WM_SIZING && clampWidthTo) {
                auto* r = reinterpret_cast<RECT*>(lParam);
                r->right = std::min<LONG>(r->right, r->left + clampWidthTo);
                return TRUE;
            }
            return std::nullopt;
        };
        window = Create(WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 200, 150);
        qvtest::PumpUntilIdle();
        // Drops the messages of creation and first painting, so order and count checks see only
        // what the test causes.
        TheLog().entries.clear();
    }
    // Presses at the grip (295, 245), plays the gesture and runs the loop.
    void Drag(qvtest::DragGesture gesture) {
        qvtest::QueueDragGesture(std::move(gesture));
        qvtest::MovePointer(295, 245);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
        EXPECT_EQ(qvtest::PendingDragSteps(), 0u);
    }
    RECT WindowRect() const {
        RECT r{};
        GetWindowRect(window, &r);
        return r;
    }
    HWND window = nullptr;
    LONG clampWidthTo = 0;
};

TEST_F(WindowSizingTest, APressOnASizingCodeRunsTheLoopWithItsMessagesInOrder) {
    // The size follows the distance from the press, not the sum of the moves: (345, 285) is (50,
    // 40) away from (295, 245), which turns 200 x 150 into 250 x 190.
    Drag(qvtest::DragGesture().MoveTo(325, 265).MoveTo(345, 285).Release());
    RECT r = WindowRect();
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 190);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(GetCapture(), nullptr);
    auto order =
        TheLog().Only({WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_GETMINMAXINFO, WM_SIZING, WM_SIZE, WM_EXITSIZEMOVE});
    std::vector<UINT> messages;
    for (auto& [h, m] : order)
        if (h == window) messages.push_back(m);
    std::vector<UINT> expected{WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_GETMINMAXINFO, WM_SIZING};
    std::vector<UINT> step(messages.begin(), messages.end());
    // Stops the test before the iterator arithmetic below would run past the end of a shorter
    // list.
    ASSERT_GE(step.size(), 4u);
    EXPECT_EQ(std::vector<UINT>(step.begin(), step.begin() + 4), expected);
    EXPECT_EQ(step.back(), static_cast<UINT>(WM_EXITSIZEMOVE));
    // One WM_SIZING and one WM_SIZE for each of the two moves; the release adds neither.
    EXPECT_EQ(std::count(step.begin(), step.end(), WM_SIZING), 2);
    EXPECT_EQ(std::count(step.begin(), step.end(), WM_SIZE), 2);
    for (const Entry& e : TheLog().entries) {
        if (e.hwnd != window) continue;
        if (e.msg == WM_SYSCOMMAND) {
            // The command carries the edge in its low bits, added to SC_SIZE.
            EXPECT_EQ(e.wParam, SC_SIZE + WMSZ_BOTTOMRIGHT);
        }
        if (e.msg == WM_SIZING) {
            EXPECT_EQ(e.wParam, WMSZ_BOTTOMRIGHT);
        }
    }
}

TEST_F(WindowSizingTest, TheMinimumTrackingSizeAndWmSizingBoundTheRectangle) {
    // The move is (-145, -95) from the press, which would leave 55 x 55; the minimum raises it to
    // 120 x 90.
    Drag(qvtest::DragGesture().MoveTo(150, 150).Release());
    RECT r = WindowRect();
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 90);
    clampWidthTo = 230;
    qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(400, 260).Release());
    // The window now ends at (220, 190), so the fixed press point of Drag would miss it and the
    // grip is pressed at (217, 187) instead. Moving to (400, 260) adds (183, 73): the width of 303
    // is cut to 230, while the bottom goes freely from 190 to 263.
    qvtest::MovePointer(r.right - 3, r.bottom - 3);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    r = WindowRect();
    EXPECT_EQ(r.right - r.left, 230);  // WM_SIZING's answer is taken
    EXPECT_EQ(r.bottom, 263);
}

TEST_F(WindowSizingTest, EscapePutsTheWindowBackAndEndsTheLoop) {
    // The move alone would give 245 x 205, so finding 200 x 150 afterwards shows that the size was
    // restored. The gesture ends with the key instead of a release, and the KeyUp below lifts that
    // key again.
    Drag(qvtest::DragGesture().MoveTo(340, 300).KeyDown(VK_ESCAPE));
    qvtest::KeyUp(VK_ESCAPE);
    RECT r = WindowRect();
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 150);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TheLog().Messages(window).back(), static_cast<UINT>(WM_EXITSIZEMOVE));
}

TEST_F(WindowSizingTest, AMaximisedWindowIsNotSized) {
    ShowWindow(window, SW_MAXIMIZE);
    qvtest::PumpUntilIdle();
    RECT before = WindowRect();
    // Sent directly, so the refusal does not depend on hit testing.
    SendMessageW(window, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, MAKELPARAM(10, 10));
    RECT after = WindowRect();
    EXPECT_TRUE(EqualRect(&before, &after));
    // An unchanged rectangle could also come from a loop that moved nothing; the absent message
    // shows that none was entered.
    EXPECT_EQ(TheLog().Only({WM_ENTERSIZEMOVE}).size(), 0u);
}

}  // namespace

namespace {

using namespace window_test;

class FrameResizeTest : public WindowTest {};

TEST_F(FrameResizeTest, ResizingAFramedWindowDrawsItsFrameAtTheNewSize) {
    HWND w = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 50, 50, 200, 120, nullptr, 0, 0, u"Frame");
    qvtest::PumpUntilIdle();
    qvtest::Image before = qvtest::CaptureWindow(w);
    // The last column of the 200-pixel width, halfway down, serves as the colour to find again at
    // x = 299 after the resize.
    const COLORREF edge = before.At(199, 60);
    ::SetWindowPos(w, nullptr, 0, 0, 300, 160, SWP_NOMOVE | SWP_NOZORDER);
    qvtest::PumpUntilIdle();
    qvtest::Image after = qvtest::CaptureWindow(w);
    EXPECT_EQ(after.At(299, 60), edge);
    // Column 250 lies beyond the old width, so only drawing at the new size can give it the
    // caption's colour.
    EXPECT_EQ(after.At(250, 8), after.At(100, 8));       // the caption fills the new width
    EXPECT_EQ(after.At(250, 159), before.At(100, 119));  // the bottom edge runs to the new corner
}

}  // namespace
