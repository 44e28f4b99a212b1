// Unites the rectangles of the elements it meets (normalised, so upside-down layouts count
// as they cover). Owns its bound, so it is not copyable.
#pragma once

#include <memory>

#include "layout/layout_element_visitor.h"
#include "mfc/geometry.h"

class QV_CLayoutElement;

class QV_CLayoutCalcBoundingRectVisitor : public QV_CLayoutElementVisitor {
public:
    // With `visibleOnly`, hidden elements and everything inside them are skipped.
    explicit QV_CLayoutCalcBoundingRectVisitor(bool visibleOnly = true);
    QV_CLayoutCalcBoundingRectVisitor(const QV_CLayoutCalcBoundingRectVisitor&) = delete;
    QV_CLayoutCalcBoundingRectVisitor& operator=(const QV_CLayoutCalcBoundingRectVisitor&) = delete;
    ~QV_CLayoutCalcBoundingRectVisitor() override;

    // (0, 0, 0, 0) when no rectangle was taken.
    virtual CRect GetBoundingRect();

    void Visit(QV_CLayoutCell* cell) override;
    void Visit(QV_CConcreteElement* element) override;
    void Visit(QV_COrderedLayoutContainer* container) override;
    void Visit(QV_CLayoutQuadContainer* quad) override;
    void Visit(QV_CLayoutCollection* collection) override;
    void Visit(QV_CLayoutGrid* grid) override;

private:
    // False when the element and what it holds are to be skipped.
    bool Take(QV_CLayoutElement* element, const CRect& rect);

    std::unique_ptr<CRect> m_pBoundingRect;
    bool m_VisibleOnly;
};
