#include "foundation/double_buffered_rect.h"

#include <gtest/gtest.h>

#include "mfc/afxwin.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/raster_ops.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

struct DoubleBufferTest : PlatformTest {
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(60, 50, kWhite);
    }
    void TearDown() override {
        ::DeleteDC(canvas.dc);
        ::DeleteObject(canvas.bitmap);
        PlatformTest::TearDown();
    }
    CDC* target() { return CDC::FromHandle(canvas.dc); }
    bool AllWhite() const {
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (canvas.Pixel(x, y) != kWhite) return false;
        return true;
    }
    // Whether every pixel of the rectangle, and none outside it, has the colour.
    bool Exactly(const CRect& r, COLORREF c) const {
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if ((canvas.Pixel(x, y) == c) != (r.PtInRect(CPoint(x, y)) != FALSE)) return false;
        return true;
    }
    qvtest::Canvas canvas;
};

}  // namespace

TEST_F(DoubleBufferTest, ReachesTheTargetOnlyWhenDestroyedAtTheRectangle) {
    const CRect rect(10, 20, 40, 35);
    target()->SetWindowOrg(5, 7);  // whatever the caller set before
    {
        Qv_CDoubleBufferedRect buffer(rect, nullptr, target());
        EXPECT_EQ(buffer.GetBrushOrg(), CPoint(10, 20));
        EXPECT_EQ(buffer.GetWindowOrg(), CPoint(10, 20));
        buffer.FillSolidRect(&rect, kRed);  // target coordinates fill the whole buffer
        EXPECT_TRUE(AllWhite());
        qvtest::StartRecording(canvas.dc);
    }
    EXPECT_TRUE(Exactly(rect, kRed));
    const auto blits = qvtest::FindRecords(canvas.dc, "BitBlt");
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].args[0], 10);
    EXPECT_EQ(blits[0].args[1], 20);
    EXPECT_EQ(blits[0].args[2], 30);
    EXPECT_EQ(blits[0].args[3], 15);
    // The target's coordinate settings are reset for good.
    EXPECT_EQ(target()->GetWindowOrg(), CPoint(0, 0));
    EXPECT_EQ(target()->GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(target()->GetMapMode(), MM_TEXT);
}

TEST_F(DoubleBufferTest, RelativeCoordinatesStartAtTheBufferCorner) {
    const CRect rect(10, 20, 40, 35);
    {
        Qv_CDoubleBufferedRect buffer(rect, nullptr, target());
        buffer.FillSolidRect(0, 0, 60, 50, kBlue);  // beyond the buffer's top-left in target terms
        buffer.UseRelativeCoordinates();
        EXPECT_EQ(buffer.GetBrushOrg(), CPoint(0, 0));
        buffer.FillSolidRect(0, 0, 30, 15, kRed);
        buffer.UseAbsoluteCoordinates();
        buffer.FillSolidRect(39, 34, 1, 1, kBlue);
    }
    EXPECT_EQ(canvas.Pixel(10, 20), kRed);
    EXPECT_EQ(canvas.Pixel(38, 33), kRed);
    EXPECT_EQ(canvas.Pixel(39, 34), kBlue);
    EXPECT_EQ(canvas.Pixel(9, 20), kWhite);
    EXPECT_EQ(canvas.Pixel(40, 34), kWhite);
}

TEST_F(DoubleBufferTest, TextThroughAnyDrawingMemberWaitsForTheCopy) {
    const CRect rect(0, 0, 60, 50);
    {
        Qv_CDoubleBufferedRect buffer(rect, nullptr, target());
        buffer.FillSolidRect(&rect, kWhite);
        CDC* dc = &buffer;  // through the framework context, as a paint handler would
        dc->TextOut(2, 2, CString(u"Rung"));
        CRect box(2, 16, 58, 30);
        dc->DrawText(CString(u"Tag"), &box, DT_LEFT | DT_SINGLELINE);
        dc->ExtTextOut(2, 32, 0, nullptr, CString(u"Io"), nullptr);
        EXPECT_TRUE(dc->PtVisible(5, 5));
        EXPECT_TRUE(AllWhite());
    }
    int dark[3] = {0, 0, 0};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            if (canvas.Pixel(x, y) != kWhite) ++dark[y < 16 ? 0 : y < 32 ? 1 : 2];
    EXPECT_GT(dark[0], 0);
    EXPECT_GT(dark[1], 0);
    EXPECT_GT(dark[2], 0);
}

TEST_F(DoubleBufferTest, WithoutATargetItPaintsThroughAClientContextOfTheWindow) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"Paint", WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 160),
                                nullptr, 0));
    {
        Qv_CDoubleBufferedRect buffer(CRect(5, 6, 25, 16), &window, nullptr);
        buffer.FillSolidRect(5, 6, 20, 10, kRed);
    }
    const qvtest::Image client = qvtest::CaptureWindow(window.m_hWnd, true);
    EXPECT_EQ(client.At(5, 6), kRed);
    EXPECT_EQ(client.At(24, 15), kRed);
    EXPECT_NE(client.At(25, 16), kRed);
    window.DestroyWindow();
}
