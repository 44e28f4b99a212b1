// The self-painted tooltip and the scroll tip: the shared class, brush and font; sizing to
// the text without moving; hiding on relayed mouse input; and the scroll tip beside the
// dragged thumb of a window's own bars, kept on the nearest monitor's work area.
#include "controls/tooltips/tool_tip.h"

#include <gtest/gtest.h>

#include <climits>

#include "controls/tooltips/scroll_tool_tip.h"
#include "qvtest/input.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/scroll_bars.h"

namespace {

class ToolTipTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Tags", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                                   CRect(100, 100, 400, 400), nullptr, 0));
    }
    void TearDown() override {
        owner.DestroyWindow();
        PlatformTest::TearDown();
    }
    void SetBar(int bar, int minimum, int maximum, UINT page, int pos) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = minimum;
        si.nMax = maximum;
        si.nPage = page;
        si.nPos = pos;
        ::SetScrollInfo(owner.GetSafeHwnd(), bar, &si, TRUE);
    }
    CRect TipRect(const CWnd& tip) {
        CRect r;
        ::GetWindowRect(tip.GetSafeHwnd(), &r);
        return r;
    }
    CWnd owner;
};

TEST_F(ToolTipTest, TipsShareTheClassBrushAndFontAndStayHiddenUntilShown) {
    AF_CToolTip a, b;
    ASSERT_TRUE(a.Create(&owner));
    CString cls = AF_CToolTip::m_strWndClass;
    HGDIOBJ brush = AF_CToolTip::m_brBackground.GetSafeHandle();
    HGDIOBJ font = AF_CToolTip::m_fntFont.GetSafeHandle();
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(b.Create(&owner));
    EXPECT_EQ(AF_CToolTip::m_strWndClass, cls);
    EXPECT_EQ(AF_CToolTip::m_brBackground.GetSafeHandle(), brush);
    EXPECT_EQ(b.m_hFont, static_cast<HFONT>(font));
    EXPECT_FALSE(::IsWindowVisible(a.GetSafeHwnd()));
    // 10 points of cell height at 96 dpi.
    LOGFONTW lf{};
    AF_CToolTip::m_fntFont.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, 13);
    a.DestroyWindow();
    EXPECT_EQ(AF_CToolTip::m_fntFont.GetSafeHandle(), font);  // destroying a tip keeps them
    b.DestroyWindow();
}

TEST_F(ToolTipTest, SetTextGrowsTheTipRightAndDownWithoutMovingIt) {
    AF_CToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    ::SetWindowPos(tip.GetSafeHwnd(), nullptr, 200, 150, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    tip.SetText(u"Timer_1");
    CRect small = TipRect(tip);
    tip.SetText(u"Timer_1.Preset and more");
    CRect large = TipRect(tip);
    EXPECT_EQ(large.TopLeft(), CPoint(200, 150));
    EXPECT_EQ(small.TopLeft(), CPoint(200, 150));
    EXPECT_GT(large.Width(), small.Width());
    // Painted on the tooltip colours.
    qvtest::PumpUntilIdle();
    qvtest::Image image = qvtest::CaptureWindow(tip.GetSafeHwnd(), true);
    EXPECT_EQ(image.At(image.width - 2, 1), ::GetSysColor(COLOR_INFOBK));
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, RelayedMouseInputHidesTheTipUnlessAButtonIsDown) {
    AF_CToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    ::SetWindowPos(tip.GetSafeHwnd(), nullptr, 500, 500, 40, 16, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    MSG move{owner.GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, {}};
    qvtest::MovePointer(200, 200);  // over the owner, whose queue learns the button
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    tip.RelayEvent(&move, &tip);
    EXPECT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    MSG key{owner.GetSafeHwnd(), WM_KEYDOWN, 0, 0, 0, {}};
    tip.RelayEvent(&key, &tip);
    EXPECT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    tip.RelayEvent(&move, &tip);
    EXPECT_FALSE(::IsWindowVisible(tip.GetSafeHwnd()));
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, TheScrollTipLivesFromTheFirstTrackToTheThumbPosition) {
    AF_CScrollToolTip tip;
    SetBar(SB_VERT, 0, 100, 10, 45);
    EXPECT_TRUE(tip.HandleScrollMessage(&owner, SB_THUMBTRACK, SB_VERT, u"Tag_045", nullptr));
    ASSERT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    EXPECT_NE(::GetActiveWindow(), tip.GetSafeHwnd());
    CRect r = TipRect(tip);
    CRect client;
    ::GetClientRect(owner.GetSafeHwnd(), &client);
    // Beside the vertical bar, outside the client area, centred on the track position.
    const int cxV = AF_CToolTip::m_sizeVScroll.cx, cyV = AF_CToolTip::m_sizeVScroll.cy;
    CPoint origin(0, 0);
    ::ClientToScreen(owner.GetSafeHwnd(), &origin);
    int track = client.bottom - 2 * cyV;
    int p = (10 / 2 - 0 + 45) * track / 100;
    EXPECT_EQ(r.left, origin.x + client.Width() + cxV);
    EXPECT_EQ(r.top, origin.y + cyV - r.Height() / 2 + p);
    // Other codes leave it, the thumb position removes it, and it can be used again.
    EXPECT_TRUE(tip.HandleScrollMessage(&owner, SB_ENDSCROLL, SB_VERT, u"x", nullptr));
    EXPECT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    EXPECT_TRUE(tip.HandleScrollMessage(&owner, SB_THUMBPOSITION, SB_VERT, u"x", nullptr));
    EXPECT_FALSE(::IsWindow(tip.GetSafeHwnd()));
    EXPECT_TRUE(tip.HandleScrollMessage(&owner, SB_THUMBTRACK, SB_VERT, u"again", nullptr));
    EXPECT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, AHorizontalBarWithoutAPageCentresOnTheThumbAndAnEmptyRangeGoesToTheOrigin) {
    AF_CScrollToolTip tip;
    SetBar(SB_HORZ, 0, 50, 0, 25);
    ASSERT_TRUE(tip.HandleScrollMessage(&owner, SB_THUMBTRACK, SB_HORZ, u"Tag", nullptr));
    CRect r = TipRect(tip);
    CRect client;
    ::GetClientRect(owner.GetSafeHwnd(), &client);
    const int cxH = AF_CToolTip::m_sizeHScroll.cx, thumbX = AF_CToolTip::m_sizeThumb.cx;
    int track = client.right - 2 * cxH - thumbX;
    int p = 25 * track / 50;
    CPoint origin(0, 0);
    ::ClientToScreen(owner.GetSafeHwnd(), &origin);
    EXPECT_EQ(r.left, origin.x + cxH - r.Width() / 2 + p + thumbX / 2);
    // An empty range: the screen's origin, not moved at the left or top.
    SetBar(SB_HORZ, 7, 7, 0, 7);
    tip.HandleScrollMessage(&owner, SB_THUMBTRACK, SB_HORZ, u"Tag", nullptr);
    EXPECT_EQ(TipRect(tip).TopLeft(), CPoint(0, 0));
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, AWideRangeComputesTheTrackOffsetWithoutOverflow) {
    AF_CScrollToolTip tip;
    SetBar(SB_VERT, 0, INT_MAX - 1, 0, (INT_MAX - 1) / 2);
    ASSERT_TRUE(tip.HandleScrollMessage(&owner, SB_THUMBTRACK, SB_VERT, u"Half", nullptr));
    CRect r = TipRect(tip);
    CRect wr;
    ::GetWindowRect(owner.GetSafeHwnd(), &wr);
    // Half way down the bar, not wrapped to somewhere above the window.
    EXPECT_GT(r.CenterPoint().y, wr.top + wr.Height() / 4);
    EXPECT_LT(r.CenterPoint().y, wr.bottom - wr.Height() / 4);
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, TheScrollTipStaysOnTheWorkAreaOfTheMonitorNearestTheWindow) {
    // A second monitor right of the primary; the window's bar at its right edge.
    qvtest::SetMonitors(
        {{{0, 0, 1280, 1024}, {0, 0, 1280, 994}, true}, {{1280, 0, 2304, 768}, {1280, 0, 2304, 738}, false}});
    ::SetWindowPos(owner.GetSafeHwnd(), nullptr, 1980, 500, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    AF_CScrollToolTip tip;
    SetBar(SB_VERT, 0, 100, 10, 100);
    ASSERT_TRUE(tip.HandleScrollMessage(&owner, SB_THUMBTRACK, SB_VERT, u"Tag_100 with a long name", nullptr));
    CRect r = TipRect(tip);
    EXPECT_EQ(r.right, 2304);
    EXPECT_EQ(r.bottom, 738);
    tip.DestroyWindow();
}

}  // namespace
