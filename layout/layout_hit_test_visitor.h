// Lists the visible elements whose rectangles hold a point, innermost and topmost first,
// optionally filtered through a host-supplied filter.
#pragma once

#include <list>

#include "foundation/raw_stl_iterator.h"
#include "layout/layout_element_visitor.h"
#include "mfc/geometry.h"

class QV_CLayoutElement;

class QV_IFilter {
public:
    // True keeps the element out of the hit list.
    virtual bool IsFiltered(QV_CLayoutElement* element) = 0;

protected:
    QV_IFilter() = default;
    QV_IFilter(const QV_IFilter&) = default;
    QV_IFilter& operator=(const QV_IFilter&) = default;
    ~QV_IFilter() = default;
};

class QV_CLayoutHitTestVisitor : public QV_CLayoutElementVisitor {
public:
    using HitList = std::list<QV_CLayoutElement*>;
    using Iterator = JmRawSTLIterator<HitList>;

    // No filter, and the point (0, 0) until SetPoint.
    QV_CLayoutHitTestVisitor();
    QV_CLayoutHitTestVisitor(const CPoint& point, QV_IFilter* filter);
    // Copies share the (unowned) hits and filter.
    QV_CLayoutHitTestVisitor(const QV_CLayoutHitTestVisitor&) = default;
    QV_CLayoutHitTestVisitor& operator=(const QV_CLayoutHitTestVisitor&) = default;
    ~QV_CLayoutHitTestVisitor() override = default;

    // The hit list is kept: a new walk puts its hits in front.
    void SetPoint(const CPoint& point) { m_Point = point; }
    // A new iterator over the hits, at the first; the caller deletes it.
    Iterator* CreateIterator() { return new Iterator(&m_Hits); }

    void Visit(QV_CLayoutCell* cell) override;
    void Visit(QV_CConcreteElement* element) override;
    void Visit(QV_COrderedLayoutContainer* container) override;
    void Visit(QV_CLayoutQuadContainer* quad) override;
    void Visit(QV_CLayoutCollection* collection) override;
    void Visit(QV_CLayoutGrid* grid) override;

private:
    void Test(QV_CLayoutElement* element, const CRect& rect);

    HitList m_Hits;
    CPoint m_Point;
    QV_IFilter* m_pFilter;
};
