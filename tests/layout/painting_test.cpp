/*
 * Paints small layouts onto an 80 x 40 canvas and reads single pixels back, to check colours, the
 * order of painting and what stays blank. The fixture attaches m_Dc to the canvas, notes the
 * selected pen and brush in SetUp and compares them in TearDown, so each test also checks that
 * painting restored them. Outlines are switched on by static flags of the container classes, which
 * the m_Statics member resets around each test.
 */
#include <gtest/gtest.h>

#include "layout/layout_calc_region_visitor.h"
#include "layout/layout_collection.h"
#include "layout/layout_test_support.h"
#include "mfc/dc.h"
#include "qvtest/gdi.h"
#include "support/platform_test.h"

namespace {

using layout_test::Box;
using D = QV_LayoutDefs;

// A COLORREF has blue in its high byte and red in its low one (0x00BBGGRR), so 0xC80000 is a blue
// and 0x0000FF a pure red.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBoxColour = 0x336699;
constexpr COLORREF kCellOutline = 0xE6E6E6;
constexpr COLORREF kRowOutline = 0xC80000;
constexpr COLORREF kColumnOutline = 0xAFE6AF;
constexpr COLORREF kRegionRed = 0x0000FF;

class PaintingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        m_Canvas = qvtest::CreateCanvas(80, 40, kWhite);
        m_Dc.Attach(m_Canvas.dc);
        m_Pen = ::GetCurrentObject(m_Canvas.dc, OBJ_PEN);
        m_Brush = ::GetCurrentObject(m_Canvas.dc, OBJ_BRUSH);
    }
    void TearDown() override {
        // Every painter puts the pen and brush back.
        EXPECT_EQ(::GetCurrentObject(m_Canvas.dc, OBJ_PEN), m_Pen);
        EXPECT_EQ(::GetCurrentObject(m_Canvas.dc, OBJ_BRUSH), m_Brush);
        // A CDC deletes the device context it still holds when destroyed, so the handle is let go
        // here and stays with the canvas.
        m_Dc.Detach();
        PlatformTest::TearDown();
    }
    COLORREF At(int x, int y) const { return m_Canvas.Pixel(x, y); }

    layout_test::LayoutStatics m_Statics;
    qvtest::Canvas m_Canvas;
    CDC m_Dc;
    HGDIOBJ m_Pen = nullptr;
    HGDIOBJ m_Brush = nullptr;
};

// A row of two 30 x 14 cells; the elements fill (5, 2, 25, 12) and (35, 0, 55, 14).
QV_CLayoutRow* TwoCellRow() {
    auto* row = new QV_CLayoutRow();
    // Margins of 5 on either side make 5 + 20 + 5 = 30 wide. This box is 10 high in a row 14 high
    // and ends up centred, with (14 - 10) / 2 = 2 above it.
    row->AddElement(new QV_CLayoutCell(new Box(CSize(20, 10), true, true, kBoxColour), nullptr, 5, CRect(5, 0, 5, 0)));
    row->AddElement(new QV_CLayoutCell(new Box(CSize(20, 14), true, true, kBoxColour), nullptr, 5, CRect(5, 0, 5, 0)));
    row->RecalcLayout(nullptr);
    return row;
}

TEST_F(PaintingTest, RowAndCellOutlinesInTheirColoursAndOrder) {
    QV_CLayoutCell::m_ShowOutline = true;
    QV_CLayoutRow::m_ShowOutline = true;
    std::unique_ptr<QV_CLayoutRow> row(TwoCellRow());
    row->Draw(&m_Dc);
    // Two cells of 30 make the row 60 wide, so its last pixels are at x = 59 and x = 60 is already
    // outside.
    EXPECT_EQ(At(0, 5), kRowOutline);
    EXPECT_EQ(At(59, 5), kRowOutline);
    EXPECT_EQ(At(29, 5), kCellOutline);  // the cells' shared edge, inside the row's outline
    EXPECT_EQ(At(30, 5), kCellOutline);
    EXPECT_EQ(At(10, 5), kBoxColour);
    EXPECT_EQ(At(40, 5), kBoxColour);
    // The second box fills from y = 0, so its fill, its cell's outline and the row's outline all
    // meet on this pixel, and the last one painted shows.
    EXPECT_EQ(At(40, 0), kRowOutline);  // the row's outline is drawn after its children
    EXPECT_EQ(At(2, 5), kWhite);        // no fill
    EXPECT_EQ(At(60, 5), kWhite);
}

TEST_F(PaintingTest, ACellOutlineIsDrawnBeforeItsElement) {
    QV_CLayoutCell::m_ShowOutline = true;
    QV_CLayoutCell full(new Box(CSize(20, 10), true, true, kBoxColour));
    QV_CLayoutCell empty;
    full.RecalcLayout(nullptr);
    // There is no element to measure, so the rectangle is set by hand.
    empty.SetLayoutRect(CRect(30, 0, 50, 10));
    full.Draw(&m_Dc);
    empty.Draw(&m_Dc);
    // Without margins the box covers its whole cell, so its fill hides the outline painted before
    // it.
    EXPECT_EQ(At(0, 0), kBoxColour);
    EXPECT_EQ(At(30, 0), kCellOutline);
    EXPECT_EQ(At(49, 9), kCellOutline);
    EXPECT_EQ(At(40, 5), kWhite);
}

TEST_F(PaintingTest, ColumnAndCollectionOutlines) {
    QV_CLayoutColumn::m_ShowOutline = true;
    QV_CLayoutCollection::m_ShowOutline = true;
    QV_CLayoutColumn column;
    column.AddElement(new QV_CLayoutCell(new Box(CSize(10, 10), true, true, kBoxColour)));
    column.RecalcLayout(nullptr);
    column.Draw(&m_Dc);
    QV_CLayoutCollection collection;
    Box inside(CSize(10, 10), true, true, kBoxColour);
    inside.SetObjectRect(CRect(40, 20, 50, 30));
    // Starts as an empty rectangle at (30, 10). RecalcSize extends it to take in the box, giving
    // (30, 10, 50, 30), which is why the outline is looked for at x = 30 and at (49, 29).
    collection.SetLayoutRect(CRect(30, 10, 30, 10));
    // The collection's destructor does not delete its elements, so a box on the stack may be added
    // as long as RemoveAll is not called in the default mode.
    collection.AddElement(&inside);
    collection.RecalcSize();
    collection.Draw(&m_Dc);
    EXPECT_EQ(At(0, 5), kColumnOutline);
    EXPECT_EQ(At(5, 5), kBoxColour);
    EXPECT_EQ(At(30, 15), kRowOutline);  // the collection outlines in the row's blue
    EXPECT_EQ(At(49, 29), kRowOutline);
    EXPECT_EQ(At(45, 25), kBoxColour);
    // LayoutStatics does not reset this flag, so the test does; left on, it would carry over into
    // later tests.
    QV_CLayoutCollection::m_ShowOutline = false;
}

TEST_F(PaintingTest, HiddenContainersPaintNothing) {
    QV_CLayoutCell::m_ShowOutline = true;
    QV_CLayoutRow::m_ShowOutline = true;
    std::unique_ptr<QV_CLayoutRow> row(TwoCellRow());
    // Hidden only after the layout was calculated, so the rectangles are still there and the blank
    // pixels come from visibility alone.
    row->SetVisibility(D::VISIBILITY_HIDDEN);
    row->Draw(&m_Dc);
    for (CPoint p : {CPoint(0, 5), CPoint(10, 5), CPoint(29, 5)}) EXPECT_EQ(At(p.x, p.y), kWhite);
    row->Draw(nullptr);  // no device context: nothing to paint on, nothing fails
}

TEST_F(PaintingTest, RegionFramesInRedThreePixelsWide) {
    QV_CLayoutCollection collection;
    Box a(CSize(20, 10)), b(CSize(10, 10));
    a.SetObjectRect(CRect(10, 10, 30, 20));
    b.SetObjectRect(CRect(50, 10, 60, 40));
    for (Box* box : {&a, &b}) {
        box->SetRegionModifier(D::REGION_MODIFIER_ON);
        collection.AddElement(box);
    }
    QV_CLayoutCalcRegionVisitor region;
    collection.Accept(&region);
    region.Draw(&m_Dc);
    // The frame straddles the edge: for the left edge at x = 10 it covers 9, 10 and 11.
    for (CPoint p : {CPoint(10, 15), CPoint(9, 15), CPoint(11, 15), CPoint(29, 15), CPoint(20, 10), CPoint(55, 39)})
        EXPECT_EQ(At(p.x, p.y), kRegionRed) << p.x << "," << p.y;
    // Just outside and just inside the frame, in the middle of the first box, and in the gap
    // between the boxes, which are framed separately.
    for (CPoint p : {CPoint(7, 15), CPoint(13, 15), CPoint(20, 15), CPoint(40, 15)})
        EXPECT_EQ(At(p.x, p.y), kWhite) << p.x << "," << p.y;
}

}  // namespace
