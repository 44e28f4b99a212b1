/*
 * Collects the visible elements under a point while walking the layout. Each container is tested
 * before its children and each hit goes to the front of the list, so children end up ahead of
 * their parents and later siblings ahead of earlier ones.
 */
#include "layout/layout_hit_test_visitor.h"

#include "layout/concrete_element.h"
#include "layout/layout_arithmetic.h"
#include "layout/layout_cell.h"
#include "layout/layout_collection.h"
#include "layout/layout_grid.h"
#include "layout/layout_quad_container.h"
#include "layout/ordered_layout_container.h"

QV_CLayoutHitTestVisitor::QV_CLayoutHitTestVisitor() : m_Point(0, 0), m_pFilter(nullptr) {}

QV_CLayoutHitTestVisitor::QV_CLayoutHitTestVisitor(const CPoint& point, QV_IFilter* filter)
    : m_Point(point), m_pFilter(filter) {}

// The rectangle is normalized first, so one with swapped edges can still be hit. PtInRect leaves
// out the right and bottom edges: a rectangle from 0 to 10 holds 9 but not 10. The filter is asked
// last, about visible elements under the point.
void QV_CLayoutHitTestVisitor::Test(QV_CLayoutElement* element, const CRect& rect) {
    if (!QvNormalizeRect(rect).PtInRect(m_Point) || !element->GetVisibility()) return;
    if (m_pFilter && m_pFilter->IsFiltered(element)) return;
    m_Hits.push_front(element);
}

// A miss, a hidden cell or a filtered one does not stop the walk; the element inside is still
// tested on its own.
void QV_CLayoutHitTestVisitor::Visit(QV_CLayoutCell* cell) {
    if (!cell) return;
    Test(cell, cell->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(cell);
}

// Tested by its object rectangle, not a layout rectangle.
void QV_CLayoutHitTestVisitor::Visit(QV_CConcreteElement* element) {
    if (element) Test(element, element->GetObjectRect());
}

void QV_CLayoutHitTestVisitor::Visit(QV_COrderedLayoutContainer* container) {
    if (!container) return;
    Test(container, container->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(container);
}

void QV_CLayoutHitTestVisitor::Visit(QV_CLayoutQuadContainer* quad) {
    if (!quad) return;
    Test(quad, quad->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(quad);
}

void QV_CLayoutHitTestVisitor::Visit(QV_CLayoutCollection* collection) {
    if (!collection) return;
    Test(collection, collection->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(collection);
}

void QV_CLayoutHitTestVisitor::Visit(QV_CLayoutGrid* grid) {
    if (!grid) return;
    Test(grid, grid->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(grid);
}
