// The beam's two looks, pixel for pixel at the places the shapes fix: the angled tabs open into
// the area above through the black top line, the rounded ones hang from it with two lines.
#include "tab_beam_fixture.h"

namespace {

using namespace tab_beam_test;

class TabBeamLookTest : public TabBeamFixture {
protected:
    // The leftmost and rightmost columns in [left, right) of rows [top, bottom) with `colour`.
    static std::pair<int, int> Span(const qvtest::Image& img, int left, int right, int top, int bottom,
                                    COLORREF colour) {
        int lo = -1, hi = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (img.At(x, y) == colour) {
                    if (lo < 0 || x < lo) lo = x;
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
};

constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST_F(TabBeamLookTest, AngledTabs) {
    MakeBeam();
    Add({u"MainRoutine", u"Speed_Ramp", u"Fault"});
    const int s = beam.Slant(), h = beam.GetTabHeight();
    ASSERT_EQ(s, 7);
    const int x0 = beam.CalcTabOffset(0), w0 = beam.GetTab(0)->m_nWidth;
    const int x1 = beam.CalcTabOffset(1), w1 = beam.GetTab(1)->m_nWidth;
    ASSERT_EQ(x0, beam.ArrowAreaWidth() + 1);
    ASSERT_EQ(x1, x0 + w0 + s);
    qvtest::Image img = Shot();
    const COLORREF white = ::GetSysColor(COLOR_WINDOW), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The top row: open (the selected fill) over the current tab, the black line elsewhere.
    for (int x = x0; x < x0 + w0 + 2 * s; ++x) ASSERT_EQ(img.At(x, 0), white) << x;
    for (int x = x0 + w0 + 2 * s; x < 400; ++x) ASSERT_EQ(img.At(x, 0), kBlack) << x;
    // The current tab is white inside and framed black on its left side, which slants from x0
    // at the top (y = -2) to x0 + s at the bottom; its shadow line runs along the row above
    // the bottom.
    int previousFrame = x0;
    for (int y = 1; y < h - 2; ++y) {
        int frame = x0;
        while (frame < x0 + s + 1 && img.At(frame, y) != kBlack) ++frame;
        ASSERT_LE(frame, x0 + s) << y;
        EXPECT_GE(frame, previousFrame) << y;
        EXPECT_EQ(img.At(frame + 1, y), white) << y;
        EXPECT_EQ(img.At(x0 - 1, y), beam.Background()) << y;
        previousFrame = frame;
    }
    EXPECT_GE(previousFrame, x0 + s - 1);
    for (int x = x0 + s + 1; x < x0 + w0 + s - 1; ++x) ASSERT_EQ(img.At(x, h - 2), shadow) << x;
    EXPECT_EQ(img.At(x0 + w0 / 2, h - 1), beam.Background());  // below the tab: the strip
    // The other tabs: framed along their top row, in the ordinary fill.
    for (int x = x1 + s + 2; x < x1 + w1 + s; ++x) ASSERT_EQ(img.At(x, 1), kBlack) << x;
    EXPECT_EQ(img.At(x1 + s + 3, h - 3), ::GetSysColor(COLOR_BTNFACE));
    // Bold text centred in the current tab, normal text in the next one.
    auto [lo, hi] = Span(img, x0 + s + 2, x0 + s + w0, 2, h - 4, kBlack);
    ASSERT_GE(lo, 0);
    EXPECT_NEAR((lo + hi) / 2.0, x0 + s + w0 / 2.0, 1.5);
    EXPECT_GE(lo, x0 + s + 3);
    EXPECT_LE(hi, x0 + s + w0 - 3);
    auto [lo1, hi1] = Span(img, x1 + s + 3, x1 + s + w1, 2, h - 2, kBlack);
    EXPECT_GE(lo1, 0);
    EXPECT_LT(hi1 - lo1, hi - lo);  // "Speed_Ramp" in the normal font is narrower
}

TEST_F(TabBeamLookTest, RoundedTwoLineTabs) {
    MakeBeam(400, eRoundedTabs, 32);
    Add({u"MainRoutine\nConveyor", u"Speed_Ramp\nConveyor"});
    const int h = beam.GetTabHeight();
    EXPECT_EQ(h, 30);  // the rectangle's height less 2
    EXPECT_EQ(beam.Slant(), 0);
    const int x0 = beam.CalcTabOffset(0), w0 = beam.GetTab(0)->m_nWidth;
    const int x1 = beam.CalcTabOffset(1), w1 = beam.GetTab(1)->m_nWidth;
    ASSERT_EQ(x1, x0 + w0);
    qvtest::Image img = Shot();
    const COLORREF white = ::GetSysColor(COLOR_WINDOW), face = ::GetSysColor(COLOR_BTNFACE),
                   shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The current tab: straight sides framed black from the top, white inside (the right side
    // lies on the tab's right edge, x0 + w0, so the frame is the column before it or the one
    // before that by the polygon's edge rule).
    for (int y = 0; y < h - 5; ++y) ASSERT_EQ(img.At(x0, y), kBlack) << y;
    int right = x0 + w0 - 1;
    while (right > x0 && img.At(right, 20) != kBlack) --right;
    EXPECT_GE(right, x0 + w0 - 2);
    for (int y = 0; y < h - 5; ++y) ASSERT_EQ(img.At(right, y), kBlack) << y;
    for (int x = x0 + 1; x < right; ++x) ASSERT_EQ(img.At(x, 22), white) << x;
    // The other tab: the ordinary fill, its frame in the strip's colour, its top corner flared
    // out to the right over the strip.
    EXPECT_EQ(img.At(x1 + w1 - 3, h - 4), face);
    EXPECT_EQ(img.At(x1 + w1 + 1, 0), face);    // within the flare
    EXPECT_EQ(img.At(x1 + w1 + 1, 8), shadow);  // the strip below it
    EXPECT_EQ(beam.Background(), shadow);
    // First line black (bold in the current tab), second line in the shadow colour, both from
    // five pixels into the tab.
    auto [lo, hi] = Span(img, x0 + 1, x0 + w0 - 1, 0, h / 2, kBlack);
    EXPECT_GE(lo, x0 + 5);
    EXPECT_LE(hi, x0 + w0 - 2);
    auto [lo2, hi2] = Span(img, x0 + 1, x0 + w0 - 1, h / 2, h - 5, shadow);
    EXPECT_GE(lo2, x0 + 5);
    EXPECT_GT(hi2, lo2 + 20);
}

TEST_F(TabBeamLookTest, ADisabledBeamGreysItsTextsAndItsArrows) {
    MakeBeam(200);
    Add({u"MainRoutine", u"Speed_Ramp", u"Fault", u"Alarm"});
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(::IsWindowEnabled(beam.ArrowBar()->m_hWnd));  // there is more to scroll
    ::EnableWindow(beam.m_hWnd, FALSE);
    ::InvalidateRect(beam.m_hWnd, nullptr, TRUE);
    qvtest::Image img = Shot();
    EXPECT_FALSE(::IsWindowEnabled(beam.ArrowBar()->m_hWnd));
    const int x0 = beam.CalcTabOffset(0), w0 = beam.GetTab(0)->m_nWidth;
    auto [lo, hi] = Span(img, x0 + 10, x0 + w0, 2, beam.GetTabHeight() - 4, ::GetSysColor(COLOR_GRAYTEXT));
    EXPECT_GT(hi - lo, 20);
    EXPECT_EQ(Span(img, x0 + 10, x0 + w0, 2, beam.GetTabHeight() - 4, kBlack).first, -1);
}

}  // namespace
