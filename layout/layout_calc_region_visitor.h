// Collects the rectangles of the visible elements marked as region contributors, answers
// whether a point or rectangle touches that region and outlines it. Owns its rectangles, so
// it is not copyable.
#pragma once

#include <memory>
#include <vector>

#include "layout/layout_element_visitor.h"
#include "mfc/geometry.h"

class CDC;
class QV_CLayoutElement;

class QV_CLayoutCalcRegionVisitor : public QV_CLayoutElementVisitor {
public:
    QV_CLayoutCalcRegionVisitor() = default;
    QV_CLayoutCalcRegionVisitor(const QV_CLayoutCalcRegionVisitor&) = delete;
    QV_CLayoutCalcRegionVisitor& operator=(const QV_CLayoutCalcRegionVisitor&) = delete;
    ~QV_CLayoutCalcRegionVisitor() override = default;

    // Forgets every rectangle.
    virtual void Reset();
    // Left and top edges inclusive, right and bottom exclusive.
    virtual int Intersects(CPoint& point);
    virtual int Intersects(CRect& rect);
    virtual CRect GetBoundingRect() const;
    // Every rectangle framed with a red pen 3 pixels wide, no fill.
    virtual void Draw(CDC* dc);

    void Visit(QV_CLayoutCell* cell) override;
    void Visit(QV_CConcreteElement* element) override;
    void Visit(QV_COrderedLayoutContainer* container) override;
    void Visit(QV_CLayoutQuadContainer* quad) override;
    void Visit(QV_CLayoutCollection* collection) override;
    void Visit(QV_CLayoutGrid* grid) override;

    // The collected rectangles, in visiting order.
    std::vector<CRect> GetRects() const;

private:
    void Take(QV_CLayoutElement* element, const CRect& rect);

    std::vector<std::unique_ptr<CRect>> m_Rects;
    CRect m_BoundingRect;
};
