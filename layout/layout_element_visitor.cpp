/*
 * Walks a tree of layout elements for the visitors derived from it. Each Visit hands the visitor
 * to the element's children through Accept, and a derived visitor acts on an element first and
 * then calls the Visit here to go down.
 */
#include "layout/layout_element_visitor.h"

#include <memory>
#include <vector>

#include "layout/concrete_element.h"
#include "layout/layout_cell.h"
#include "layout/layout_collection.h"
#include "layout/layout_grid.h"
#include "layout/layout_quad_container.h"
#include "layout/ordered_layout_container.h"

void QV_CLayoutElementVisitor::Visit(QV_CLayoutCell* cell) {
    if (cell && cell->GetElement()) cell->GetElement()->Accept(this);
}

// A concrete element has no children here, so the descent ends.
void QV_CLayoutElementVisitor::Visit(QV_CConcreteElement*) {}

void QV_CLayoutElementVisitor::Visit(QV_COrderedLayoutContainer* container) {
    if (!container) return;
    std::unique_ptr<QV_COrderedLayoutContainer::Iterator> it(container->CreateIterator());
    for (it->First(); !it->IsDone(); it->Next()) it->GetCurrent()->Accept(this);
}

void QV_CLayoutElementVisitor::Visit(QV_CLayoutQuadContainer* quad) {
    if (!quad) return;
    // The order is fixed and empty quadrants are skipped. The hit-test visitor puts later hits in
    // front, so this order shows in its list.
    for (auto q : {QV_CLayoutQuadContainer::QUADRANT_TOP_LEFT, QV_CLayoutQuadContainer::QUADRANT_TOP_RIGHT,
                   QV_CLayoutQuadContainer::QUADRANT_BOTTOM_LEFT, QV_CLayoutQuadContainer::QUADRANT_BOTTOM_RIGHT}) {
        if (QV_CLayoutElementContainer* child = quad->GetElement(q)) child->Accept(this);
    }
}

void QV_CLayoutElementVisitor::Visit(QV_CLayoutCollection* collection) {
    if (!collection) return;
    std::unique_ptr<QV_CLayoutCollection::Iterator> it(collection->CreateIterator());
    for (it->First(); !it->IsDone(); it->Next()) it->GetCurrent()->Accept(this);
}

void QV_CLayoutElementVisitor::Visit(QV_CLayoutGrid* grid) {
    if (!grid) return;
    // The children are copied out first, so no iterator into the matrix is open while a visitor
    // works on them.
    std::vector<QV_CLayoutElementContainer*> children;
    grid->GetPlacedChildren(children);
    for (QV_CLayoutElementContainer* child : children) child->Accept(this);
}
