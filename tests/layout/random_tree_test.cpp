// Generated trees of every container kind: measuring twice gives the same rectangles,
// inverting twice restores them, and every hit holds the point.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "layout/layout_arithmetic.h"
#include "layout/layout_calc_bounding_rect_visitor.h"
#include "layout/layout_collection.h"
#include "layout/layout_element_visitor.h"
#include "layout/layout_grid.h"
#include "layout/layout_hit_test_visitor.h"
#include "layout/layout_inversion_visitor.h"
#include "layout/layout_multi_column.h"
#include "layout/layout_quad_container.h"
#include "layout/layout_test_support.h"

namespace {

using layout_test::Box;
using D = QV_LayoutDefs;

// Builds a tree from one random sequence, so a seed named in a failure rebuilds the same tree. The
// order of the draws is part of the result: adding or dropping one changes everything drawn after
// it.
class Generator {
public:
    // Snapping grows an exact multiple by half a step, so resizing cells come only without it.
    Generator(unsigned seed, bool resizingCells) : m_Random(seed), m_ResizingCells(resizingCells) {}

    // Collections hold elements at absolute positions, so they measure the same twice only
    // where nothing moves them: at the root.
    QV_CLayoutElementContainer* Container(int depth, bool root = false) {
        // At depth 0 only cells are made, which ends the recursion. Kind 6, the collection in the
        // default branch, can only be drawn for the root.
        const int kind = depth <= 0 ? 0 : Pick(0, root ? 6 : 5);
        QV_CLayoutElementContainer* c = nullptr;
        switch (kind) {
            case 0: c = Cell(); break;
            case 1:
            case 2: {
                QV_COrderedLayoutContainer* o =
                    kind == 1 ? static_cast<QV_COrderedLayoutContainer*>(new QV_CLayoutRow())
                              : static_cast<QV_COrderedLayoutContainer*>(new QV_CLayoutColumn());
                // Counting down draws the number of children once; a condition such as i < Pick(0,
                // 4) would draw a new limit before each round.
                for (int i = Pick(0, 4); i > 0; --i) o->AddElement(Container(depth - 1));
                c = o;
                break;
            }
            case 3: {
                auto* m = new QV_CLayoutMultiColumn(nullptr, Pick(1, 3));
                for (int i = Pick(0, 6); i > 0; --i) m->AddElement(Container(depth - 1));
                c = m;
                break;
            }
            case 4: {
                auto* g = new QV_CLayoutGrid();
                // Rows and columns are drawn independently, so two children may get the same
                // place. The order in which the arguments are evaluated is up to the compiler, so
                // a seed may give another tree in another build.
                for (int i = Pick(0, 5); i > 0; --i) g->AddElement(Container(depth - 1), Pick(0, 3), Pick(0, 3));
                c = g;
                break;
            }
            case 5: {
                auto* q = new QV_CLayoutQuadContainer(Chance(4) ? CSize(Pick(0, 40), Pick(0, 40)) : CSize(0, 0),
                                                      CSize(Pick(0, 5), Pick(0, 5)));
                // Each quadrant stays empty about half the time, so quads with no children at all
                // occur as well.
                for (int i = 0; i < 4; ++i) {
                    if (Chance(2))
                        q->SetElement(static_cast<QV_CLayoutQuadContainer::QUADRANT>(i), Container(depth - 1));
                }
                c = q;
                break;
            }
            default: {
                auto* col = new QV_CLayoutCollection();
                for (int i = Pick(0, 4); i > 0; --i) {
                    Box* box = NewBox();
                    // Moves the box without changing its size. Positions may be negative and boxes
                    // may overlap, which gives the hit test several elements at one point.
                    box->SetObjectRect(CRect(CPoint(Pick(-20, 60), Pick(-20, 60)), box->GetObjectRect().Size()));
                    col->AddElement(box);
                }
                c = col;
                break;
            }
        }
        // Applies to whatever kind was made, cells and the root included.
        if (Chance(8)) c->SetVisibility(D::VISIBILITY_HIDDEN);
        if (Chance(5)) c->SetRegionModifier(D::REGION_MODIFIER_ON);
        return c;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }
    // True one time in oneIn, as Pick includes both ends: Chance(4) draws from 1 to 4.
    bool Chance(int oneIn) { return Pick(1, oneIn) == 1; }

    Box* NewBox() {
        // A width or height of 0 is allowed; such a box has no area and cannot be hit.
        auto* box = new Box(CSize(Pick(0, 24), Pick(0, 24)), Chance(2), Chance(2));
        if (Chance(6)) box->SetVisibility(D::VISIBILITY_HIDDEN);
        return box;
    }

    QV_CLayoutCell* Cell() {
        // A plain cell has no margins and zero for both fractions. Only plain cells may be made to
        // resize their element further down.
        const bool plain = Chance(3);
        const CRect margins = plain ? CRect() : CRect(Pick(0, 4), Pick(0, 4), Pick(0, 4), Pick(0, 4));
        const DWORD alignment = static_cast<DWORD>(Pick(0, 15));
        const D::PLACEMENT placement = Chance(6) ? D::PLACEMENT_EXTERNAL : D::PLACEMENT_INTERNAL;
        // From -0.25 to 0.5 in steps of an eighth, which a float holds exactly, so the fractions
        // themselves bring in no rounding error.
        const float ax = plain ? 0.0f : static_cast<float>(Pick(-2, 4)) / 8.0f;
        const float ay = plain ? 0.0f : static_cast<float>(Pick(-2, 4)) / 8.0f;
        Box* box = Chance(10) ? nullptr : NewBox();
        auto* cell = new QV_CLayoutCell(box, nullptr, alignment, margins, placement, ax, ay);
        // A resizing cell measures the same twice when its element keeps its own size.
        if (box && m_ResizingCells && plain && Chance(2)) {
            cell->SetResizeChild(D::CHILD_RESIZE_ON);
            // Otherwise Box::RecalcSize would return the rectangle the cell had last given the
            // box, and the second measurement would start from the result of the first.
            box->MeasureItsSize();
        }
        return cell;
    }

    std::mt19937 m_Random;
    bool m_ResizingCells;
};

// Every element met in the walk, with its rectangle, in pre-order.
class Collector : public QV_CLayoutElementVisitor {
public:
    std::vector<std::pair<QV_CLayoutElement*, CRect>> m_Seen;

    // The element is stored before the base class walks on to what it holds, which makes the order
    // pre-order. The hit test below relies on it.
    void Visit(QV_CLayoutCell* e) override { Take(e, e->GetLayoutRect()), QV_CLayoutElementVisitor::Visit(e); }
    // A concrete element holds no children here, so there is nothing to walk on to.
    void Visit(QV_CConcreteElement* e) override { Take(e, e->GetObjectRect()); }
    void Visit(QV_COrderedLayoutContainer* e) override {
        Take(e, e->GetLayoutRect());
        QV_CLayoutElementVisitor::Visit(e);
    }
    void Visit(QV_CLayoutQuadContainer* e) override {
        Take(e, e->GetLayoutRect());
        QV_CLayoutElementVisitor::Visit(e);
    }
    void Visit(QV_CLayoutCollection* e) override {
        Take(e, e->GetLayoutRect());
        QV_CLayoutElementVisitor::Visit(e);
    }
    void Visit(QV_CLayoutGrid* e) override {
        Take(e, e->GetLayoutRect());
        QV_CLayoutElementVisitor::Visit(e);
    }

private:
    void Take(QV_CLayoutElement* e, CRect r) { m_Seen.emplace_back(e, r); }
};

// The order depends on the structure of the tree and not on its rectangles, so entry i is the same
// element in each snapshot of a tree.
std::vector<std::pair<QV_CLayoutElement*, CRect>> Snapshot(QV_CLayoutElement* root) {
    Collector collector;
    root->Accept(&collector);
    return collector.m_Seen;
}

TEST(RandomTrees, MeasureInvertAndHitTest) {
    layout_test::LayoutStatics statics;
    const int before = Box::s_Live;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Every third seed snaps to a grid of 4, and the generator then makes no resizing cells.
        QV_CLayoutCell::m_GridSize = static_cast<int>(seed % 3 == 0 ? 4 : 1);
        Generator generate(seed, QV_CLayoutCell::m_GridSize == 1);
        std::unique_ptr<QV_CLayoutElementContainer> root(generate.Container(4, true));
        root->RecalcLayout(nullptr);
        const auto first = Snapshot(root.get());
        root->RecalcLayout(nullptr);
        const auto second = Snapshot(root.get());
        // Asserted rather than expected, because the steps below take the first snapshot as the
        // truth.
        ASSERT_EQ(first, second) << "seed " << seed;

        // Runs from -10 (seed 50) to 39 (seed 49), so the axis may lie above, inside or below the
        // tree. The cast comes before the subtraction, which would wrap round in unsigned
        // arithmetic.
        const int y = static_cast<int>(seed % 50) - 10;
        QV_CLayoutInversionVisitor invert(CPoint(0, y));
        root->Accept(&invert);
        const auto mirrored = Snapshot(root.get());
        // Mirroring may swap top and bottom, so both sides are normalized and only the area
        // covered is compared. The check after the second inversion compares the rectangles as
        // they are.
        for (std::size_t i = 0; i < first.size(); ++i) {
            // Grids and quads with no children keep their place only by mirroring too.
            EXPECT_EQ(QvNormalizeRect(mirrored[i].second), QvNormalizeRect(QvMirrorRect(first[i].second, y)))
                << "seed " << seed << " element " << i;
        }
        // Mirroring about the same axis again has to restore each rectangle. The hit tests need
        // this too, as they compare the tree with the first snapshot.
        root->Accept(&invert);
        ASSERT_EQ(Snapshot(root.get()), first) << "seed " << seed;

        QV_CLayoutCalcBoundingRectVisitor bound(false);
        root->Accept(&bound);
        CRect all = bound.GetBoundingRect();
        // A generator of its own, so the points do not depend on how many draws the tree took.
        std::mt19937 random(seed);
        for (int i = 0; i < 20; ++i) {
            // Reaches 2 beyond the bounds on each side, so some points miss everything.
            CPoint p(std::uniform_int_distribution<int>(all.left - 2, all.right + 2)(random),
                     std::uniform_int_distribution<int>(all.top - 2, all.bottom + 2)(random));
            QV_CLayoutHitTestVisitor hit(p, nullptr);
            root->Accept(&hit);
            std::vector<QV_CLayoutElement*> hits;
            std::unique_ptr<QV_CLayoutHitTestVisitor::Iterator> it(hit.CreateIterator());
            for (it->First(); !it->IsDone(); it->Next()) hits.push_back(it->GetCurrent());
            std::vector<QV_CLayoutElement*> expected;
            // Builds the expected hits without the visitor: visible elements whose rectangle holds
            // the point, in reverse pre-order because each is inserted at the front. For a root
            // with children a and b, all hit, that is b, a, root. PtInRect leaves out the right
            // and bottom edges.
            for (auto& [element, rect] : first) {
                if (element->GetVisibility() && QvNormalizeRect(rect).PtInRect(p)) expected.insert(expected.begin(), element);
            }
            ASSERT_EQ(hits, expected) << "seed " << seed;
            for (QV_CLayoutElement* e : hits) EXPECT_TRUE(e->GetVisibility());
        }
        // A collection leaves its elements to the host.
        if (auto* collection = dynamic_cast<QV_CLayoutCollection*>(root.get())) collection->RemoveAll();
    }
    // Shows that each tree deleted its boxes, children dropped into an occupied grid place
    // included. For a collection it holds only because RemoveAll deletes the elements that its
    // destructor would leave.
    EXPECT_EQ(Box::s_Live, before);
}

}  // namespace
