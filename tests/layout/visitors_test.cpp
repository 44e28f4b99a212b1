/*
 * Walks visitors over small layout trees and checks what they collect or change. A test builds a
 * tree, has it measured and placed or sets rectangles directly, then calls Accept, which passes
 * the visitor down through the containers to their elements. Three of the visitors gather a result
 * (a bounding rectangle, a region, a hit list), and the fourth mirrors rectangles in place. The
 * tests also pin down how hidden elements, upside-down rectangles and edges are treated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layout/layout_calc_bounding_rect_visitor.h"
#include "layout/layout_calc_region_visitor.h"
#include "layout/layout_collection.h"
#include "layout/layout_grid.h"
#include "layout/layout_hit_test_visitor.h"
#include "layout/layout_inversion_visitor.h"
#include "layout/layout_quad_container.h"
#include "layout/layout_arithmetic.h"
#include "layout/layout_test_support.h"

namespace {

using layout_test::Box;
using layout_test::BoxIn;
using D = QV_LayoutDefs;

// A row at (0, 0, 60, 14) of two 30-wide cells with margins 5: their elements stand at
// (5, 2, 25, 12) and (35, 0, 55, 14).
struct TwoCellRow {
    QV_CLayoutRow row;
    QV_CLayoutCell* a = new QV_CLayoutCell(new Box(CSize(20, 10)), nullptr, 5, CRect(5, 0, 5, 0));
    QV_CLayoutCell* b = new QV_CLayoutCell(new Box(CSize(20, 14)), nullptr, 5, CRect(5, 0, 5, 0));
    TwoCellRow() {
        // The row takes over the cells here: its default deletion mode deletes them, so the struct
        // needs no destructor of its own.
        row.AddElement(a);
        row.AddElement(b);
        row.RecalcLayout(nullptr);
    }
};

// Copies the hits in iteration order, so a test can compare order as well as membership. The
// caller owns the iterator, hence the unique_ptr.
std::vector<QV_CLayoutElement*> Hits(QV_CLayoutHitTestVisitor& visitor) {
    std::vector<QV_CLayoutElement*> hits;
    std::unique_ptr<QV_CLayoutHitTestVisitor::Iterator> it(visitor.CreateIterator());
    for (it->First(); !it->IsDone(); it->Next()) hits.push_back(it->GetCurrent());
    return hits;
}

std::vector<QV_CLayoutElement*> HitsAt(QV_CLayoutElement* root, CPoint point, QV_IFilter* filter = nullptr) {
    QV_CLayoutHitTestVisitor visitor(point, filter);
    root->Accept(&visitor);
    return Hits(visitor);
}

TEST(BoundingRectVisitor, UnitesWhatItMeets) {
    TwoCellRow layout;
    ASSERT_EQ(layout.row.GetLayoutRect(), CRect(0, 0, 60, 14));
    ASSERT_EQ(BoxIn(layout.a)->GetObjectRect(), CRect(5, 2, 25, 12));
    ASSERT_EQ(BoxIn(layout.b)->GetObjectRect(), CRect(35, 0, 55, 14));
    {
        QV_CLayoutCalcBoundingRectVisitor nothing;
        EXPECT_EQ(nothing.GetBoundingRect(), CRect(0, 0, 0, 0));
        QV_CLayoutCalcBoundingRectVisitor visitor;
        layout.row.Accept(&visitor);
        EXPECT_EQ(visitor.GetBoundingRect(), CRect(0, 0, 60, 14));
    }
    layout.row.SetVisibility(D::VISIBILITY_HIDDEN);
    {
        // Passing false includes hidden elements; the default leaves them out, and hiding the row
        // has hidden its cells and their elements too.
        QV_CLayoutCalcBoundingRectVisitor all(false);
        layout.row.Accept(&all);
        EXPECT_EQ(all.GetBoundingRect(), CRect(0, 0, 60, 14));
        QV_CLayoutCalcBoundingRectVisitor visibleOnly;
        layout.row.Accept(&visibleOnly);
        EXPECT_EQ(visibleOnly.GetBoundingRect(), CRect(0, 0, 0, 0));
    }
}

TEST(BoundingRectVisitor, SkipsHiddenElementsAndNormalisesUpsideDownOnes) {
    QV_CLayoutCollection collection(nullptr, D::PLACEMENT_INTERNAL, D::DELETION_MODE_DELETE);
    auto* shown = new Box(CSize(10, 10));
    auto* hidden = new Box(CSize(10, 10));
    auto* flipped = new Box(CSize(10, 30));
    shown->SetObjectRect(CRect(0, 0, 10, 10));
    hidden->SetObjectRect(CRect(100, 100, 110, 110));
    hidden->SetVisibility(D::VISIBILITY_HIDDEN);
    // Top 40 lies below bottom 10, as after an inversion. The visitor turns this into (0, 10, 10,
    // 40) before uniting, so with shown's (0, 0, 10, 10) the result is (0, 0, 10, 40).
    flipped->SetObjectRect(CRect(0, 40, 10, 10));
    for (Box* box : {shown, hidden, flipped}) collection.AddElement(box);
    QV_CLayoutCalcBoundingRectVisitor visitor;
    collection.Accept(&visitor);  // the collection's own (0, 0, 0, 0) is empty and adds nothing
    EXPECT_EQ(visitor.GetBoundingRect(), CRect(0, 0, 10, 40));
    QV_CLayoutCalcBoundingRectVisitor onlyFlipped;
    flipped->Accept(&onlyFlipped);
    EXPECT_EQ(onlyFlipped.GetBoundingRect(), CRect(0, 10, 10, 40));
    // A second walk keeps uniting.
    hidden->Accept(&onlyFlipped);
    shown->Accept(&onlyFlipped);
    // hidden added nothing, and shown moved the top of the earlier result from 10 to 0.
    EXPECT_EQ(onlyFlipped.GetBoundingRect(), CRect(0, 0, 10, 40));
    collection.RemoveAll();
}

TEST(RegionVisitor, CollectsVisibleContributorsAnywhereInTheTree) {
    TwoCellRow layout;
    QV_CLayoutCalcRegionVisitor none;
    // No region modifier has been switched on yet, so this walk collects nothing, and an empty
    // region intersects neither a point nor a rectangle.
    layout.row.Accept(&none);
    CPoint origin(0, 0);
    CRect all(-100, -100, 100, 100);
    EXPECT_TRUE(none.GetRects().empty());
    EXPECT_FALSE(none.Intersects(origin));
    EXPECT_FALSE(none.Intersects(all));
    EXPECT_EQ(none.GetBoundingRect(), CRect(0, 0, 0, 0));

    BoxIn(layout.a)->SetRegionModifier(D::REGION_MODIFIER_ON);
    layout.b->SetRegionModifier(D::REGION_MODIFIER_ON);
    layout.row.SetVisibility(D::VISIBILITY_HIDDEN);  // hides the cells and elements too
    // This has to follow the hiding of the row, which would otherwise hide b again.
    layout.b->SetVisibility(D::VISIBILITY_VISIBLE);
    QV_CLayoutCalcRegionVisitor region;
    layout.row.Accept(&region);
    // a's element is hidden now; b is visible inside a hidden, non-contributing row.
    EXPECT_EQ(region.GetRects(), (std::vector<CRect>{CRect(30, 0, 60, 14)}));
    // The element counts although its cell a stays hidden: it is judged by its own visibility and
    // modifier.
    BoxIn(layout.a)->SetVisibility(D::VISIBILITY_VISIBLE);
    region.Reset();
    EXPECT_TRUE(region.GetRects().empty());
    EXPECT_EQ(region.GetBoundingRect(), CRect(0, 0, 0, 0));
    layout.row.Accept(&region);
    EXPECT_EQ(region.GetRects(), (std::vector<CRect>{CRect(5, 2, 25, 12), CRect(30, 0, 60, 14)}));
    EXPECT_EQ(region.GetBoundingRect(), CRect(5, 0, 60, 14));
}

TEST(RegionVisitor, AnswersPointsAndRectangles) {
    QV_CLayoutCollection collection;
    Box left(CSize(10, 10)), right(CSize(10, 10));
    left.SetObjectRect(CRect(0, 0, 10, 10));
    right.SetObjectRect(CRect(20, 0, 30, 10));
    for (Box* box : {&left, &right}) {
        box->SetRegionModifier(D::REGION_MODIFIER_ON);
        collection.AddElement(box);
    }
    QV_CLayoutCalcRegionVisitor region;
    collection.Accept(&region);
    EXPECT_EQ(region.GetBoundingRect(), CRect(0, 0, 30, 10));
    struct PointCase {
        CPoint p;
        int expected;
    } const points[] = {{{15, 5}, 0}, {{0, 0}, 1}, {{9, 9}, 1}, {{10, 5}, 0}, {{5, 10}, 0}, {{29, 0}, 1}};
    // (15, 5) lies inside the bounding rectangle but in the gap between the boxes, so the answer
    // comes from the collected rectangles and not from the bound. Left and top edges belong to a
    // box, right and bottom ones do not: (9, 9) hits and (10, 5) misses.
    for (auto c : points) EXPECT_EQ(region.Intersects(c.p), c.expected) << c.p.x << "," << c.p.y;
    struct RectCase {
        CRect r;
        int expected;
    } const rects[] = {{{10, 0, 20, 10}, 0}, {{9, 9, 21, 10}, 1}, {{12, 2, 18, 8}, 0}, {{5, 5, 5, 20}, 0}};
    // (10, 0, 20, 10) fills the gap exactly and merely touches both boxes, so it misses; (9, 9,
    // 21, 10) reaches one pixel into each. The rectangle without width misses although it lies
    // across left.
    for (auto c : rects) EXPECT_EQ(region.Intersects(c.r), c.expected) << c.r.left;
}

// Answers true for cells. A true answer keeps the element out of the hit list, but its children
// are still tested, so a cell's box can be listed without the cell.
class RecordingFilter : public QV_IFilter {
public:
    bool IsFiltered(QV_CLayoutElement* element) override { return dynamic_cast<QV_CLayoutCell*>(element) != nullptr; }
};

TEST(HitTestVisitor, ListsInnermostFirst) {
    TwoCellRow layout;
    Box* boxA = BoxIn(layout.a);
    EXPECT_EQ(HitsAt(&layout.row, CPoint(10, 5)), (std::vector<QV_CLayoutElement*>{boxA, layout.a, &layout.row}));
    // Left and top edges hit, right and bottom edges do not.
    EXPECT_EQ(HitsAt(&layout.row, CPoint(5, 2)), (std::vector<QV_CLayoutElement*>{boxA, layout.a, &layout.row}));
    // x = 25 is the right edge of a's box, so the point misses the box but still lies in the
    // 30-wide cell.
    EXPECT_EQ(HitsAt(&layout.row, CPoint(25, 5)), (std::vector<QV_CLayoutElement*>{layout.a, &layout.row}));
    EXPECT_EQ(HitsAt(&layout.row, CPoint(60, 5)), (std::vector<QV_CLayoutElement*>{}));
    EXPECT_EQ(HitsAt(&layout.row, CPoint(40, 14)), (std::vector<QV_CLayoutElement*>{}));
    RecordingFilter noCells;
    EXPECT_EQ(HitsAt(&layout.row, CPoint(10, 5), &noCells), (std::vector<QV_CLayoutElement*>{boxA, &layout.row}));
}

TEST(HitTestVisitor, HiddenContainersAreWalkedButNotListed) {
    TwoCellRow layout;
    layout.row.SetVisibility(D::VISIBILITY_HIDDEN);
    // This shows a's box as well, so both are listed although the row above them is hidden and
    // left out.
    layout.a->SetVisibility(D::VISIBILITY_VISIBLE);
    EXPECT_EQ(HitsAt(&layout.row, CPoint(10, 5)), (std::vector<QV_CLayoutElement*>{BoxIn(layout.a), layout.a}));
}

TEST(HitTestVisitor, LaterSiblingsAndLaterWalksComeFirst) {
    QV_CLayoutCollection collection;
    Box under(CSize(10, 10)), over(CSize(10, 10));
    under.SetObjectRect(CRect(0, 0, 10, 10));
    over.SetObjectRect(CRect(5, 5, 15, 15));
    collection.AddElement(&under);
    collection.AddElement(&over);
    // Gives the collection a rectangle covering its boxes; while that is empty the collection
    // itself cannot be hit.
    collection.RecalcSize();
    QV_CLayoutHitTestVisitor visitor;  // no filter, point (0, 0)
    collection.Accept(&visitor);
    EXPECT_EQ(Hits(visitor), (std::vector<QV_CLayoutElement*>{&under, &collection}));
    visitor.SetPoint(CPoint(7, 7));
    collection.Accept(&visitor);
    // The visitor does not clear its list between walks. New hits go in front, so the three from
    // (7, 7) precede the two from (0, 0), and over, added after under, comes first.
    EXPECT_EQ(Hits(visitor), (std::vector<QV_CLayoutElement*>{&over, &under, &collection, &under, &collection}));
    QV_CLayoutHitTestVisitor copy(visitor);
    EXPECT_EQ(Hits(copy).size(), 5u);
}

// An inversion maps y to 2 * point.y - y and leaves x alone, so about y = 100 the edges 20 and 60
// become 180 and 140. Top and bottom are not swapped back, which leaves the rectangle upside down.
TEST(InversionVisitor, MirrorsAboutThePoint) {
    Box box(CSize(40, 40));
    box.SetObjectRect(CRect(10, 20, 50, 60));
    QV_CLayoutInversionVisitor at100(CPoint(7, 100));
    box.Accept(&at100);
    EXPECT_EQ(box.GetObjectRect(), CRect(10, 180, 50, 140));

    TwoCellRow layout;
    QV_CLayoutInversionVisitor atZero(CPoint(0, 0));
    layout.row.Accept(&atZero);
    EXPECT_EQ(layout.row.GetLayoutRect(), CRect(0, 0, 60, -14));
    EXPECT_EQ(layout.a->GetLayoutRect(), CRect(0, 0, 30, -14));
    EXPECT_EQ(layout.b->GetLayoutRect(), CRect(30, 0, 60, -14));
    EXPECT_EQ(BoxIn(layout.a)->GetObjectRect(), CRect(5, -2, 25, -12));
    QV_CLayoutCalcBoundingRectVisitor bound;
    layout.row.Accept(&bound);
    EXPECT_EQ(bound.GetBoundingRect(), CRect(0, -14, 60, 0));
    // Placing the upside-down row again keeps its elements on the mirrored pixels.
    layout.row.RepositionChildren();
    // Normalising compares the pixels covered, whichever way up the placing leaves the elements.
    EXPECT_EQ(QvNormalizeRect(BoxIn(layout.a)->GetObjectRect()), CRect(5, -12, 25, -2));
    EXPECT_EQ(QvNormalizeRect(BoxIn(layout.b)->GetObjectRect()), CRect(35, -14, 55, 0));
}

TEST(InversionVisitor, AResizingCellsElementIsMirroredOnceAndRestoredByASecondInversion) {
    QV_CLayoutCell cell(new Box(CSize(20, 10)));
    // With resizing on, the element takes its cell's rectangle, so it could be mirrored once
    // through the cell and once by its own visit. Twice would put it back at 5 to 15; once gives 2
    // * 50 - 5 = 95 and 100 - 15 = 85.
    cell.SetResizeChild(D::CHILD_RESIZE_ON);
    cell.RecalcSize();
    cell.Reposition(CPoint(0, 5));
    ASSERT_EQ(BoxIn(&cell)->GetObjectRect(), CRect(0, 5, 20, 15));
    QV_CLayoutInversionVisitor invert(CPoint(0, 50));
    cell.Accept(&invert);
    EXPECT_EQ(cell.GetLayoutRect(), CRect(0, 95, 20, 85));
    EXPECT_EQ(BoxIn(&cell)->GetObjectRect(), CRect(0, 95, 20, 85));
    cell.Accept(&invert);
    EXPECT_EQ(cell.GetLayoutRect(), CRect(0, 5, 20, 15));
    EXPECT_EQ(BoxIn(&cell)->GetObjectRect(), CRect(0, 5, 20, 15));
}

TEST(InversionVisitor, GridsAndQuadsMirrorTheirOwnRectanglesToo) {
    QV_CLayoutGrid grid;
    auto* inGrid = layout_test::CellOf(CSize(10, 10));
    grid.AddElement(inGrid, 0, 0);
    QV_CLayoutQuadContainer quad(CSize(0, 0), CSize(2, 2));
    auto* inQuad = layout_test::CellOf(CSize(6, 6));
    quad.SetElement(QV_CLayoutQuadContainer::QUADRANT_BOTTOM_RIGHT, inQuad);
    for (QV_CLayoutElementContainer* c : {static_cast<QV_CLayoutElementContainer*>(&grid),
                                          static_cast<QV_CLayoutElementContainer*>(&quad)}) {
        c->RecalcLayout(nullptr);
        const CRect before = c->GetLayoutRect();
        QV_CLayoutInversionVisitor invert(CPoint(0, 20));
        c->Accept(&invert);
        // The point's y of 20 gives 40 - y, so an edge at 10 moves to 30.
        EXPECT_EQ(c->GetLayoutRect(), CRect(before.left, 40 - before.top, before.right, 40 - before.bottom));
        c->Accept(&invert);
        EXPECT_EQ(c->GetLayoutRect(), before);
    }
    // Two inversions must restore the children as well as the containers.
    EXPECT_EQ(inGrid->GetLayoutRect(), CRect(0, 0, 10, 10));
    EXPECT_EQ(inQuad->GetLayoutRect(), CRect(2, 2, 8, 8));
}

}  // namespace
