/*
 * Gathers, during a visit, a copy of the rectangle of each visible element that contributes to the
 * region, and keeps one bounding rectangle in step with that list. The Visit overloads feed Take,
 * which filters and stores; the query and drawing methods read what was stored. Results pile up
 * over successive visits, so Reset has to come before a fresh collection.
 */
#include "layout/layout_calc_region_visitor.h"

#include "layout/concrete_element.h"
#include "layout/layout_arithmetic.h"
#include "layout/layout_cell.h"
#include "layout/layout_collection.h"
#include "layout/layout_grid.h"
#include "layout/layout_quad_container.h"
#include "layout/ordered_layout_container.h"
#include "mfc/dc.h"

void QV_CLayoutCalcRegionVisitor::Reset() {
    m_Rects.clear();
    m_BoundingRect = CRect();
}

int QV_CLayoutCalcRegionVisitor::Intersects(CPoint& point) {
    for (const auto& r : m_Rects) {
        if (r->PtInRect(point)) return 1;
    }
    return 0;
}

// The overlap itself is discarded; just the result of IntersectRect counts. Sharing an edge is not
// enough: a rectangle ending at x = 10 misses one starting there.
int QV_CLayoutCalcRegionVisitor::Intersects(CRect& rect) {
    for (const auto& r : m_Rects) {
        CRect common;
        if (::IntersectRect(&common, r.get(), &rect)) return 1;
    }
    return 0;
}

CRect QV_CLayoutCalcRegionVisitor::GetBoundingRect() const { return m_BoundingRect; }

void QV_CLayoutCalcRegionVisitor::Draw(CDC* dc) {
    if (!dc || !dc->GetSafeHdc()) return;
    CPen pen(PS_SOLID, 3, 0x0000FF);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    for (const auto& r : m_Rects) dc->Rectangle(r.get());
    // The old brush and pen go back first, since a GDI object must not be deleted while it is
    // selected into a device context.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    pen.DeleteObject();
}

std::vector<CRect> QV_CLayoutCalcRegionVisitor::GetRects() const {
    std::vector<CRect> rects;
    for (const auto& r : m_Rects) rects.push_back(*r);
    return rects;
}

void QV_CLayoutCalcRegionVisitor::Take(QV_CLayoutElement* element, const CRect& rect) {
    if (!element->IsRegionContributor() || !element->GetVisibility()) return;
    // PtInRect finds no point in a rectangle whose sides are swapped, so the sides are put in
    // order before storing.
    const CRect r = QvNormalizeRect(rect);
    m_Rects.push_back(std::make_unique<CRect>(r));
    // An all-zero bounding rectangle stands for none so far, so the first rectangle is copied as
    // it is.
    m_BoundingRect = m_BoundingRect.IsRectNull() ? r : QvUnionRect(m_BoundingRect, r);
}

// Take may skip the cell itself, yet the base visit still runs, so a hidden or non-contributing
// container does not end the visit here.
void QV_CLayoutCalcRegionVisitor::Visit(QV_CLayoutCell* cell) {
    if (!cell) return;
    Take(cell, cell->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(cell);
}

void QV_CLayoutCalcRegionVisitor::Visit(QV_CConcreteElement* element) {
    if (element) Take(element, element->GetObjectRect());
}

void QV_CLayoutCalcRegionVisitor::Visit(QV_COrderedLayoutContainer* container) {
    if (!container) return;
    Take(container, container->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(container);
}

void QV_CLayoutCalcRegionVisitor::Visit(QV_CLayoutQuadContainer* quad) {
    if (!quad) return;
    Take(quad, quad->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(quad);
}

void QV_CLayoutCalcRegionVisitor::Visit(QV_CLayoutCollection* collection) {
    if (!collection) return;
    Take(collection, collection->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(collection);
}

void QV_CLayoutCalcRegionVisitor::Visit(QV_CLayoutGrid* grid) {
    if (!grid) return;
    Take(grid, grid->GetLayoutRect());
    QV_CLayoutElementVisitor::Visit(grid);
}
