// The traversal every library visitor derives from: one Visit per element kind, each walking
// into the element's children, pre-order. Rows, columns and multi-columns arrive as ordered
// containers, icons and bitmaps as concrete elements.
#pragma once

#include "layout/visitor_interfaces.h"

class QV_CLayoutCell;
class QV_CConcreteElement;
class QV_COrderedLayoutContainer;
class QV_CLayoutQuadContainer;
class QV_CLayoutCollection;
class QV_CLayoutGrid;

class QV_CLayoutElementVisitor : public JmIVisitor,
                                 public JmIVisit<QV_CLayoutCell>,
                                 public JmIVisit<QV_CConcreteElement>,
                                 public JmIVisit<QV_COrderedLayoutContainer>,
                                 public JmIVisit<QV_CLayoutQuadContainer>,
                                 public JmIVisit<QV_CLayoutCollection>,
                                 public JmIVisit<QV_CLayoutGrid> {
public:
    QV_CLayoutElementVisitor() = default;
    QV_CLayoutElementVisitor(const QV_CLayoutElementVisitor&) = default;
    QV_CLayoutElementVisitor& operator=(const QV_CLayoutElementVisitor&) = default;
    ~QV_CLayoutElementVisitor() override = default;

    void Visit(QV_CLayoutCell* cell) override;
    void Visit(QV_CConcreteElement* element) override;
    void Visit(QV_COrderedLayoutContainer* container) override;
    void Visit(QV_CLayoutQuadContainer* quad) override;
    void Visit(QV_CLayoutCollection* collection) override;
    void Visit(QV_CLayoutGrid* grid) override;
};
