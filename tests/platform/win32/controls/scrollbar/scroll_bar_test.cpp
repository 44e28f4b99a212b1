// The standard scroll bars: the figures and their clamping, visibility, the drawing of the
// thumb and the mouse on arrows, track and thumb.
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/scroll_bars.h"
#include "win32/window_dcs.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

class ScrollBarTest : public WindowTest {
protected:
    // A 200 x 200 window with a vertical bar and no frame.
    HWND MakeBar(DWORD extra = 0) { return Create(WS_POPUP | WS_VISIBLE | WS_VSCROLL | extra, 100, 100, 200, 200); }

    std::vector<WORD> Requests(HWND w, UINT msg = WM_VSCROLL) const {
        std::vector<WORD> out;
        for (const Entry& e : TheLog().entries)
            if (e.hwnd == w && e.msg == msg) out.push_back(LOWORD(e.wParam));
        return out;
    }
};

TEST_F(ScrollBarTest, InfoIsClampedAsDocumented) {
    struct Case {
        int min, max;
        UINT page;
        int pos;
        UINT expectedPage;
        int expectedPos;
    } cases[] = {
        {0, 100, 0, 50, 0, 50},      // no page: any position in the range
        {0, 100, 0, 150, 0, 100},    // beyond the end
        {0, 100, 0, -5, 0, 0},       // before the start
        {0, 100, 10, 95, 10, 91},    // the page's last row ends at nMax
        {0, 100, 1, 100, 1, 100},    // a page of one leaves the whole range
        {0, 100, 500, 30, 101, 0},   // the page never exceeds the range
        {-50, 50, 20, -60, 20, -50},
        {10, 10, 0, 3, 0, 10},       // an empty range
    };
    HWND w = MakeBar();
    for (const Case& c : cases) {
        SCROLLINFO si{sizeof(si), SIF_ALL, c.min, c.max, c.page, c.pos, 0};
        EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, FALSE), c.expectedPos) << c.min << ".." << c.max << " " << c.page;
        SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &got));
        EXPECT_EQ(got.nPage, c.expectedPage);
        EXPECT_EQ(got.nPos, c.expectedPos);
        EXPECT_EQ(got.nTrackPos, c.expectedPos);
    }
    // The simple forms.
    EXPECT_TRUE(SetScrollRange(w, SB_VERT, 0, 20, FALSE));
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 7, FALSE), 10);  // kept from the last case
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 7);
    int lo = -1, hi = -1;
    EXPECT_TRUE(GetScrollRange(w, SB_VERT, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 20);
    SCROLLINFO bad{sizeof(bad), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_EQ(SetScrollInfo(reinterpret_cast<HWND>(0x4321), SB_VERT, &bad, FALSE), 0);
    EXPECT_FALSE(GetScrollInfo(w, 9, &bad));
}

TEST_F(ScrollBarTest, NothingToScrollHidesTheBarUnlessDisableNoScroll) {
    HWND w = MakeBar();
    RECT before;
    GetClientRect(w, &before);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
    RECT after;
    GetClientRect(w, &after);
    EXPECT_EQ(after.right, before.right + GetSystemMetrics(SM_CXVSCROLL));
    si.nMax = 50;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
    si = SCROLLINFO{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(ShowScrollBar(w, SB_VERT, FALSE));
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_ENABLE_BOTH));
    EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH));  // already so
}

// The row of the screen where the thumb's middle is, found by its face colour in the track.
int ThumbCentre(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    qvtest::Image img = qvtest::CaptureScreen();
    int x = r.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    COLORREF track = GetSysColor(COLOR_SCROLLBAR);
    int first = -1, last = -1;
    for (int y = r.top + arrow; y < r.bottom - arrow; ++y)
        if (img.At(x, y) != track) {
            if (first < 0) first = y;
            last = y;
        }
    return first < 0 ? -1 : (first + last) / 2 - r.top;
}

TEST_F(ScrollBarTest, TheThumbFollowsThePositionAndThePage) {
    qvtest::SetSysColor(COLOR_SCROLLBAR, RGB(1, 2, 3));
    HWND w = MakeBar();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 25, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int track = 200 - 2 * arrow;
    int thumb = track * 25 / 100;
    EXPECT_NEAR(ThumbCentre(w), arrow + thumb / 2, 1);
    SetScrollPos(w, SB_VERT, 75, TRUE);  // the last position: the thumb ends at the arrow
    EXPECT_NEAR(ThumbCentre(w), 200 - arrow - thumb / 2, 1);
    SetScrollPos(w, SB_VERT, 37, TRUE);
    EXPECT_NEAR(ThumbCentre(w), arrow + (track - thumb) * 37 / 75 + thumb / 2, 1);
    // Disabled: no thumb.
    EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH);
    EXPECT_EQ(ThumbCentre(w), -1);
}

// With the classic colours (the scroll-bar colour is the face colour) the track is a checker of
// the highlight and face colours, aligned to the window, and the raised thumb is solid face.
TEST_F(ScrollBarTest, TheTrackIsDottedAndTheThumbStandsOut) {
    ASSERT_EQ(GetSysColor(COLOR_SCROLLBAR), GetSysColor(COLOR_3DFACE));
    HWND w = MakeBar();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 25, 50, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    qvtest::PumpUntilIdle();
    qvtest::Image image = qvtest::CaptureWindow(w);
    const int bar = 200 - GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), face = GetSysColor(COLOR_3DFACE);
    const int track = 200 - 2 * arrow, length = track * 25 / 100;
    const int thumbTop = arrow + (track - length) * 50 / 75;
    for (int y = arrow; y < 200 - arrow; ++y) {
        if (y >= thumbTop - 1 && y <= thumbTop + length) continue;
        for (int x = bar; x < 200; ++x)
            ASSERT_EQ(image.At(x, y), (x + y) % 2 ? face : light) << x << "," << y;
    }
    // The thumb: highlight on its top-left, dark shadow on its bottom-right, a solid face inside.
    EXPECT_EQ(image.At(bar + 1, thumbTop + 1), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(image.At(199, thumbTop + 5), GetSysColor(COLOR_3DDKSHADOW));
    for (int y = thumbTop + 2; y < thumbTop + length - 2; ++y)
        for (int x = bar + 2; x < 198; ++x) ASSERT_EQ(image.At(x, y), face) << x << "," << y;
}

// Figures that move no pixel of the bar leave it undrawn; a change made without a redraw is
// drawn by the next redraw asked for. The bar is painted over between steps to see it.
TEST_F(ScrollBarTest, TheBarIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    HWND w = MakeBar();
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const COLORREF paint = RGB(255, 0, 255);
    auto overpaint = [&] {
        HDC dc = GetWindowDC(w);
        RECT bar{200 - width, 0, 200, 200};
        HBRUSH b = CreateSolidBrush(paint);
        FillRect(dc, &bar, b);
        DeleteObject(b);
        ReleaseDC(w, dc);
    };
    // Pixels of the bar still painted over, down its middle column.
    auto painted = [&] {
        qvtest::Image img = qvtest::CaptureWindow(w);
        int n = 0;
        for (int y = 0; y < 200; ++y) n += img.At(200 - width / 2, y) == paint;
        return n;
    };
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 999, 35, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    struct Step {
        int max;
        UINT page;
        int pos;
        BOOL redraw;
        bool drawn;
        const char* what;
    };
    const Step steps[] = {
        {1000, 35, 0, TRUE, false, "one row more: the smallest thumb stays where it is"},
        {1000, 35, 0, TRUE, false, "the same figures again"},
        {1000, 35, 500, TRUE, true, "the thumb moves"},
        {1000, 35, 700, FALSE, false, "moved without a redraw"},
        {1000, 35, 700, TRUE, true, "the figures of the last step, now with a redraw"},
        {1000, 500, 700, TRUE, true, "a longer thumb"},
        {1001, 500, 700, TRUE, false, "a row too few to move a pixel"},
    };
    for (const Step& s : steps) {
        overpaint();
        ASSERT_EQ(painted(), 200);
        si = SCROLLINFO{sizeof(si), SIF_ALL, 0, s.max, s.page, s.pos, 0};
        SetScrollInfo(w, SB_VERT, &si, s.redraw);
        EXPECT_EQ(painted(), s.drawn ? 0 : 200) << s.what;
    }
    // Hiding the bar redraws the window's frame: the client grows over where it was.
    overpaint();
    si = SCROLLINFO{sizeof(si), SIF_ALL, 0, 10, 35, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ScrollBarTest, ArrowsRepeatWhileHeldAndTheTrackPages) {
    qvtest::InstallManualClock(1000);
    HWND w = MakeBar();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 25, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    qvtest::PumpUntilIdle();
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int x = 300 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    qvtest::MovePointer(x, 300 - arrow / 2);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(w), (std::vector<WORD>{SB_LINEDOWN}));
    qvtest::AdvanceClock(400);
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(50);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(w), (std::vector<WORD>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(500);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(w), (std::vector<WORD>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetCapture(), nullptr);

    TheLog().entries.clear();
    qvtest::ClickAt(x, 100 + arrow / 2);
    qvtest::ClickAt(x, 300 - arrow - 5);  // the track below the thumb
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(w), (std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
    HWND w = MakeBar();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 25, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    qvtest::PumpUntilIdle();
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int x = 300 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    qvtest::MovePointer(x, 100 + arrow + 3);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(x, 300);  // far below: the last position
    qvtest::PumpUntilIdle();
    SCROLLINFO got{sizeof(got), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(w, SB_VERT, &got);
    EXPECT_EQ(got.nTrackPos, 75);
    EXPECT_EQ(got.nPos, 0);  // the owner sets the position
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    std::vector<WORD> r = Requests(w);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r.front(), SB_THUMBTRACK);
    EXPECT_EQ(r[r.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(r.back(), SB_ENDSCROLL);
    for (const Entry& e : TheLog().entries) {
        if (e.msg == WM_VSCROLL && LOWORD(e.wParam) == SB_THUMBPOSITION) {
            EXPECT_EQ(HIWORD(e.wParam), 75);
        }
    }
}

}  // namespace
