/*
 * Checks a sparse matrix of object pointers and a layout grid that arranges cells by column and
 * row. In the grid tests cells are added first, RecalcSize then measures them into column widths
 * and row heights, and RepositionChildren places them from those sizes. SetLayoutWidth and
 * SetLayoutHeight spread a difference over the measured columns or rows. Ownership is followed
 * through a static count of live boxes.
 */
#include "layout/layout_grid.h"

#include <gtest/gtest.h>

#include <memory>

#include "layout/layout_test_support.h"
#include "layout/matrix.h"

namespace {

using layout_test::Box;
using layout_test::CellOf;
using D = QV_LayoutDefs;

struct Thing {
    int id;
};

TEST(Matrix, StoresSparselyAndKeepsTheFirstObject) {
    QV_CMatrix<Thing> m;
    // The size is the highest used index plus one on each axis, with that index starting at 0. An
    // empty matrix therefore reports 1 x 1, and an object at column 2, row 3 gives 3 x 4.
    EXPECT_EQ(m.GetSize(), CSize(1, 1));
    Thing a{1}, b{2}, c{3};
    m.SetAt(&a, 2, 3);
    EXPECT_EQ(m.GetSize(), CSize(3, 4));
    m.SetAt(&b, 2, 3);  // occupied: a stays
    EXPECT_EQ(m.GetAt(2, 3), &a);
    EXPECT_EQ(m.GetAt(0, 0), nullptr);
    m.SetAt(&c, 4, 0);
    m.SetAt(&b, 0, 1);
    std::vector<Thing*> out{&c};
    m.GetObjects(out);  // appended in matrix order: column by column
    // The c already in the vector stays in front; then come b from column 0, a from column 2 and c
    // from column 4.
    EXPECT_EQ(out, (std::vector<Thing*>{&c, &b, &a, &c}));
    // False leaves the object undeleted, which matters because these things live on the stack.
    m.RemoveAt(4, 0, false);
    EXPECT_EQ(m.GetSize(), CSize(3, 4));
    m.Remove(&a);
    EXPECT_EQ(m.GetSize(), CSize(1, 2));
    m.Remove(&a);
    m.RemoveAt(9, 9, false);
    QV_CMatrixIterator<Thing> it(m);
    m.RemoveAll(false);  // the snapshot is not affected
    EXPECT_EQ(m.GetSize(), CSize(1, 1));
    EXPECT_EQ(it.Count(), 1);
    EXPECT_EQ(it.GetCurrent(), &b);
    it.Next();
    EXPECT_TRUE(it.IsDone());
    EXPECT_EQ(it.GetCurrent(), nullptr);
    it.Last();
    EXPECT_EQ(it.GetCurrent(), &b);
}

TEST(Matrix, DestructorFreesInnerMapsButNotObjects) {
    auto* thing = new Thing{5};
    {
        QV_CMatrix<Thing> m;
        m.SetAt(thing, 1, 1);
        m.SetAt(thing, 3, 2);
    }  // the sanitizers report the inner maps if they leak
    EXPECT_EQ(thing->id, 5);
    delete thing;
}

TEST(Grid, WorkedExample) {
    QV_CLayoutGrid grid;
    auto* a = CellOf(CSize(10, 5), false);
    auto* b = CellOf(CSize(20, 8), false);
    auto* c = CellOf(CSize(15, 6), false);
    grid.AddElement(a, 0, 0);
    grid.AddElement(b, 1, 0);
    grid.AddElement(c, 0, 1);
    // Columns are as wide as their widest cell, 15 and 20, and rows as high as their tallest, 8
    // and 6. That puts a in a 15 x 8 slot, where centring gives offsets of 5 / 2 = 2 and 3 / 2 =
    // 1.
    EXPECT_EQ(grid.RecalcSize(), CSize(35, 14));
    EXPECT_EQ(grid.GetLayoutRect(), CRect(0, 0, 35, 14));
    grid.RepositionChildren();
    EXPECT_EQ(a->GetLayoutRect(), CRect(2, 1, 12, 6));
    EXPECT_EQ(b->GetLayoutRect(), CRect(15, 0, 35, 8));
    EXPECT_EQ(c->GetLayoutRect(), CRect(0, 8, 15, 14));
}

TEST(Grid, SetLayoutWidthSharesSpareWidthByColumn) {
    QV_CLayoutGrid grid;
    QV_CLayoutCell* cells[3];
    const int widths[] = {10, 15, 10};
    for (int x = 0; x < 3; ++x) {
        cells[x] = CellOf(CSize(widths[x], 5));
        grid.AddElement(cells[x], x, 0);
    }
    auto* rigid = CellOf(CSize(4, 5), false);
    // Shares column 1 with a flexible cell: the column still grows, but this cell keeps its width
    // of 4.
    grid.AddElement(rigid, 1, 1);
    EXPECT_EQ(grid.RecalcSize(), CSize(35, 10));
    grid.SetLayoutWidth(40);  // per 1, remainder 2: columns 0 and 1 get 2, column 2 gets 1
    EXPECT_EQ(cells[0]->GetLayoutRect().Width(), 12);
    EXPECT_EQ(cells[1]->GetLayoutRect().Width(), 17);
    EXPECT_EQ(cells[2]->GetLayoutRect().Width(), 11);
    EXPECT_EQ(rigid->GetLayoutRect().Width(), 4);
    EXPECT_EQ(grid.GetLayoutRect().Width(), 40);
    grid.SetLayoutWidth(20);  // smaller: nothing changes
    EXPECT_EQ(grid.GetLayoutRect().Width(), 40);
    EXPECT_EQ(cells[0]->GetLayoutRect().Width(), 12);
}

TEST(Grid, SetLayoutHeightGrowsAndShrinksByRowKeepingHeightsNonNegative) {
    QV_CLayoutGrid grid;
    auto* top = CellOf(CSize(5, 10));
    auto* bottom = CellOf(CSize(5, 6));
    grid.AddElement(top, 0, 0);
    grid.AddElement(bottom, 0, 1);
    EXPECT_EQ(grid.RecalcSize(), CSize(5, 16));
    grid.SetLayoutHeight(21);  // per 2, remainder 1 to row 0
    EXPECT_EQ(top->GetLayoutRect().Height(), 13);
    EXPECT_EQ(bottom->GetLayoutRect().Height(), 8);
    grid.SetLayoutHeight(15);  // E = -6: per -3, no extra unit
    EXPECT_EQ(top->GetLayoutRect().Height(), 10);
    EXPECT_EQ(bottom->GetLayoutRect().Height(), 5);
    EXPECT_EQ(grid.GetLayoutRect().Height(), 15);
    // Each row would lose 7: row 0 goes from 10 to 3, and row 1 from 5 to -2, which is held at 0.
    // The grid itself reports the requested 0, not the sum of its rows.
    grid.SetLayoutHeight(-100);  // taken as 0: E = -15, per -7
    EXPECT_EQ(top->GetLayoutRect().Height(), 3);
    EXPECT_EQ(bottom->GetLayoutRect().Height(), 0);
    EXPECT_EQ(grid.GetLayoutRect().Height(), 0);
}

TEST(Grid, EmptyAndSparseGrids) {
    QV_CLayoutGrid grid;
    EXPECT_EQ(grid.GetSize(), CSize(1, 1));
    EXPECT_EQ(grid.RecalcSize(), CSize(0, 0));
    auto* lone = CellOf(CSize(7, 3));
    grid.AddElement(lone, 2, 3);
    EXPECT_EQ(grid.GetSize(), CSize(3, 4));
    EXPECT_EQ(grid.GetColWidth(0), 0);
    EXPECT_EQ(grid.GetRowHeight(1), 0);
    // The empty rect supplies just the corner; RecalcSize keeps that and sets the size. Columns 0
    // and 1 and rows 0 to 2 hold nothing and take no room, so the cell lands right on the corner.
    grid.SetLayoutRect(CRect(10, 10, 10, 10));
    EXPECT_EQ(grid.RecalcSize(), CSize(7, 3));
    grid.RepositionChildren();
    EXPECT_EQ(lone->GetLayoutRect(), CRect(10, 10, 17, 13));
    auto* far = CellOf(CSize(1, 1));
    grid.AddElement(far, 4, 0);
    EXPECT_EQ(grid.GetSize(), CSize(5, 4));
    grid.Remove(4, 0);  // the last child of column 4
    EXPECT_EQ(grid.GetSize(), CSize(3, 4));
    grid.SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(grid.RecalcSize(), CSize(7, 3));  // measured whether visible or not
    EXPECT_EQ(lone->GetVisibility(), D::VISIBILITY_HIDDEN);
}

TEST(Grid, NegativeIndexesAreStoredButNeverUsed) {
    const int before = Box::s_Live;
    {
        QV_CLayoutGrid grid;
        auto* hidden = CellOf(CSize(50, 50));
        grid.AddElement(hidden, -1, 0);
        grid.AddElement(CellOf(CSize(5, 5)), 0, -2);
        EXPECT_EQ(grid.GetChild(-1, 0), hidden);
        // Negative positions do not raise the highest index, so both sizes are those of an empty
        // grid.
        EXPECT_EQ(grid.GetSize(), CSize(1, 1));
        EXPECT_EQ(grid.RecalcSize(), CSize(0, 0));
        grid.MoveBy(CSize(3, 3));
        EXPECT_EQ(hidden->GetLayoutRect(), CRect(0, 0, 0, 0));  // never measured, never moved
        std::vector<QV_CLayoutElementContainer*> placed;
        grid.GetPlacedChildren(placed);
        EXPECT_TRUE(placed.empty());
    }
    EXPECT_EQ(Box::s_Live, before);  // but deleted with the grid
}

TEST(Grid, ReplacingAndRemovingChildren) {
    const int before = Box::s_Live;
    QV_CLayoutGrid grid;
    grid.AddElement(CellOf(CSize(1, 1)), 0, 0);
    grid.AddElement(CellOf(CSize(2, 2)), 0, 0);  // the old one is deleted
    EXPECT_EQ(Box::s_Live, before + 1);
    EXPECT_EQ(grid.GetChild(0, 0)->GetLayoutRect(), CRect());
    QV_CLayoutCell stranger;
    // This cell and the box below live on the stack, so deleting a non-child would be undefined
    // behaviour, not just a wrong count.
    grid.Remove(&stranger);  // not a child: not deleted
    Box box(CSize(1, 1));
    grid.Remove(&box);
    grid.Remove(grid.GetChild(0, 0));
    EXPECT_EQ(Box::s_Live, before + 1);  // only `box` is alive
    grid.SetChildDeletionMode(D::DELETION_MODE_DETACH);
    auto* kept = CellOf(CSize(1, 1));
    grid.AddElement(kept, 1, 1);
    // In detach mode the children are forgotten but not deleted, so the test has to delete kept
    // itself.
    grid.RemoveAll();
    EXPECT_EQ(grid.GetChild(1, 1), nullptr);
    delete kept;
}

TEST(Grid, ExternalChildrenCountWhenPlacingOnly) {
    QV_CLayoutGrid grid;
    auto* inner = CellOf(CSize(10, 10));
    auto* wide = new QV_CLayoutCell(new Box(CSize(30, 4)), nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    grid.AddElement(inner, 0, 0);
    grid.AddElement(wide, 0, 1);
    // The external cell adds nothing to the returned size, yet it is measured, and its 30 x 4
    // counts in the column width and row height used for placing.
    EXPECT_EQ(grid.RecalcSize(), CSize(10, 10));
    EXPECT_EQ(grid.GetColWidth(0), 30);
    EXPECT_EQ(grid.GetRowHeight(1), 4);
    grid.RepositionChildren();
    EXPECT_EQ(inner->GetLayoutRect(), CRect(10, 0, 20, 10));  // centred in a 30-wide column
    EXPECT_EQ(wide->GetLayoutRect(), CRect(0, 10, 30, 14));
}

}  // namespace
