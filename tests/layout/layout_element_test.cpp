/*
 * Tests what layout elements have in common: flags and setters, movement, dispatch to visitors,
 * and ownership of a decorator. Dispatch is observed by building a Recorder from a list of
 * interfaces, offering it to the instances held by Elements, and comparing the type names it
 * stored in the order of the calls. The expected lists therefore follow the order in which
 * Elements::All hands out its members. The only Draw call gets a null device context, so nothing
 * here needs a screen.
 */
#include "layout/layout_element.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "layout/layout_test_support.h"
#include "layout/layout_collection.h"
#include "layout/layout_element_visitor.h"
#include "layout/layout_grid.h"
#include "layout/layout_multi_column.h"
#include "layout/layout_quad_container.h"

namespace {

using layout_test::Box;
using D = QV_LayoutDefs;

TEST(LayoutElement, DefaultFlags) {
    Box box(CSize(4, 4));
    QV_CLayoutCell cell;
    // The casts give the braced list a single element type; a Box* next to a QV_CLayoutCell* would
    // leave none to deduce.
    for (QV_CLayoutElement* e : {static_cast<QV_CLayoutElement*>(&box), static_cast<QV_CLayoutElement*>(&cell)}) {
        EXPECT_EQ(e->IsFlexible(D::HV_HORIZONTAL), 1);
        EXPECT_EQ(e->IsFlexible(D::HV_VERTICAL), 1);
        EXPECT_EQ(e->GetVisibility(), D::VISIBILITY_VISIBLE);
        EXPECT_EQ(e->GetPlacement(), D::PLACEMENT_INTERNAL);
        EXPECT_EQ(e->IsExternal(), 0);
        EXPECT_EQ(e->AllowHGridAlign(), 1);
        EXPECT_EQ(e->AllowVGridAlign(), 1);
        EXPECT_EQ(e->IsRegionContributor(), 0);
        EXPECT_EQ(e->GetRegionModifier(), D::REGION_MODIFIER_OFF);
        EXPECT_EQ(e->ResizeChild(), 0);
    }
    QV_CLayoutCell external(nullptr, nullptr, 5, CRect(), D::PLACEMENT_EXTERNAL);
    EXPECT_EQ(external.IsExternal(), 1);
    EXPECT_EQ(external.GetPlacement(), D::PLACEMENT_EXTERNAL);
}

TEST(LayoutElement, ConstructorsAdjustFlexibility) {
    QV_CLayoutRow row;
    QV_CLayoutColumn column;
    QV_CLayoutCollection collection;
    QV_CLayoutQuadContainer quad(CSize(0, 0), CSize(0, 0));
    QV_CLayoutGrid grid;
    // h and v are the expected answers for the two directions: a row starts out flexible only
    // horizontally, a column only vertically, a quad container in neither, a collection and a grid
    // in both.
    struct Case {
        QV_CLayoutElement* e;
        int h, v;
    } const cases[] = {{&row, 1, 0}, {&column, 0, 1}, {&collection, 1, 1}, {&quad, 0, 0}, {&grid, 1, 1}};
    for (const Case& c : cases) {
        // typeid of the dereferenced pointer gives the class of the object itself, so a failure
        // names the row or the grid and not the common base.
        EXPECT_EQ(c.e->IsFlexible(D::HV_HORIZONTAL), c.h) << typeid(*c.e).name();
        EXPECT_EQ(c.e->IsFlexible(D::HV_VERTICAL), c.v) << typeid(*c.e).name();
    }
}

TEST(LayoutElement, SettersTakeAnyNonzeroValueAsTheSecond) {
    Box box(CSize(4, 4));
    // Hidden first, so that the 5 has something to change. A box starts out visible, and the check
    // would otherwise pass even if the second call did nothing.
    box.SetVisibility(D::VISIBILITY_HIDDEN);
    box.SetVisibility(static_cast<D::VISIBILITY>(5));
    EXPECT_EQ(box.GetVisibility(), D::VISIBILITY_VISIBLE);
    // The 7 has to read back as exactly 1, since the getter is compared with 1 and not merely
    // tested for nonzero.
    box.SetFlexible(0, 7);
    EXPECT_EQ(box.IsFlexible(D::HV_HORIZONTAL), 0);
    EXPECT_EQ(box.IsFlexible(D::HV_VERTICAL), 1);
    // Directions 2 and -1 answer 0 although the vertical flag is set at this point, so a value
    // outside the enumeration never reads as flexible.
    EXPECT_EQ(box.IsFlexible(static_cast<D::HV_DIRECTION>(2)), 0);
    EXPECT_EQ(box.IsFlexible(static_cast<D::HV_DIRECTION>(-1)), 0);
    box.SetRegionModifier(static_cast<D::REGION_MODIFIER>(9));
    EXPECT_EQ(box.IsRegionContributor(), 1);
    box.SetResizeChild(static_cast<D::CHILD_RESIZE>(2));
    EXPECT_EQ(box.ResizeChild(), 1);
    box.SetAllowHGridAlign(D::ALIGN_ON_HGRID_OFF);
    box.SetAllowVGridAlign(static_cast<D::ALIGN_ON_VGRID>(3));
    EXPECT_EQ(box.AllowHGridAlign(), 0);
    EXPECT_EQ(box.AllowVGridAlign(), 1);
}

TEST(ConcreteElement, TellsVisibilityChangesOnly) {
    Box box(CSize(4, 4));
    // A box is visible from the start, so this is no change and must not reach
    // OnLayoutVisibilityChanged. Of the two calls that hide it below, only the first one counts,
    // which leaves a single entry.
    box.SetVisibility(D::VISIBILITY_VISIBLE);
    EXPECT_TRUE(box.m_VisibilityChanges.empty());
    box.SetVisibility(D::VISIBILITY_HIDDEN);
    box.SetVisibility(D::VISIBILITY_HIDDEN);
    ASSERT_EQ(box.m_VisibilityChanges.size(), 1u);
    EXPECT_EQ(box.m_VisibilityChanges[0], D::VISIBILITY_HIDDEN);
}

TEST(ConcreteElement, RepositionKeepsTheSizeAndMoveByOffsets) {
    Box box(CSize(20, 10));
    box.SetObjectRect(CRect(5, 5, 25, 15));
    // The point becomes the top left corner and the 20 x 10 size is kept: -3 + 20 = 17 and 40 + 10
    // = 50.
    box.Reposition(CPoint(-3, 40));
    EXPECT_EQ(box.GetObjectRect(), CRect(-3, 40, 17, 50));
    box.MoveBy(CSize(0, 0));
    EXPECT_EQ(box.GetObjectRect(), CRect(-3, 40, 17, 50));
    box.MoveBy(CSize(3, -40));
    EXPECT_EQ(box.GetObjectRect(), CRect(0, 0, 20, 10));
}

// Records which interface received each element.
template <class... Ts>
class Recorder;

// The empty list ends the recursion and holds the one vector to which the Visit of each level
// appends, so the entries keep the order of the calls across interfaces.
template <>
class Recorder<> : public JmIVisitor {
public:
    std::vector<std::string> m_Seen;
};

// Each level peels one type off the list and adds the matching JmIVisit base. An interface left
// out of the list is not a base of the recorder, so an element looking for it has to fall back to
// a more general one.
template <class T, class... Ts>
class Recorder<T, Ts...> : public Recorder<Ts...>, public JmIVisit<T> {
public:
    // Stores the interface that was called, not the class of the element: a row received as an
    // ordered container is logged as QV_COrderedLayoutContainer. The this-> is needed because
    // m_Seen lives in a base that depends on the template parameters.
    void Visit(T*) override { this->m_Seen.push_back(typeid(T).name()); }
};

// The cell owns the decorator once it is set. Only the address of log is taken before log is
// constructed, and log is destroyed before the cell deletes the decorator, so the decorator's
// destructor must not write to it.
struct Elements {
    Box box{CSize(1, 1)};
    QV_CLayoutCell cell;
    QV_CLayoutRow row;
    QV_CLayoutColumn column;
    QV_CLayoutMultiColumn multi;
    QV_CLayoutCollection collection;
    QV_CLayoutQuadContainer quad{CSize(0, 0), CSize(0, 0)};
    QV_CLayoutGrid grid;
    layout_test::RecordingDecorator* decorator;
    std::vector<std::string> log;
    Elements() : decorator(new layout_test::RecordingDecorator(&log)) { cell.SetDecorator(decorator); }
    // The expected lists in the tests are written in this order, so a new element has to be added
    // to them at the same position.
    std::vector<JmIAccept*> All() {
        return {&box, &cell, &row, &column, &multi, &collection, &quad, &grid, decorator};
    }
};

std::string Name(const std::type_info& t) { return t.name(); }

TEST(Dispatch, EachClassOffersTheMostSpecificInterfaceFirst) {
    Elements e;
    {
        // Every interface: each class lands on its own.
        Recorder<QV_CLayoutElement, QV_CConcreteElement, QV_CLayoutElementContainer, QV_CLayoutCell,
                 QV_COrderedLayoutContainer, QV_CLayoutRow, QV_CLayoutColumn, QV_CLayoutMultiColumn,
                 QV_CLayoutCollection, QV_CLayoutQuadContainer, QV_CLayoutGrid, QV_CLayoutContainerDecorator>
            all;
        for (JmIAccept* a : e.All()) a->Accept(&all);
        const std::vector<std::string> expected = {
            Name(typeid(QV_CConcreteElement)),   Name(typeid(QV_CLayoutCell)),         Name(typeid(QV_CLayoutRow)),
            Name(typeid(QV_CLayoutColumn)),      Name(typeid(QV_CLayoutMultiColumn)),  Name(typeid(QV_CLayoutCollection)),
            Name(typeid(QV_CLayoutQuadContainer)), Name(typeid(QV_CLayoutGrid)),
            Name(typeid(QV_CLayoutContainerDecorator))};
        EXPECT_EQ(all.m_Seen, expected);
    }
    {
        // The library's traversal interfaces: rows, columns and multi-columns as ordered containers.
        Recorder<QV_CLayoutCell, QV_CConcreteElement, QV_COrderedLayoutContainer, QV_CLayoutQuadContainer,
                 QV_CLayoutCollection, QV_CLayoutGrid>
            six;
        for (JmIAccept* a : e.All()) a->Accept(&six);
        const std::string ordered = Name(typeid(QV_COrderedLayoutContainer));
        // Eight names for nine elements: the decorator finds none of these six interfaces and
        // leaves no entry.
        const std::vector<std::string> expected = {Name(typeid(QV_CConcreteElement)), Name(typeid(QV_CLayoutCell)),
                                                   ordered, ordered, ordered, Name(typeid(QV_CLayoutCollection)),
                                                   Name(typeid(QV_CLayoutQuadContainer)), Name(typeid(QV_CLayoutGrid))};
        EXPECT_EQ(six.m_Seen, expected);
    }
    {
        // A multi-column falls back through the row.
        Recorder<QV_CLayoutRow, QV_CLayoutElementContainer> rowish;
        e.multi.Accept(&rowish);
        // Neither interface names the column or the ordered container, so the column goes on to
        // the general container interface, while the multi-column stops at the row.
        e.column.Accept(&rowish);
        EXPECT_EQ(rowish.m_Seen, (std::vector<std::string>{Name(typeid(QV_CLayoutRow)),
                                                           Name(typeid(QV_CLayoutElementContainer))}));
    }
    {
        // Only the root interface: every element but the decorator.
        Recorder<QV_CLayoutElement> root;
        for (JmIAccept* a : e.All()) a->Accept(&root);
        EXPECT_EQ(root.m_Seen.size(), 8u);
        // A visitor with no interface at all must be passed over quietly.
        Recorder<> none;
        for (JmIAccept* a : e.All()) a->Accept(&none);
        EXPECT_TRUE(none.m_Seen.empty());
    }
}

// A visitor with two JmIVisitor subobjects: whichever of them an element is offered, the
// remembered type check finds the same interface.
struct CellSide : JmIVisitor, JmIVisit<QV_CLayoutCell> {
    int cells = 0;
    void Visit(QV_CLayoutCell*) override { ++cells; }
};
struct RowSide : JmIVisitor, JmIVisit<QV_CLayoutRow> {
    int rows = 0;
    void Visit(QV_CLayoutRow*) override { ++rows; }
};
// The inheritance is not virtual, so a BothSides holds two separate JmIVisitor objects. A direct
// conversion to JmIVisitor would be ambiguous, which is why the test below goes through one side
// or the other.
struct BothSides : CellSide, RowSide {};

TEST(Dispatch, RemembersTheCheckPerVisitorTypeAndSubobject) {
    QV_CLayoutCell cell;
    QV_CLayoutRow row;
    BothSides both;
    JmIVisitor* viaCells = static_cast<CellSide*>(&both);
    JmIVisitor* viaRows = static_cast<RowSide*>(&both);
    // Each round offers both subobjects to both elements, so each counter grows by 2 and reaches 6
    // after three rounds. The later rounds repeat checks already made for this visitor type.
    for (int i = 0; i < 3; ++i) {
        cell.Accept(viaCells);
        cell.Accept(viaRows);
        row.Accept(viaRows);
        row.Accept(viaCells);
    }
    EXPECT_EQ(both.cells, 6);
    EXPECT_EQ(both.rows, 6);
    CellSide onlyCells;
    row.Accept(&onlyCells);  // another type: the cache does not answer for it
    cell.Accept(&onlyCells);
    EXPECT_EQ(onlyCells.cells, 1);
}

TEST(Dispatch, EmptyIteratorsAreDoneAtOnce) {
    QV_CLayoutRow row;
    std::unique_ptr<QV_COrderedLayoutContainer::Iterator> it(row.CreateIterator());
    EXPECT_TRUE(it->IsEmpty());
    // Asked without calling First, so a fresh iterator over no children has to be done already.
    EXPECT_TRUE(it->IsDone());
    EXPECT_EQ(it->Count(), 0u);
    QV_CLayoutCollection collection;
    std::unique_ptr<QV_CLayoutCollection::Iterator> c(collection.CreateIterator());
    EXPECT_TRUE(c->IsDone());
}

TEST(Container, DrawsThroughTheDecoratorAndOwnsIt) {
    std::vector<std::string> log;
    int deleted = 0;
    auto* first = new layout_test::RecordingDecorator(&log, &deleted);
    {
        // The row takes ownership of the decorator here. Its block is closed before the last
        // check, so the row's destructor has deleted the second decorator by then and the count
        // goes from 1 to 2.
        QV_CLayoutRow row(first);
        row.Draw(nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{"pre", "post"}));
        row.SetDecorator(first);  // the one held: nothing happens
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(row.GetDecorator(), first);
        row.SetDecorator(new layout_test::RecordingDecorator(&log, &deleted));
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2);
}

}  // namespace
