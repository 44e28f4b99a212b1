/*
 * Flips a layout vertically by mirroring the rectangle of each element it visits. Rectangles are
 * absolute, so a container and its children are mirrored one by one, the container first, with no
 * new layout pass.
 */
#include "layout/layout_inversion_visitor.h"

#include "layout/concrete_element.h"
#include "layout/layout_arithmetic.h"
#include "layout/layout_cell.h"
#include "layout/layout_collection.h"
#include "layout/layout_grid.h"
#include "layout/layout_quad_container.h"
#include "layout/ordered_layout_container.h"

// Only the point's y matters: an edge 20 above it ends 20 below.
CRect QV_CLayoutInversionVisitor::InvertRect(CRect& rect) {
    rect = QvMirrorRect(rect, m_Point.y);
    return rect;
}

// Goes through SetLayoutRect rather than a field, so a container that passes its rectangle on, as
// a resizing cell does, reacts here.
void QV_CLayoutInversionVisitor::InvertContainer(QV_CLayoutElementContainer* container) {
    CRect r = container->GetLayoutRect();
    InvertRect(r);
    container->SetLayoutRect(r);
}

void QV_CLayoutInversionVisitor::Visit(QV_CConcreteElement* element) {
    if (!element) return;
    CRect r = element->GetObjectRect();
    InvertRect(r);
    element->SetObjectRect(r);
}

void QV_CLayoutInversionVisitor::Visit(QV_CLayoutCell* cell) {
    if (!cell) return;
    QV_CConcreteElement* element = cell->GetElement();
    // Without resizing, the element keeps its rectangle when the cell changes, so the normal walk
    // mirrors it.
    if (!cell->ResizeChild() || !element) {
        InvertContainer(cell);
        QV_CLayoutElementVisitor::Visit(cell);
        return;
    }
    // The cell hands its element its own rectangle; the element is then given its own
    // mirrored rectangle once, so that a second inversion restores both exactly.
    CRect r = element->GetObjectRect();
    InvertContainer(cell);
    // Uses the rectangle read before the cell changed. The base walk is left out because it would
    // mirror the element again.
    element->SetObjectRect(InvertRect(r));
}

void QV_CLayoutInversionVisitor::Visit(QV_COrderedLayoutContainer* container) {
    if (!container) return;
    InvertContainer(container);
    QV_CLayoutElementVisitor::Visit(container);
}

void QV_CLayoutInversionVisitor::Visit(QV_CLayoutCollection* collection) {
    if (!collection) return;
    InvertContainer(collection);
    QV_CLayoutElementVisitor::Visit(collection);
}

// The first row ends at the bottom. Calling RepositionChildren afterwards would stack the rows
// downwards again.
void QV_CLayoutInversionVisitor::Visit(QV_CLayoutGrid* grid) {
    if (!grid) return;
    InvertContainer(grid);
    QV_CLayoutElementVisitor::Visit(grid);
}

void QV_CLayoutInversionVisitor::Visit(QV_CLayoutQuadContainer* quad) {
    if (!quad) return;
    InvertContainer(quad);
    QV_CLayoutElementVisitor::Visit(quad);
}
