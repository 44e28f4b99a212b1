// The SCROLLBAR control: requests sent to the parent with the control's handle, repeating
// while the button is held, the figures of SB_CTL, the disabled look and the parent's brush.
#include "platform/win32/user/window_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/drawing.h"
#include "win32/gdi.h"
#include "win32/scrollbar.h"
#include "win32/window_dcs.h"

namespace {

using namespace window_test;

// A parent at (100, 100) with a horizontal bar child at (20, 30), 120 x 17.
class ScrollBarControlTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = Create(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
        bar = CreateWindowExW(0, u"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 20, 30, kWidth, kHeight,
                              parent, reinterpret_cast<HMENU>(100), nullptr, nullptr);
        ASSERT_NE(bar, nullptr);
        arrow = GetSystemMetrics(SM_CXHSCROLL);
        qvtest::PumpUntilIdle();
        TheLog().entries.clear();
    }

    // The requests the parent received from the bar, checking that each names the bar.
    std::vector<WORD> Requests() const {
        std::vector<WORD> out;
        for (const Entry& e : TheLog().entries)
            if (e.hwnd == parent && e.msg == WM_HSCROLL) {
                EXPECT_EQ(reinterpret_cast<HWND>(e.lParam), bar);
                out.push_back(LOWORD(e.wParam));
            }
        return out;
    }

    // Screen points on the bar.
    int Y() const { return 130 + kHeight / 2; }
    int LeftArrowX() const { return 120 + arrow / 2; }
    int RightArrowX() const { return 120 + kWidth - arrow / 2; }

    // Whether the arrow at client x `left` looks as DrawFrameControl draws it in `state`.
    bool ArrowLooks(int left, UINT state) const {
        qvtest::Canvas reference = qvtest::CreateCanvas(arrow, kHeight);
        RECT r{0, 0, arrow, kHeight};
        DrawFrameControl(reference.dc, &r, DFC_SCROLL, state);
        qvtest::Image shown = qvtest::CaptureWindow(bar);
        bool same = true;
        for (int y = 0; y < kHeight && same; ++y)
            for (int x = 0; x < arrow && same; ++x) same = shown.At(left + x, y) == reference.Pixel(x, y);
        DeleteDC(reference.dc);
        DeleteObject(reference.bitmap);
        return same;
    }

    static constexpr int kWidth = 120;
    static constexpr int kHeight = 17;
    HWND parent = nullptr;
    HWND bar = nullptr;
    int arrow = 0;
};

TEST_F(ScrollBarControlTest, ArrowsSendLineRequestsAndRepeatWhileHeldOnTheArrow) {
    qvtest::InstallManualClock(1000);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    qvtest::MovePointer(LeftArrowX(), Y());
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(), (std::vector<WORD>{SB_LINELEFT}));
    EXPECT_EQ(GetCapture(), bar);
    EXPECT_TRUE(ArrowLooks(0, DFCS_SCROLLLEFT | DFCS_PUSHED));
    qvtest::AdvanceClock(399);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests().size(), 1u);  // the first repeat waits 400 ms
    qvtest::AdvanceClock(1);
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(50);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(), (std::vector<WORD>{SB_LINELEFT, SB_LINELEFT, SB_LINELEFT}));
    // Off the arrow it pauses and looks raised; back on it, it goes on.
    qvtest::MovePointer(LeftArrowX(), Y() + 40);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(ArrowLooks(0, DFCS_SCROLLLEFT));
    qvtest::AdvanceClock(200);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests().size(), 3u);
    qvtest::MovePointer(LeftArrowX(), Y());
    qvtest::AdvanceClock(50);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests().size(), 4u);
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(500);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(), (std::vector<WORD>{SB_LINELEFT, SB_LINELEFT, SB_LINELEFT, SB_LINELEFT, SB_ENDSCROLL}));
    EXPECT_EQ(GetCapture(), nullptr);

    TheLog().entries.clear();
    qvtest::ClickAt(RightArrowX(), Y());
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(), (std::vector<WORD>{SB_LINERIGHT, SB_ENDSCROLL}));
}

TEST_F(ScrollBarControlTest, TheFiguresAreThoseOfSbCtl) {
    int lo = -1, hi = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));  // a control's range starts empty
    EXPECT_EQ(hi, 0);
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 20, FALSE));
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 25, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);  // clamped to the range
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 20);
    SendMessageW(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 20);
    EXPECT_EQ(SendMessageW(bar, SBM_SETPOS, 5, TRUE), 20);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 10, 95, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 90);
    SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.nMax, 99);
    EXPECT_EQ(got.nPage, 10u);
    EXPECT_EQ(got.nPos, 90);
    // The control's figures are its own, not those of a window bar.
    EXPECT_EQ(GetScrollPos(bar, SB_HORZ), 0);
    EXPECT_FALSE(GetWindowLongPtrW(bar, GWL_STYLE) & WS_HSCROLL);
    // A range with nothing to scroll keeps the control shown.
    SetScrollRange(bar, SB_CTL, 0, 0, TRUE);
    EXPECT_TRUE(IsWindowVisible(bar));
}

TEST_F(ScrollBarControlTest, ADisabledBarGreysItsArrowsAndAnswersNoClick) {
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(ArrowLooks(0, DFCS_SCROLLLEFT));
    EXPECT_TRUE(ArrowLooks(kWidth - arrow, DFCS_SCROLLRIGHT));
    EnableWindow(bar, FALSE);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(ArrowLooks(0, DFCS_SCROLLLEFT | DFCS_INACTIVE));
    EXPECT_TRUE(ArrowLooks(kWidth - arrow, DFCS_SCROLLRIGHT | DFCS_INACTIVE));
    qvtest::ClickAt(LeftArrowX(), Y());
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(Requests().empty());
    EnableWindow(bar, TRUE);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(ArrowLooks(0, DFCS_SCROLLLEFT));

    // One arrow disabled: it greys and ignores presses; the other still works.
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LEFT));
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(ArrowLooks(0, DFCS_SCROLLLEFT | DFCS_INACTIVE));
    EXPECT_TRUE(ArrowLooks(kWidth - arrow, DFCS_SCROLLRIGHT));
    qvtest::ClickAt(LeftArrowX(), Y());
    qvtest::ClickAt(RightArrowX(), Y());
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(), (std::vector<WORD>{SB_LINERIGHT, SB_ENDSCROLL}));
}

TEST_F(ScrollBarControlTest, TheParentGivesTheTrackBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (h == parent && msg == WM_CTLCOLORSCROLLBAR && reinterpret_cast<HWND>(l) == bar)
            return reinterpret_cast<LRESULT>(red);
        return std::nullopt;
    };
    InvalidateRect(bar, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    bool asked = false;
    for (const Entry& e : TheLog().entries)
        asked = asked || (e.hwnd == parent && e.msg == WM_CTLCOLORSCROLLBAR && e.wParam != 0);
    EXPECT_TRUE(asked);
    qvtest::Image shown = qvtest::CaptureWindow(bar);
    // No range: no thumb, the whole track is the parent's brush.
    for (int x = arrow; x < kWidth - arrow; ++x) ASSERT_EQ(shown.At(x, kHeight / 2), RGB(255, 0, 0)) << x;

    // The default answer keeps the classic checker of highlight and face.
    TheLog().hook = nullptr;
    InvalidateRect(bar, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    shown = qvtest::CaptureWindow(bar);
    EXPECT_NE(shown.At(arrow + 1, 3), shown.At(arrow + 2, 3));
    EXPECT_EQ(shown.At(arrow + 1, 3), shown.At(arrow + 2, 4));
    DeleteObject(red);
}

TEST_F(ScrollBarControlTest, DraggingTheThumbReportsTrackAndFinalPositions) {
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 25, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(120 + arrow + 3, Y());
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(400, Y());  // far right: the last position
    qvtest::PumpUntilIdle();
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    std::vector<WORD> r = Requests();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.front(), SB_THUMBTRACK);
    EXPECT_EQ(r[r.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(r.back(), SB_ENDSCROLL);
    for (const Entry& e : TheLog().entries) {
        if (e.msg == WM_HSCROLL && LOWORD(e.wParam) == SB_THUMBPOSITION) {
            EXPECT_EQ(HIWORD(e.wParam), 75);
        }
    }
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // the owner moves it
}

}  // namespace
