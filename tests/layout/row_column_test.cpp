/*
 * Lays out rows and columns and compares the resulting rectangles with worked numbers. A container
 * first measures its children with RecalcSize, may then be given a width or height beyond the
 * measured one, and places the children with RepositionChildren; final positions exist only after
 * that last step. Internal children share the main axis, while external ones hang beyond its ends
 * without adding to the size. Other tests cover hidden children, insertion order and who deletes
 * the cells.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/layout_column.h"
#include "layout/layout_row.h"
#include "layout/layout_test_support.h"

namespace {

using layout_test::Box;
using layout_test::BoxIn;
using layout_test::CellOf;
using D = QV_LayoutDefs;

class RowColumnTest : public ::testing::Test {
protected:
    layout_test::LayoutStatics m_Statics;
};

TEST_F(RowColumnTest, WorkedExampleOfARow) {
    QV_CLayoutRow row;
    QV_CLayoutCell* a = CellOf(CSize(30, 10), false);
    QV_CLayoutCell* b = CellOf(CSize(20, 14), true);
    QV_CLayoutCell* c = CellOf(CSize(10, 10), false);
    row.AddElement(a);
    row.AddElement(b);
    row.AddElement(c);
    // Widths add up, 30 + 20 + 10 = 60, and the height is the tallest child's, 14. Measuring
    // already stretches the cells to that height, before any repositioning.
    EXPECT_EQ(row.RecalcSize(), CSize(60, 14));
    for (auto* cell : {a, b, c}) EXPECT_EQ(cell->GetLayoutRect().Height(), 14);
    // The ten spare pixels go to b, the one flexible cell, which grows from 20 to 30 and pushes c
    // to x = 60.
    row.SetLayoutWidth(70);
    row.RepositionChildren();
    EXPECT_EQ(a->GetLayoutRect(), CRect(0, 0, 30, 14));
    EXPECT_EQ(b->GetLayoutRect(), CRect(30, 0, 60, 14));
    EXPECT_EQ(c->GetLayoutRect(), CRect(60, 0, 70, 14));
    // Each element centred in its cell.
    EXPECT_EQ(BoxIn(a)->GetObjectRect(), CRect(0, 2, 30, 12));
    EXPECT_EQ(BoxIn(b)->GetObjectRect(), CRect(35, 0, 55, 14));
}

// Two of the three cells are flexible. Spare width is shared by integer division, and only when it
// exceeds their number: 2 gives no growth, 3 gives 3 / 2 = 1 each, and 5 gives 2 with one pixel
// left unused. Zero or negative spare does not shrink a cell.
TEST_F(RowColumnTest, SharesSpareWidthOnlyBeyondTheFlexibleCount) {
    struct Case {
        int spare;
        int growth;
    } const cases[] = {{2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {0, 0}, {-4, 0}};
    for (const auto& c : cases) {
        QV_CLayoutRow row;
        QV_CLayoutCell* first = CellOf(CSize(10, 5));
        QV_CLayoutCell* second = CellOf(CSize(10, 5));
        row.AddElement(first);
        row.AddElement(CellOf(CSize(10, 5), false));
        row.AddElement(second);
        row.RecalcSize();
        row.SetLayoutWidth(30 + c.spare);
        row.RepositionChildren();
        EXPECT_EQ(first->GetLayoutRect().Width(), 10 + c.growth) << c.spare;
        EXPECT_EQ(second->GetLayoutRect(), CRect(20 + c.growth, 0, 30 + 2 * c.growth, 5)) << c.spare;
    }
}

// Measuring an empty row collapses its rectangle to nothing but keeps the top-left corner (5, 5).
TEST_F(RowColumnTest, EmptyRowMeasuresNothing) {
    QV_CLayoutRow row;
    row.SetLayoutRect(CRect(5, 5, 9, 9));
    EXPECT_EQ(row.RecalcSize(), CSize(0, 0));
    row.RepositionChildren();
    EXPECT_EQ(row.GetLayoutRect(), CRect(5, 5, 5, 5));
}

// An external child added before the first internal one counts as leading, any other as trailing,
// even when an internal child follows it as second follows trailing1. On each side the one added
// first sits nearest the row, and none of them enters the measured width of 20 + 10 = 30.
TEST_F(RowColumnTest, ExternalsHangOutsideTheEnds) {
    QV_CLayoutRow row;
    auto* leading2 = new QV_CLayoutCell(new Box(CSize(4, 4)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    auto* leading1 = new QV_CLayoutCell(new Box(CSize(6, 2)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    auto* inner = CellOf(CSize(20, 10));
    auto* trailing1 = new QV_CLayoutCell(new Box(CSize(8, 6)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    auto* second = CellOf(CSize(10, 10));
    auto* trailing2 = new QV_CLayoutCell(new Box(CSize(3, 3)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    for (auto* cell : {leading2, leading1, inner, trailing1, second, trailing2}) row.AddElement(cell);
    row.SetLayoutRect(CRect(100, 50, 100, 50));
    EXPECT_EQ(row.RecalcSize(), CSize(30, 10));
    row.RepositionChildren();
    EXPECT_EQ(inner->GetLayoutRect(), CRect(100, 50, 120, 60));
    EXPECT_EQ(second->GetLayoutRect(), CRect(120, 50, 130, 60));
    // Leading ones leftwards from the left edge, trailing ones rightwards, centred on y = 55.
    EXPECT_EQ(leading2->GetLayoutRect(), CRect(96, 53, 100, 57));
    EXPECT_EQ(leading1->GetLayoutRect(), CRect(90, 54, 96, 56));
    EXPECT_EQ(trailing1->GetLayoutRect(), CRect(130, 52, 138, 58));
    EXPECT_EQ(trailing2->GetLayoutRect(), CRect(138, 54, 141, 57));
}

TEST_F(RowColumnTest, AHiddenChildAddsNothingButKeepsItsPlace) {
    QV_CLayoutRow row;
    auto* hidden = CellOf(CSize(10, 8));
    auto* after = CellOf(CSize(5, 8));
    row.AddElement(CellOf(CSize(5, 8)));
    row.AddElement(hidden);
    row.AddElement(after);
    hidden->SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(row.RecalcSize(), CSize(10, 8));
    EXPECT_EQ(hidden->GetLayoutRect().Width(), 10);
    row.RepositionChildren();
    // The hidden cell still takes its width when placed, so after starts at 5 + 10 = 15 and ends
    // beyond the measured width of 10.
    EXPECT_EQ(after->GetLayoutRect(), CRect(15, 0, 20, 8));
}

TEST_F(RowColumnTest, InsertsAtIndexesAndBeforeChildren) {
    QV_CLayoutRow row;
    auto* a = CellOf(CSize(1, 1));
    auto* b = CellOf(CSize(1, 1));
    auto* c = CellOf(CSize(1, 1));
    row.AddElement(a);
    row.AddElement(b);
    row.AddElement(c);
    auto* first = CellOf(CSize(1, 1));
    auto* last = CellOf(CSize(1, 1));
    auto* beforeC = CellOf(CSize(1, 1));
    auto* notFound = CellOf(CSize(1, 1));
    row.InsertElement(first, 0);
    // An index past the end appends instead of failing.
    row.InsertElement(last, 99);
    row.InsertElement(beforeC, c);
    QV_CLayoutCell stranger;
    // A cell that is not in the row gives no position, so the new one is appended after last.
    row.InsertElement(notFound, &stranger);
    std::vector<QV_CLayoutElementContainer*> order;
    std::unique_ptr<QV_COrderedLayoutContainer::Iterator> it(row.CreateIterator());
    for (it->First(); !it->IsDone(); it->Next()) order.push_back(it->GetCurrent());
    EXPECT_EQ(order, (std::vector<QV_CLayoutElementContainer*>{first, a, b, beforeC, c, last, notFound}));
}

// s_Live counts the Box elements alive, which shows whether a cell was deleted along with its
// element. The same two cells pass through both rows, so the detaching one has to leave them
// usable.
TEST_F(RowColumnTest, DeletionModes) {
    const int before = Box::s_Live;
    auto* keep1 = CellOf(CSize(1, 1));
    auto* keep2 = CellOf(CSize(1, 1));
    {
        QV_CLayoutRow detach(nullptr, D::PLACEMENT_INTERNAL, D::DELETION_MODE_DETACH);
        detach.AddElement(keep1);
        detach.AddElement(keep2);
        detach.Remove(keep1);
        detach.Remove(nullptr);
    }
    EXPECT_EQ(Box::s_Live, before + 2);
    {
        QV_CLayoutRow owner;
        owner.AddElement(keep1);
        owner.AddElement(keep2);
        owner.Remove(keep1);
        EXPECT_EQ(Box::s_Live, before + 1);
        Box stray(CSize(1, 1));
        // Removing something that was never added must leave it alone; stray is on the stack, so
        // it must not be deleted.
        owner.Remove(&stray);  // not a container
    }
    EXPECT_EQ(Box::s_Live, before);
}

TEST_F(RowColumnTest, ColumnIsTheRowTurned) {
    QV_CLayoutColumn column;
    auto* leading = new QV_CLayoutCell(new Box(CSize(6, 4)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    auto* a = CellOf(CSize(10, 30), false);
    auto* b = CellOf(CSize(14, 20), true);
    auto* trailing = new QV_CLayoutCell(new Box(CSize(4, 6)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    for (auto* cell : {leading, a, b, trailing}) column.AddElement(cell);
    EXPECT_EQ(column.RecalcSize(), CSize(14, 50));
    EXPECT_EQ(a->GetLayoutRect().Width(), 14);  // every internal child takes the width
    column.SetLayoutHeight(60);
    column.RepositionChildren();
    EXPECT_EQ(a->GetLayoutRect(), CRect(0, 0, 14, 30));
    // The 60 - 50 = 10 spare pixels of height go to b, so the flexible flag given to CellOf
    // applies vertically as well.
    EXPECT_EQ(b->GetLayoutRect(), CRect(0, 30, 14, 60));
    EXPECT_EQ(trailing->GetLayoutRect(), CRect(5, 60, 9, 66));
    EXPECT_EQ(leading->GetLayoutRect(), CRect(4, -4, 10, 0));
    // SetLayoutWidth reaches the horizontally flexible internal children only.
    column.SetLayoutWidth(20);
    EXPECT_EQ(b->GetLayoutRect().Width(), 20);
    EXPECT_EQ(a->GetLayoutRect().Width(), 14);
}

TEST_F(RowColumnTest, HiddenContainersMeasureNothingAndMoveTheirChildren) {
    QV_CLayoutRow row;
    auto* a = CellOf(CSize(10, 5));
    row.AddElement(a);
    row.SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(a->GetVisibility(), D::VISIBILITY_HIDDEN);
    EXPECT_EQ(row.RecalcSize(), CSize(0, 0));
    EXPECT_EQ(row.GetLayoutRect(), CRect(0, 0, 0, 0));  // the hidden cell measured nothing
    row.SetVisibility(D::VISIBILITY_VISIBLE);
    // The hidden row was measured as nothing, so it is measured and placed again before the move
    // is checked.
    row.RecalcLayout(nullptr);
    row.MoveBy(CSize(2, 3));
    EXPECT_EQ(row.GetLayoutRect(), CRect(2, 3, 12, 8));
    // MoveBy carries down through the cell to its element.
    EXPECT_EQ(BoxIn(a)->GetObjectRect(), CRect(2, 3, 12, 8));
}

}  // namespace
