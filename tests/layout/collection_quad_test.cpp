/*
 * Checks two layout containers by exact rectangles: a collection, which measures how far its
 * elements reach from its corner and moves them only on request, and a quad container, which
 * arranges up to four cells around a common centre. Boxes with known sizes stand in for real
 * elements. Their static live count shows who deletes them, and it is compared with its value at
 * the start of a test. For the quad, RecalcSize comes before RepositionChildren in the tests that
 * check placement.
 */
#include <gtest/gtest.h>

#include "layout/layout_collection.h"
#include "layout/layout_quad_container.h"
#include "layout/layout_test_support.h"

namespace {

using layout_test::Box;
using layout_test::CellOf;
using D = QV_LayoutDefs;
using C = QV_CLayoutCollection;
using Q = QV_CLayoutQuadContainer;

// Makes a box whose own size agrees with its rectangle. It is allocated with new and belongs to
// the caller until a container takes it over.
Box* BoxAt(CRect r, bool flexible = true) {
    auto* box = new Box(r.Size(), flexible);
    box->SetObjectRect(r);
    return box;
}

TEST(Collection, MeasuresHowFarItsElementsReach) {
    C collection(nullptr, D::PLACEMENT_INTERNAL, D::DELETION_MODE_DELETE);
    collection.SetLayoutRect(CRect(10, 10, 10, 10));
    EXPECT_EQ(collection.RecalcSize(), CSize(0, 0));
    EXPECT_EQ(collection.GetElement(C::ELEMENT_LEFTMOST), nullptr);
    collection.AddElement(BoxAt(CRect(0, 0, 5, 5)));  // above and left of the corner
    // The box ends at 5,5, before the corner at 10,10, so it adds nothing and the size doesn't
    // become negative.
    EXPECT_EQ(collection.RecalcSize(), CSize(0, 0));
    collection.AddElement(BoxAt(CRect(20, 15, 40, 30)));
    auto* far = new Box(CSize(10, 10));
    far->SetObjectRect(CRect(100, 100, 110, 110));
    collection.AddElement(far);
    // The reach is counted from the corner to the furthest right and bottom edges: 110 - 10 each
    // way.
    EXPECT_EQ(collection.RecalcSize(), CSize(100, 100));
    collection.RemoveItem(far);
    // Without the far box the size shrinks again, to 40 - 10 by 30 - 10, so an earlier maximum
    // must not be kept.
    EXPECT_EQ(collection.RecalcSize(), CSize(30, 20));
    EXPECT_EQ(collection.GetLayoutRect(), CRect(10, 10, 40, 30));
    collection.SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(collection.RecalcSize(), CSize(0, 0));
    collection.RemoveAll();
}

TEST(Collection, NamesTheElementAtEachExtreme) {
    C collection;
    Box* a = BoxAt(CRect(-50, -40, -30, -20));  // wholly at negative coordinates
    Box* b = BoxAt(CRect(-50, 0, -45, 5));       // same left edge as a, added later
    // Larger than the others on each side, so it would win all four extremes if hidden elements
    // were counted.
    Box* hidden = BoxAt(CRect(-500, -500, 500, 500));
    hidden->SetVisibility(D::VISIBILITY_HIDDEN);
    for (Box* box : {a, b, hidden}) collection.AddElement(box);
    // On a tie the element added first wins.
    EXPECT_EQ(collection.GetElement(C::ELEMENT_LEFTMOST), a);
    EXPECT_EQ(collection.GetElement(C::ELEMENT_TOPMOST), a);
    // The right edges are -30 and -45. A search that started its maximum at 0 would find no
    // element here.
    EXPECT_EQ(collection.GetElement(C::ELEMENT_RIGHTMOST), a);
    EXPECT_EQ(collection.GetElement(C::ELEMENT_BOTTOMMOST), b);
    EXPECT_EQ(collection.GetElement(static_cast<C::ElementTypeEnum>(4)), nullptr);
    collection.RemoveAll();
}

TEST(Collection, RepositionLeavesElementsAndMoveByMovesTheFlexibleOnes) {
    const int before = Box::s_Live;
    Box* soft = BoxAt(CRect(5, 5, 10, 10), true);
    Box* rigid = BoxAt(CRect(20, 20, 30, 30), false);
    Box* half = BoxAt(CRect(0, 0, 1, 1), true);
    // Rigid across and flexible down, so a move by 3,4 shifts it only by 0,4.
    half->SetFlexible(0, 1);
    {
        C collection;
        for (Box* box : {soft, rigid, half}) collection.AddElement(box);
        collection.Reposition(CPoint(100, 100));
        EXPECT_EQ(soft->GetObjectRect(), CRect(5, 5, 10, 10));
        collection.MoveBy(CSize(3, 4));
        EXPECT_EQ(soft->GetObjectRect(), CRect(8, 9, 13, 14));
        EXPECT_EQ(rigid->GetObjectRect(), CRect(20, 20, 30, 30));
        EXPECT_EQ(half->GetObjectRect(), CRect(0, 4, 1, 5));
        collection.SetVisibility(D::VISIBILITY_HIDDEN);  // the elements keep their own visibility
        EXPECT_EQ(soft->GetVisibility(), D::VISIBILITY_VISIBLE);
        collection.Remove(soft);  // elements leave through RemoveItem only
        collection.RecalcLayout(nullptr);
    }
    // The destructor leaves the elements to the host.
    EXPECT_EQ(Box::s_Live, before + 3);
    for (Box* box : {soft, rigid, half}) delete box;
}

TEST(Quad, WorkedExampleCoversWhatItPlaces) {
    Q quad(CSize(0, 0), CSize(4, 2));
    auto* tl = CellOf(CSize(10, 6));
    auto* tr = CellOf(CSize(20, 8));
    auto* bl = CellOf(CSize(12, 5));
    quad.SetElement(Q::QUADRANT_TOP_LEFT, tl);
    quad.SetElement(Q::QUADRANT_TOP_RIGHT, tr);
    quad.SetElement(Q::QUADRANT_BOTTOM_LEFT, bl);
    // The left column is as wide as its wider cell, 12, and the right one 20; with the gap of 4
    // that makes 36. The rows are 8 and 5 high, and with the gap of 2 that makes 15.
    EXPECT_EQ(quad.RecalcSize(), CSize(36, 15));
    quad.RepositionChildren();
    // Each cell touches the gap with its inner corner. The top left cell is narrower and lower
    // than its column and row, so it moves in by 12 - 10 and 8 - 6 to start at 2,2.
    EXPECT_EQ(tl->GetLayoutRect(), CRect(2, 2, 12, 8));
    EXPECT_EQ(tr->GetLayoutRect(), CRect(16, 0, 36, 8));
    EXPECT_EQ(bl->GetLayoutRect(), CRect(0, 10, 12, 15));
    EXPECT_EQ(quad.GetElement(Q::QUADRANT_BOTTOM_RIGHT), nullptr);
    EXPECT_EQ(quad.GetElement(static_cast<Q::QUADRANT>(7)), nullptr);
}

TEST(Quad, CentresTable) {
    struct Case {
        CSize fixed, gap;
        bool tl, tr, bl, br;
        CRect expectedTR;  // where the top-right (or, if absent, bottom-right) quadrant lands
        CSize measured;
    } const cases[] = {
        // A fixed size centres the quadrants around its middle whatever they measure.
        {{100, 50}, {0, 0}, true, true, true, true, {50, 15, 70, 25}, {100, 50}},
        // Only the right quadrants: the wider of them ends at the right edge.
        {{0, 0}, {4, 2}, false, true, false, true, {4, 0, 24, 10}, {24, 22}},
        // An odd gap of 5 leaves the quadrants 4 apart.
        {{0, 0}, {5, 5}, true, true, false, false, {24, 0, 44, 10}, {45, 15}},
    };
    // In the first case the middle is 50,25, so the top right cell starts at x = 50 and ends at y
    // = 25. In the second the empty left column has no width but the gap still counts, so the cell
    // starts at 4 and the width is 24. In the third the size keeps the full gap, 20 + 5 + 20 = 45,
    // though the right cell starts at 24.
    for (const auto& c : cases) {
        Q quad(c.fixed, c.gap);
        if (c.tl) quad.SetElement(Q::QUADRANT_TOP_LEFT, CellOf(CSize(20, 10)));
        if (c.tr) quad.SetElement(Q::QUADRANT_TOP_RIGHT, CellOf(CSize(20, 10)));
        if (c.bl) quad.SetElement(Q::QUADRANT_BOTTOM_LEFT, CellOf(CSize(20, 10)));
        if (c.br) quad.SetElement(Q::QUADRANT_BOTTOM_RIGHT, CellOf(CSize(20, 10)));
        EXPECT_EQ(quad.RecalcSize(), c.measured);
        quad.RepositionChildren();
        auto* right = quad.GetElement(c.tr ? Q::QUADRANT_TOP_RIGHT : Q::QUADRANT_BOTTOM_RIGHT);
        EXPECT_EQ(right->GetLayoutRect(), c.expectedTR) << c.gap.cx;
        if (c.tl) {
            // Half the gap, rounded down, goes to each side of the middle: 5 / 2 * 2 is 4.
            EXPECT_EQ(right->GetLayoutRect().left - quad.GetElement(Q::QUADRANT_TOP_LEFT)->GetLayoutRect().right,
                      c.gap.cx / 2 * 2);
        }
    }
}

TEST(Quad, SetElementOwnership) {
    const int before = Box::s_Live;
    {
        Q quad(CSize(0, 0), CSize(0, 0));
        auto* a = CellOf(CSize(1, 1));
        quad.SetElement(Q::QUADRANT_TOP_LEFT, a);
        quad.SetElement(Q::QUADRANT_TOP_LEFT, a);  // the one held: kept
        // Setting the same cell again must not delete it as if it were being replaced.
        EXPECT_EQ(Box::s_Live, before + 1);
        quad.SetElement(Q::QUADRANT_BOTTOM_RIGHT, a);  // moves: the first quadrant lets go
        EXPECT_EQ(quad.GetElement(Q::QUADRANT_TOP_LEFT), nullptr);
        EXPECT_EQ(quad.GetElement(Q::QUADRANT_BOTTOM_RIGHT), a);
        quad.SetElement(Q::QUADRANT_BOTTOM_RIGHT, CellOf(CSize(1, 1)));  // the old one is deleted
        // One box went and one came, so the count stays the same; a must not be used from here on.
        EXPECT_EQ(Box::s_Live, before + 1);
        auto* outside = CellOf(CSize(1, 1));
        quad.SetElement(static_cast<Q::QUADRANT>(4), outside);  // ignored: still the caller's
        EXPECT_EQ(Box::s_Live, before + 2);
        delete outside;
    }
    // By default the quad deletes the cells it still holds when it is destroyed.
    EXPECT_EQ(Box::s_Live, before);
    auto* kept = CellOf(CSize(1, 1));
    auto* second = CellOf(CSize(1, 1));
    {
        // In detach mode neither replacing a cell nor destroying the quad deletes anything, so
        // both cells stay the test's to delete.
        Q quad(CSize(0, 0), CSize(0, 0), nullptr, D::PLACEMENT_INTERNAL, D::DELETION_MODE_DETACH);
        quad.SetElement(Q::QUADRANT_TOP_LEFT, kept);
        quad.SetElement(Q::QUADRANT_TOP_LEFT, second);
        EXPECT_EQ(Box::s_Live, before + 2);
        // Remove empties the quadrant but leaves the cell alive, so it can be set again in another
        // one.
        quad.Remove(second);
        EXPECT_EQ(quad.GetElement(Q::QUADRANT_TOP_LEFT), nullptr);
        quad.SetElement(Q::QUADRANT_TOP_RIGHT, second);
    }
    EXPECT_EQ(Box::s_Live, before + 2);
    delete kept;
    delete second;
}

}  // namespace
