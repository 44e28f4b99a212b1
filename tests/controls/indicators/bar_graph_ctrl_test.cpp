// The bar graph: its layout from the client size and font, the value fields and their byte
// counts (64-bit), texts counting as 0, the guide's bands, the bar's fill and the arrow, and
// repainting only when the host asks.
#include "controls/indicators/bar_graph_ctrl.h"

#include <gtest/gtest.h>

#include "foundation/library.h"
#include "mfc/window_dc.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

// Checks a bar graph control by reading its layout rectangles, its edit fields and the pixels it
// draws. The derived class only widens access with using-declarations, so the tests read the
// control's own state. The fixture subclasses the control onto a static child that already has its
// font, and the tests start from the layout this produces. Values go in through the setters; the
// results are read back as field text, as byte totals, or from a window capture taken after
// pending messages have run. The guide alone is drawn straight onto a memory canvas.
class CExposedBarGraph : public QV_CBarGraphCtrl {
public:
    using QV_CBarGraphCtrl::DrawColorRangeGuide;
    using QV_CBarGraphCtrl::m_dMaxUsed;
    using QV_CBarGraphCtrl::m_dTotal;
    using QV_CBarGraphCtrl::m_dUsed;
    using QV_CBarGraphCtrl::m_editLargestBlockFree;
    using QV_CBarGraphCtrl::m_editTotal;
    using QV_CBarGraphCtrl::m_editUsed;
    using QV_CBarGraphCtrl::m_rcBarGraph;
    using QV_CBarGraphCtrl::m_rcColorRangeGuide;
    using QV_CBarGraphCtrl::m_rcLargestBlockFreeLabel;
    using QV_CBarGraphCtrl::m_rcMaxArrow;
    using QV_CBarGraphCtrl::m_rcMeasurementLines;
    using QV_CBarGraphCtrl::m_rcTotalLabel;
    using QV_CBarGraphCtrl::m_rcTotalValue;
    using QV_CBarGraphCtrl::m_rcFreeColorBox;
};

CString TextOf(const CWnd& w) {
    CString text;
    w.GetWindowText(text);
    return text;
}

class BarGraphTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // The static is 300 by 200 with no border, which is where the layout test's bottom edge of
        // 200 comes from. It gets its font before the control takes it over, because the label
        // heights depend on that font.
        HWND s = ::CreateWindowExW(0, u"STATIC", u"Controller Memory", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200,
                                   parent.m_hWnd, nullptr, nullptr, nullptr);
        ::SendMessageW(s, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        ASSERT_TRUE(graph.SubclassWindow(s));
    }
    // Destroying the parent also destroys the child, so the graph's window is gone before the CWnd
    // members are destructed.
    void TearDown() override {
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Scans down the bar's centre column, inside its outline, for the first mid-grey pixel.
    // Returns the bar's bottom when there is none, so that value means an empty bar. It pumps
    // messages but never invalidates, which lets a caller see whether a repaint was requested.
    int FillTop() {
        qvtest::PumpUntilIdle();
        qvtest::Image shot = qvtest::CaptureWindow(graph.m_hWnd, true);
        const int x = graph.m_rcBarGraph.CenterPoint().x;
        for (int y = graph.m_rcBarGraph.top + 1; y < graph.m_rcBarGraph.bottom - 1; ++y)
            if (shot.At(x, y) == RGB(128, 128, 128)) return y;
        return graph.m_rcBarGraph.bottom;
    }
    CWnd parent;
    CExposedBarGraph graph;
};

TEST_F(BarGraphTest, LayoutFollowsTheClientAreaAndTheFont) {
    const CRect& m = graph.m_rcMeasurementLines;
    EXPECT_EQ(m.left, 0);
    EXPECT_EQ(m.right, 7);
    EXPECT_EQ(m.bottom, graph.m_rcLargestBlockFreeLabel.top - 6);
    EXPECT_EQ(graph.m_rcLargestBlockFreeLabel.bottom, 200);
    // Guide, bar and arrow touch each other: 9 to 15, 15 to 28 and 28 to 41. The labels start 8
    // pixels further on, at 49.
    EXPECT_EQ(graph.m_rcColorRangeGuide, CRect(9, m.top, 15, m.bottom));
    EXPECT_EQ(graph.m_rcBarGraph, CRect(15, m.top, 28, m.bottom));
    EXPECT_EQ(graph.m_rcMaxArrow, CRect(28, m.top, 41, m.bottom));
    EXPECT_EQ(graph.m_rcTotalLabel.left, 49);
    EXPECT_EQ(graph.m_rcTotalValue.left, graph.m_rcTotalLabel.right + 4);
    EXPECT_EQ(graph.m_rcFreeColorBox.top, graph.m_rcTotalLabel.bottom + 2);
    EXPECT_EQ(graph.m_rcFreeColorBox.Width(), graph.m_rcFreeColorBox.Height());
}

TEST_F(BarGraphTest, FieldsShowBytesWithSeparatorsOrTheHostsText) {
    EXPECT_EQ(TextOf(graph.m_editTotal), CString(u"X,XXX,XXX"));
    EXPECT_EQ(graph.m_editTotal.GetStyle() & ES_READONLY, static_cast<DWORD>(ES_READONLY));
    // The setters count in units of four bytes, so 1000 shows as 4,000.
    graph.SetTotalValue(1000);
    EXPECT_EQ(TextOf(graph.m_editTotal), CString(u"4,000"));
    EXPECT_EQ(graph.m_dTotal, 4000.0);
    graph.SetTotalValue(0);
    EXPECT_EQ(TextOf(graph.m_editTotal), CString(u"0"));
    // 536870912 times 4 is 2^31, one more than a signed 32-bit integer can hold.
    graph.SetUsedValue(536870912);
    EXPECT_EQ(TextOf(graph.m_editUsed), CString(u"2,147,483,648"));
    // Byte counts beyond 32 bits.
    graph.SetLargestBlockFreeValue(1u << 30);
    EXPECT_EQ(TextOf(graph.m_editLargestBlockFree), CString(u"4,294,967,296"));
    graph.SetUsedValue(0xFFFFFFFFu);
    // 4294967295 times 4, which a double still holds exactly.
    EXPECT_EQ(graph.m_dUsed, 17179869180.0);
    graph.SetUsedValue(CString(u"n/a"));
    EXPECT_EQ(TextOf(graph.m_editUsed), CString(u"n/a"));
    EXPECT_EQ(graph.m_dUsed, 0.0);
}

TEST_F(BarGraphTest, TheGuideBandsShareTheirBorderLines) {
    // The background is almost black but not quite, so an untouched pixel can be told from a black
    // border line.
    qvtest::Canvas canvas = qvtest::CreateCanvas(30, 110, RGB(1, 1, 1));
    // With a height of 100, rows read as percentages: red down to 15, yellow to 25 and green to
    // 99.
    graph.m_rcColorRangeGuide = CRect(10, 0, 16, 100);
    CDC dc;
    dc.Attach(canvas.dc);
    graph.DrawColorRangeGuide(&dc);
    // The canvas's DC is deleted by hand below, so the CDC must let go of it before its destructor
    // would delete it too.
    dc.Detach();
    const int x = 12;
    EXPECT_EQ(canvas.Pixel(x, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(x, 8), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(x, 15), RGB(0, 0, 0));  // red's bottom and yellow's top
    EXPECT_EQ(canvas.Pixel(x, 20), RGB(252, 255, 5));
    EXPECT_EQ(canvas.Pixel(x, 25), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(x, 60), RGB(0, 128, 0));
    EXPECT_EQ(canvas.Pixel(x, 99), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(x, 100), RGB(1, 1, 1));
    EXPECT_EQ(canvas.Pixel(16, 50), RGB(0, 0, 0));  // the pen's width past the right edge
    ::DeleteDC(canvas.dc);
    ::DeleteObject(canvas.bitmap);
}

TEST_F(BarGraphTest, TheBarFillsWithTheUsedShareWhenTheControlRepaints) {
    EXPECT_EQ(FillTop(), graph.m_rcBarGraph.bottom);  // white before any figure
    graph.SetTotalValue(1000);
    graph.SetUsedValue(250);
    EXPECT_EQ(FillTop(), graph.m_rcBarGraph.bottom);  // not until repainted
    ::InvalidateRect(graph.m_hWnd, nullptr, FALSE);
    const CRect& b = graph.m_rcBarGraph;
    // A quarter is used, 250 of 1000. A bar from row 10 to row 170, for example, would be filled
    // from row 130.
    EXPECT_EQ(FillTop(), static_cast<int>(b.bottom - (b.bottom - b.top) * 0.25));  // the grey outline's top
    graph.SetUsedValue(5000);
    ::InvalidateRect(graph.m_hWnd, nullptr, FALSE);
    // The scan starts one row below the top, so this is the highest row it can report.
    EXPECT_EQ(FillTop(), b.top + 1);  // full
    // The arrow's tip at the highest use; above the total it sits at the top.
    graph.SetMaxUsedValue(2000);
    ::InvalidateRect(graph.m_hWnd, nullptr, FALSE);
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureWindow(graph.m_hWnd, true);
    EXPECT_EQ(shot.At(graph.m_rcMaxArrow.left + 2, graph.m_rcMaxArrow.top + 1), RGB(0, 0, 0));
}

}  // namespace
