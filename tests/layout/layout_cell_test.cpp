/*
 * Checks a layout cell that wraps at most one element. RecalcSize turns the element's size into
 * the cell's own by way of margins, grid step and adjustment, and RepositionChildren then aligns
 * the element inside the cell's rect. Moves, resizing and visibility are passed on to the element.
 * The grid step is a static shared by the cells, so a test's setting reaches beyond the cell it
 * creates.
 */
#include "layout/layout_cell.h"

#include <gtest/gtest.h>

#include "layout/layout_test_support.h"

namespace {

using layout_test::Box;
using layout_test::BoxIn;
using D = QV_LayoutDefs;

class CellTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this member is constructed before and
    // destroyed after every test body, around any change to the static grid step.
    layout_test::LayoutStatics m_Statics;
};

TEST_F(CellTest, WithoutAnElementMeasuresNothing) {
    QV_CLayoutCell cell;
    cell.SetLayoutRect(CRect(3, 4, 30, 40));
    // Measuring keeps the top left corner and overwrites the size, so a cell without an element
    // collapses to a point at (3, 4).
    EXPECT_EQ(cell.RecalcSize(), CSize(0, 0));
    EXPECT_EQ(cell.GetLayoutRect(), CRect(3, 4, 3, 4));
    cell.RepositionChildren();
    cell.MoveBy(CSize(1, 1));
    cell.Draw(nullptr);
    EXPECT_EQ(cell.GetLayoutRect(), CRect(4, 5, 4, 5));
}

TEST_F(CellTest, MeasuresWithMarginsSnappingAndAdjustment) {
    struct Case {
        CSize element;
        CRect margins;
        int grid;
        float ax, ay;
        CSize expected;
    } const cases[] = {
        {{0, 8}, {3, 3, 3, 3}, 1, 0, 0, {0, 14}},  // a zero width gets no margins
        {{20, 10}, {0, 0, 0, 0}, 1, 0, 0, {20, 10}},
        {{18, 13}, {5, 0, 5, 0}, 10, 0, 0, {30, 15}},
        {{20, 20}, {0, 0, 0, 0}, 10, 0, 0, {25, 25}},
        {{30, 30}, {0, 0, 0, 0}, 1, 0.5f, -0.25f, {45, 23}},
        {{20, 10}, {0, 0, 0, 0}, 0, 0, 0, {20, 10}},  // a step below 1 counts as 1
        {{20, 10}, {0, 0, 0, 0}, -3, 0, 0, {20, 10}},
    };
    // Margins are added first, then each axis is snapped up to a half or whole step, then
    // adjusted. With step 10, 18 + 5 + 5 = 28 becomes 30 and 13 becomes 15, while 20 already lies
    // on the grid and still grows to 25. Adjusting 30 by -0.25 gives -7.5, cut to -7, hence 23.
    for (const auto& c : cases) {
        QV_CLayoutCell::m_GridSize = c.grid;
        QV_CLayoutCell cell(new Box(c.element), nullptr, 5, c.margins, D::PLACEMENT_INTERNAL, c.ax, c.ay);
        EXPECT_EQ(cell.RecalcSize(), c.expected) << c.element.cx << "x" << c.element.cy << " grid " << c.grid;
    }
}

TEST_F(CellTest, SnapsOnlyTheAxesThatAlign) {
    QV_CLayoutCell::m_GridSize = 10;
    QV_CLayoutCell cell(new Box(CSize(12, 12)));
    cell.SetAllowHGridAlign(D::ALIGN_ON_HGRID_OFF);
    // 12 snaps up to 15 vertically; the switched-off axis keeps 12, though GetGridSize still
    // reports the step for both.
    EXPECT_EQ(cell.RecalcSize(), CSize(12, 15));
    EXPECT_EQ(cell.GetGridSize(), CSize(10, 10));
}

TEST_F(CellTest, HiddenOrExternalCellsReturnNothingButKeepTheirSize) {
    QV_CLayoutCell hidden(new Box(CSize(20, 10)));
    hidden.SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(hidden.RecalcSize(), CSize(0, 0));
    // The rect keeps the measured size although zero was returned. 20 x 10 also assumes a step of
    // 1; a step of 10 would give 25 x 15.
    EXPECT_EQ(hidden.GetLayoutRect(), CRect(0, 0, 20, 10));
    QV_CLayoutCell external(new Box(CSize(20, 10)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    EXPECT_EQ(external.RecalcSize(), CSize(0, 0));
    EXPECT_EQ(external.GetLayoutRect(), CRect(0, 0, 20, 10));
}

TEST_F(CellTest, PlacesTheElementAlignedAndClamped) {
    // The worked example: a 100 x 40 cell with margins 5.
    auto* box = new Box(CSize(20, 10));
    QV_CLayoutCell cell(box, nullptr, 5, CRect(5, 5, 5, 5));
    cell.SetLayoutRect(CRect(0, 0, 100, 40));
    cell.RepositionChildren();
    EXPECT_EQ(box->GetObjectRect(), CRect(40, 15, 60, 25));
    // The element's right edge goes to 100 - 5 and its bottom to 40 - 5, so at 20 x 10 it starts
    // at (75, 25).
    cell.SetAlignment(CELL_ALIGN_RIGHT | CELL_ALIGN_BOTTOM);
    cell.RepositionChildren();
    EXPECT_EQ(box->GetObjectRect(), CRect(75, 25, 95, 35));
    // Reposition moves the cell and aligns the element again.
    QV_CLayoutCell moved(new Box(CSize(10, 5)));
    // Must come before SetLayoutRect, because measuring would replace the 30 x 15 rect with the
    // element's own 10 x 5.
    moved.RecalcSize();
    moved.SetLayoutRect(CRect(0, 0, 30, 15));
    moved.Reposition(CPoint(10, 20));
    EXPECT_EQ(moved.GetLayoutRect(), CRect(10, 20, 40, 35));
    EXPECT_EQ(BoxIn(&moved)->GetObjectRect(), CRect(20, 25, 30, 30));
}

TEST_F(CellTest, MarginsKeepTheirLowByte) {
    QV_CLayoutCell cell;
    // Only the left margin exceeds a byte: 300 - 256 = 44.
    cell.SetMargins(CRect(300, 1, 2, 3));
    QV_CELLLAYOUT layout;
    cell.GetCellLayout(layout);
    EXPECT_EQ(layout.m_Margins, CRect(44, 1, 2, 3));
}

TEST_F(CellTest, RecordConstructorsTakeTheRecord) {
    QV_CELLLAYOUT record(CELL_ALIGN_RIGHT, CRect(1, 2, 3, 4), 0.5f, 0.25f, D::PLACEMENT_EXTERNAL);
    QV_CLayoutCell byRef(nullptr, record, nullptr, D::DELETION_MODE_DETACH);
    QV_CLayoutCell byPtr(nullptr, &record, nullptr, D::DELETION_MODE_DELETE);
    for (QV_CLayoutCell* cell : {&byRef, &byPtr}) {
        QV_CELLLAYOUT out;
        cell->GetCellLayout(out);
        EXPECT_EQ(out.m_Alignment, CELL_ALIGN_RIGHT);
        EXPECT_EQ(out.m_Margins, CRect(1, 2, 3, 4));
        EXPECT_FLOAT_EQ(out.m_AdjustX, 0.5f);
        EXPECT_FLOAT_EQ(out.m_AdjustY, 0.25f);
        EXPECT_EQ(out.m_Placement, D::PLACEMENT_EXTERNAL);
    }
    EXPECT_EQ(byRef.GetChildDeletionMode(), D::DELETION_MODE_DETACH);
    // A null record gives the defaults.
    QV_CLayoutCell none(nullptr, static_cast<QV_CELLLAYOUT*>(nullptr), nullptr, D::DELETION_MODE_DELETE);
    // Filled with values that differ from the defaults, so a checked field that GetCellLayout
    // failed to write would show.
    QV_CELLLAYOUT out(CELL_ALIGN_RIGHT, CRect(9, 9, 9, 9), 1, 1, D::PLACEMENT_EXTERNAL);
    none.GetCellLayout(out);
    EXPECT_EQ(out.m_Alignment, 5u);
    EXPECT_EQ(out.m_Margins, CRect(0, 0, 0, 0));
    EXPECT_EQ(out.m_Placement, D::PLACEMENT_INTERNAL);
    QV_CELLLAYOUT copy(&record);
    EXPECT_EQ(copy.m_Alignment, CELL_ALIGN_RIGHT);
    copy = static_cast<const QV_CELLLAYOUT*>(nullptr);
    EXPECT_EQ(copy.m_Alignment, 5u);
}

TEST_F(CellTest, ElementOwnership) {
    const int before = Box::s_Live;
    Box* orphan = nullptr;
    {
        QV_CLayoutCell cell(new Box(CSize(1, 1)), nullptr, 5, CRect(), D::PLACEMENT_INTERNAL, 0, 0,
                            D::DELETION_MODE_DETACH);
        Box* held = BoxIn(&cell);
        // Passing the held element again must not delete it, or the cell would keep a dangling
        // pointer.
        cell.SetElement(held);  // the one held: kept alive
        EXPECT_EQ(cell.GetElement(), held);
        EXPECT_EQ(Box::s_Live, before + 1);
        cell.SetElement(new Box(CSize(2, 2)));  // the old one goes in either mode
        EXPECT_EQ(Box::s_Live, before + 1);
        // Detach mode spares the element when the cell is destroyed, but replacing it and
        // RemoveAll both delete it.
        cell.RemoveAll();
        EXPECT_EQ(Box::s_Live, before);
        EXPECT_EQ(cell.GetElement(), nullptr);
        cell.SetElement(new Box(CSize(2, 2)));
        cell.Remove(cell.GetElement());  // does nothing
        EXPECT_EQ(Box::s_Live, before + 1);
        orphan = BoxIn(&cell);
    }
    // Detaching cells let their element live on.
    EXPECT_EQ(Box::s_Live, before + 1);
    delete orphan;
}

TEST_F(CellTest, ResizingCellsResizeTheirElement) {
    QV_CLayoutCell cell(new Box(CSize(10, 10)));
    cell.SetResizeChild(D::CHILD_RESIZE_ON);
    cell.SetLayoutRect(CRect(5, 5, 50, 30));
    EXPECT_EQ(BoxIn(&cell)->GetObjectRect(), CRect(5, 5, 50, 30));
    // The top left corner stays at (5, 5) and the element follows each change: 5 + 20 = 25 here,
    // then 5 + 7 = 12.
    cell.SetLayoutWidth(20);
    EXPECT_EQ(BoxIn(&cell)->GetObjectRect(), CRect(5, 5, 25, 30));
    cell.SetLayoutHeight(7);
    EXPECT_EQ(BoxIn(&cell)->GetObjectRect(), CRect(5, 5, 25, 12));
    EXPECT_EQ(cell.GetLayoutRect(), CRect(5, 5, 25, 12));
}

TEST_F(CellTest, FlexibleOnlyWhenItsElementIs) {
    QV_CLayoutCell rigid(new Box(CSize(1, 1), false));
    QV_CLayoutCell soft(new Box(CSize(1, 1), true));
    QV_CLayoutCell empty;
    EXPECT_EQ(rigid.IsFlexible(D::HV_HORIZONTAL), 0);
    EXPECT_EQ(soft.IsFlexible(D::HV_VERTICAL), 1);
    EXPECT_EQ(empty.IsFlexible(D::HV_HORIZONTAL), 1);
    // The cell's own setting and the element's must both allow it; the first argument is the
    // horizontal one.
    soft.SetFlexible(0, 1);
    EXPECT_EQ(soft.IsFlexible(D::HV_HORIZONTAL), 0);
    EXPECT_EQ(soft.IsFlexible(static_cast<D::HV_DIRECTION>(3)), 0);
}

TEST_F(CellTest, VisibilityReachesTheElement) {
    QV_CLayoutCell cell(new Box(CSize(1, 1)));
    cell.SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(BoxIn(&cell)->GetVisibility(), D::VISIBILITY_HIDDEN);
    cell.SetVisibility(D::VISIBILITY_VISIBLE);
    EXPECT_EQ(BoxIn(&cell)->GetVisibility(), D::VISIBILITY_VISIBLE);
}

TEST_F(CellTest, MoveByMovesTheElement) {
    QV_CLayoutCell cell(new Box(CSize(4, 4)));
    cell.RecalcSize();
    // One offset shifts both the cell and its element, and it may be negative.
    cell.MoveBy(CSize(3, -2));
    EXPECT_EQ(cell.GetLayoutRect(), CRect(3, -2, 7, 2));
    EXPECT_EQ(BoxIn(&cell)->GetObjectRect(), CRect(3, -2, 7, 2));
}

}  // namespace
