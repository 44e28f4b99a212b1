// Mirrors a layout top to bottom about the y coordinate of a point by rewriting the
// rectangles of the elements it meets; running it twice restores the layout.
#pragma once

#include "layout/layout_element_visitor.h"
#include "mfc/geometry.h"

class QV_CLayoutElementContainer;

class QV_CLayoutInversionVisitor : public QV_CLayoutElementVisitor {
public:
    explicit QV_CLayoutInversionVisitor(CPoint point) : m_Point(point) {}
    QV_CLayoutInversionVisitor(const QV_CLayoutInversionVisitor&) = default;
    QV_CLayoutInversionVisitor& operator=(const QV_CLayoutInversionVisitor&) = default;
    ~QV_CLayoutInversionVisitor() override = default;

    void Visit(QV_CConcreteElement* element) override;
    // A cell that resizes its element would hand it the cell's mirrored rectangle; the element
    // ends at its own mirrored rectangle instead, mirrored once.
    void Visit(QV_CLayoutCell* cell) override;
    void Visit(QV_COrderedLayoutContainer* container) override;
    void Visit(QV_CLayoutCollection* collection) override;
    void Visit(QV_CLayoutGrid* grid) override;
    void Visit(QV_CLayoutQuadContainer* quad) override;

protected:
    // Mirrors `rect` in place about the point's y and returns a copy.
    CRect InvertRect(CRect& rect);

    CPoint m_Point;

private:
    void InvertContainer(QV_CLayoutElementContainer* container);
};
