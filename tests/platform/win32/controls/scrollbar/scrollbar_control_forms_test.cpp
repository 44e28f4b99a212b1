// The SCROLLBAR control's vertical form, its figures set with and without the redraw flag,
// queries that fail and leave their outputs alone, SB_CTL on a window of another class (asked
// through the SBM_ messages), SIF_DISABLENOSCROLL, page clicks that stop under the pointer and
// thumb tracking with SB_THUMBTRACK / SB_THUMBPOSITION.
#include "platform/win32/user/window_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/drawing.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/scrollbar.h"
#include "win32/window_dcs.h"

namespace {

using namespace window_test;

// A parent at (100, 100) with a control at (20, 30); the form and size are each case's.
class ScrollBarFormsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = Create(WS_POPUP | WS_VISIBLE, 100, 100, 300, 300);
        ASSERT_NE(parent, nullptr);
    }
    HWND MakeBar(DWORD form, int cx, int cy) {
        HWND h = CreateWindowExW(0, u"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | form, 20, 30, cx, cy, parent,
                                 reinterpret_cast<HMENU>(100), nullptr, nullptr);
        qvtest::PumpUntilIdle();
        TheLog().entries.clear();
        return h;
    }
    // The requests (and the position they carry) the parent received as `msg`.
    std::vector<std::pair<WORD, WORD>> Requests(HWND bar, UINT msg) const {
        std::vector<std::pair<WORD, WORD>> out;
        for (const Entry& e : TheLog().entries)
            if (e.hwnd == parent && e.msg == msg) {
                EXPECT_EQ(reinterpret_cast<HWND>(e.lParam), bar);
                out.emplace_back(LOWORD(e.wParam), HIWORD(e.wParam));
            }
        return out;
    }
    // Where the thumb starts along the bar (client coordinates), found by its raised edge:
    // the first pixel of the track's middle line that is the face colour.
    static int ThumbStart(HWND bar, bool vertical) {
        qvtest::Image shot = qvtest::CaptureWindow(bar, true);
        RECT c;
        GetClientRect(bar, &c);
        int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
        int length = vertical ? c.bottom : c.right;
        for (int k = arrow; k < length - arrow; ++k) {
            COLORREF px = vertical ? shot.At(c.right / 2, k) : shot.At(k, c.bottom / 2);
            COLORREF next = vertical ? shot.At(c.right / 2, k + 1) : shot.At(k + 1, c.bottom / 2);
            // The checkered track alternates; the thumb's face does not.
            if (px == GetSysColor(COLOR_BTNFACE) && next == px) return k - 2;
        }
        return -1;
    }
    HWND parent = nullptr;
};

TEST_F(ScrollBarFormsTest, TheVerticalFormHasUpAndDownArrowsAndSendsVerticalRequests) {
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    HWND bar = MakeBar(SBS_VERT, cx, 150);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    qvtest::PumpUntilIdle();
    // The arrows look as the frame control draws them.
    for (auto [top, state] : {std::pair{0, DFCS_SCROLLUP}, std::pair{150 - arrow, DFCS_SCROLLDOWN}}) {
        qvtest::Canvas reference = qvtest::CreateCanvas(cx, arrow);
        RECT r{0, 0, cx, arrow};
        DrawFrameControl(reference.dc, &r, DFC_SCROLL, static_cast<UINT>(state));
        qvtest::Image shown = qvtest::CaptureWindow(bar, true);
        for (int y = 0; y < arrow; ++y)
            for (int x = 0; x < cx; ++x) ASSERT_EQ(shown.At(x, top + y), reference.Pixel(x, y)) << x << "," << y;
        DeleteDC(reference.dc);
        DeleteObject(reference.bitmap);
    }
    qvtest::ClickAt(120 + cx / 2, 130 + arrow / 2);
    qvtest::ClickAt(120 + cx / 2, 130 + 150 - arrow / 2);
    qvtest::PumpUntilIdle();
    using R = std::vector<std::pair<WORD, WORD>>;
    EXPECT_EQ(Requests(bar, WM_VSCROLL), (R{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_TRUE(Requests(bar, WM_HSCROLL).empty());
}

TEST_F(ScrollBarFormsTest, TheRedrawFlagDecidesWhetherTheThumbMovesAtOnce) {
    HWND bar = MakeBar(SBS_HORZ, 200, 17);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    qvtest::PumpUntilIdle();
    const int atStart = ThumbStart(bar, false);
    ASSERT_GT(atStart, 0);

    si.fMask = SIF_POS;
    si.nPos = 80;
    SetScrollInfo(bar, SB_CTL, &si, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 80);
    EXPECT_EQ(ThumbStart(bar, false), atStart) << "not drawn again without the flag";
    InvalidateRect(bar, nullptr, FALSE);
    qvtest::PumpUntilIdle();
    const int atEnd = ThumbStart(bar, false);
    EXPECT_GT(atEnd, atStart);

    // With the flag it moves before any message is handled; the range and position
    // functions take the same flag.
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    EXPECT_EQ(ThumbStart(bar, false), atStart);
    SetScrollPos(bar, SB_CTL, 80, FALSE);
    EXPECT_EQ(ThumbStart(bar, false), atStart);
    SetScrollRange(bar, SB_CTL, 0, 99, TRUE);
    EXPECT_EQ(ThumbStart(bar, false), atEnd);
}

TEST_F(ScrollBarFormsTest, AFailedQueryLeavesItsOutputsAlone) {
    HWND bar = MakeBar(SBS_HORZ, 200, 17);
    SetScrollRange(bar, SB_CTL, 5, 50, FALSE);
    SCROLLINFO si{sizeof(si), 0, -7, -7, 7, -7, -7};
    SetLastError(0);
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &si)) << "a mask asking for nothing";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(si.nMin, -7);
    EXPECT_EQ(si.nMax, -7);
    EXPECT_EQ(si.nPos, -7);
    EXPECT_EQ(si.nPage, 7u);

    int lo = -7, hi = -7;
    EXPECT_FALSE(GetScrollRange(nullptr, SB_CTL, &lo, &hi));
    EXPECT_FALSE(GetScrollRange(bar, 7, &lo, &hi));
    HWND gone = MakeBar(SBS_HORZ, 50, 17);
    DestroyWindow(gone);
    EXPECT_FALSE(GetScrollRange(gone, SB_CTL, &lo, &hi));
    si.fMask = SIF_ALL;
    EXPECT_FALSE(GetScrollInfo(gone, SB_CTL, &si));
    EXPECT_EQ(lo, -7);
    EXPECT_EQ(hi, -7);
    EXPECT_EQ(si.nPos, -7);
    EXPECT_EQ(GetScrollPos(gone, SB_CTL), 0);

    // A window of another class answers SB_CTL only through the SBM_ messages: a plain one
    // does not, so the query fails and nothing is written.
    HWND plain = Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, 5);
    EXPECT_FALSE(GetScrollInfo(plain, SB_CTL, &si));
    EXPECT_FALSE(GetScrollRange(plain, SB_CTL, &lo, &hi));
    EXPECT_EQ(si.nMax, -7);
    EXPECT_EQ(lo, -7);
}

TEST_F(ScrollBarFormsTest, ACustomScrollBarIsAskedThroughItsMessages) {
    HWND custom = Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, 6);
    SCROLLINFO held{sizeof(held), SIF_ALL, 0, 40, 4, 12, 0};
    std::vector<UINT> asked;
    TheLog().hook = [&](HWND h, UINT msg, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (h != custom) return std::nullopt;
        if (msg == SBM_GETSCROLLINFO) {
            auto* si = reinterpret_cast<SCROLLINFO*>(l);
            asked.push_back(msg);
            if (si->fMask & SIF_RANGE) {
                si->nMin = held.nMin;
                si->nMax = held.nMax;
            }
            if (si->fMask & SIF_POS) si->nPos = held.nPos;
            return TRUE;
        }
        if (msg == SBM_SETSCROLLINFO) {
            asked.push_back(msg);
            EXPECT_EQ(w, static_cast<WPARAM>(TRUE)) << "the redraw flag";
            held.nPos = reinterpret_cast<const SCROLLINFO*>(l)->nPos;
            return held.nPos;
        }
        return std::nullopt;
    };
    int lo = 0, hi = 0;
    EXPECT_TRUE(GetScrollRange(custom, SB_CTL, &lo, &hi));
    EXPECT_EQ(hi, 40);
    EXPECT_EQ(SetScrollPos(custom, SB_CTL, 30, TRUE), 12);
    EXPECT_EQ(GetScrollPos(custom, SB_CTL), 30);
    EXPECT_EQ(asked, (std::vector<UINT>{SBM_GETSCROLLINFO, SBM_GETSCROLLINFO, SBM_SETSCROLLINFO, SBM_GETSCROLLINFO}));
    TheLog().hook = nullptr;
}

TEST_F(ScrollBarFormsTest, DisableNoScrollGreysAControlWithNothingToScroll) {
    HWND bar = MakeBar(SBS_HORZ, 200, 17);
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    EXPECT_TRUE(IsWindowVisible(bar)) << "a control is not removed";
    qvtest::ClickAt(120 + arrow / 2, 130 + 8);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(Requests(bar, WM_HSCROLL).empty()) << "both arrows disabled";
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH)) << "already so";

    si.nMax = 99;
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    qvtest::ClickAt(120 + arrow / 2, 130 + 8);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(bar, WM_HSCROLL).size(), 2u) << "enabled again";
    // Without the flag the arrows are left as they are.
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LEFT);
    si.fMask = SIF_RANGE;
    si.nMax = 5;
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LEFT));
}

TEST_F(ScrollBarFormsTest, PageClicksRepeatUntilTheThumbReachesThePointer) {
    qvtest::InstallManualClock(1000);
    HWND bar = MakeBar(SBS_HORZ, 200, 17);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    // The parent scrolls by a page for each page request, as owners do.
    TheLog().hook = [&](HWND h, UINT msg, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (h == parent && msg == WM_HSCROLL) {
            int pos = GetScrollPos(bar, SB_CTL);
            if (LOWORD(w) == SB_PAGERIGHT) SetScrollPos(bar, SB_CTL, pos + 10, TRUE);
            if (LOWORD(w) == SB_PAGELEFT) SetScrollPos(bar, SB_CTL, pos - 10, TRUE);
        }
        return std::nullopt;
    };
    qvtest::PumpUntilIdle();
    // A point on the track about half way along.
    qvtest::MovePointer(120 + 100, 130 + 8);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    for (int i = 0; i < 20; ++i) {
        qvtest::AdvanceClock(400);
        qvtest::PumpUntilIdle();
    }
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    std::vector<std::pair<WORD, WORD>> r = Requests(bar, WM_HSCROLL);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.back().first, SB_ENDSCROLL);
    for (size_t k = 0; k + 1 < r.size(); ++k) EXPECT_EQ(r[k].first, SB_PAGERIGHT) << k;
    // It stopped with the thumb under the pointer, well before the end of the range.
    const int pos = GetScrollPos(bar, SB_CTL);
    EXPECT_GT(pos, 30);
    EXPECT_LT(pos, 70);

    // Left of the thumb the requests page left.
    TheLog().entries.clear();
    qvtest::ClickAt(120 + GetSystemMetrics(SM_CXHSCROLL) + 2, 130 + 8);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Requests(bar, WM_HSCROLL).front().first, SB_PAGELEFT);
    TheLog().hook = nullptr;
}

TEST_F(ScrollBarFormsTest, TheVerticalThumbTracksAndEndsWithItsPosition) {
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    HWND bar = MakeBar(SBS_VERT, cx, 200);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 100, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    qvtest::PumpUntilIdle();
    const int thumb = ThumbStart(bar, true);
    ASSERT_EQ(thumb, arrow);
    qvtest::MovePointer(120 + cx / 2, 130 + arrow + 4);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(120 + cx / 2, 130 + arrow + 4 + 40);
    qvtest::PumpUntilIdle();
    SCROLLINFO during{sizeof(during), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &during));
    EXPECT_EQ(during.nPos, 0) << "the position is the owner's to set";
    EXPECT_GT(during.nTrackPos, 0);
    EXPECT_GT(ThumbStart(bar, true), thumb) << "the thumb follows the pointer";
    qvtest::MovePointer(120 + cx / 2, 600);  // past the end: the last position
    qvtest::PumpUntilIdle();
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    std::vector<std::pair<WORD, WORD>> r = Requests(bar, WM_VSCROLL);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r.front(), (std::pair<WORD, WORD>{SB_THUMBTRACK, 0}));
    EXPECT_EQ(r[1].first, SB_THUMBTRACK);
    EXPECT_EQ(r[1].second, static_cast<WORD>(during.nTrackPos));
    EXPECT_EQ(r[r.size() - 2], (std::pair<WORD, WORD>{SB_THUMBPOSITION, 901}));
    EXPECT_EQ(r.back().first, SB_ENDSCROLL);
    SCROLLINFO after{sizeof(after), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &after);
    EXPECT_EQ(after.nTrackPos, 0) << "no longer tracking: the position";
    EXPECT_EQ(ThumbStart(bar, true), thumb) << "back where the position puts it";
}

}  // namespace
