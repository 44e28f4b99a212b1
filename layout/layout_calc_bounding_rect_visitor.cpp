/*
 * Accumulates one rectangle around a layout tree. Each container offers its layout rectangle to
 * Take and, if accepted, passes to the base visitor for its contents; concrete elements end the
 * descent with their object rectangle. The bound carries over between traversals, so a fresh
 * visitor is needed for a separate result.
 */
#include "layout/layout_calc_bounding_rect_visitor.h"

#include "layout/concrete_element.h"
#include "layout/layout_arithmetic.h"
#include "layout/layout_cell.h"
#include "layout/layout_collection.h"
#include "layout/layout_grid.h"
#include "layout/layout_quad_container.h"
#include "layout/ordered_layout_container.h"

QV_CLayoutCalcBoundingRectVisitor::QV_CLayoutCalcBoundingRectVisitor(bool visibleOnly) : m_VisibleOnly(visibleOnly) {}

QV_CLayoutCalcBoundingRectVisitor::~QV_CLayoutCalcBoundingRectVisitor() = default;

CRect QV_CLayoutCalcBoundingRectVisitor::GetBoundingRect() { return m_pBoundingRect ? *m_pBoundingRect : CRect(); }

bool QV_CLayoutCalcBoundingRectVisitor::Take(QV_CLayoutElement* element, const CRect& rect) {
    // Rejecting a hidden container here also keeps its contents out, since the Visit methods go on
    // only when this returns true.
    if (m_VisibleOnly && !element->GetVisibility()) return false;
    const CRect r = QvNormalizeRect(rect);
    // A null pointer means nothing was taken yet, so the first rectangle becomes the bound as it
    // is. Adding (30, 5, 40, 15) to (10, 10, 20, 20) then gives (10, 5, 40, 20).
    if (!m_pBoundingRect) {
        m_pBoundingRect = std::make_unique<CRect>(r);
    } else {
        *m_pBoundingRect = QvUnionRect(*m_pBoundingRect, r);
    }
    return true;
}

void QV_CLayoutCalcBoundingRectVisitor::Visit(QV_CLayoutCell* cell) {
    if (cell && Take(cell, cell->GetLayoutRect())) QV_CLayoutElementVisitor::Visit(cell);
}

void QV_CLayoutCalcBoundingRectVisitor::Visit(QV_CConcreteElement* element) {
    // The result of Take is not needed, because there is nothing below a leaf to visit.
    if (element) Take(element, element->GetObjectRect());
}

void QV_CLayoutCalcBoundingRectVisitor::Visit(QV_COrderedLayoutContainer* container) {
    if (container && Take(container, container->GetLayoutRect())) QV_CLayoutElementVisitor::Visit(container);
}

void QV_CLayoutCalcBoundingRectVisitor::Visit(QV_CLayoutQuadContainer* quad) {
    if (quad && Take(quad, quad->GetLayoutRect())) QV_CLayoutElementVisitor::Visit(quad);
}

void QV_CLayoutCalcBoundingRectVisitor::Visit(QV_CLayoutCollection* collection) {
    if (collection && Take(collection, collection->GetLayoutRect())) QV_CLayoutElementVisitor::Visit(collection);
}

void QV_CLayoutCalcBoundingRectVisitor::Visit(QV_CLayoutGrid* grid) {
    if (grid && Take(grid, grid->GetLayoutRect())) QV_CLayoutElementVisitor::Visit(grid);
}
