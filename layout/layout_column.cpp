/*
 * Stacks its children vertically and gives them a common width. RecalcSize must run first: it
 * measures the children and sets the column's rectangle, which RepositionChildren then fills.
 * Internal children share that rectangle, while the external ones are placed beyond its top and
 * bottom edges and do not count towards its size.
 */
#include "layout/layout_column.h"

#include <algorithm>

#include "layout/layout_arithmetic.h"

bool QV_CLayoutColumn::m_ShowOutline = false;

QV_CLayoutColumn::QV_CLayoutColumn(QV_CLayoutContainerDecorator* decorator, QV_LayoutDefs::PLACEMENT placement,
                                   QV_LayoutDefs::DELETION_MODE mode)
    : QV_COrderedLayoutContainer(decorator, placement, mode) {
    m_FlexibleH = 0;
}

void QV_CLayoutColumn::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutColumn, QV_COrderedLayoutContainer, QV_CLayoutElementContainer, QV_CLayoutElement>(
        visitor, this);
}

CSize QV_CLayoutColumn::RecalcSize() {
    int w = 0;
    int h = 0;
    // Each child is measured, external ones included, because placing needs their sizes later.
    // Internal children of 30 by 10 and 50 by 20 give a column 50 wide and 30 high.
    for (QV_CLayoutElementContainer* child : m_Children) {
        CSize s = child->RecalcSize();
        if (child->IsExternal()) continue;
        h += s.cy;
        w = std::max(w, static_cast<int>(s.cx));
    }
    // A second pass is needed because the widest child is known only after the first. Flexibility
    // is not asked here, unlike in SetLayoutWidth.
    for (QV_CLayoutElementContainer* child : m_Children) {
        if (!child->IsExternal()) child->SetLayoutWidth(w);
    }
    const CPoint corner = m_LayoutRect.TopLeft();
    SetLayoutRect(CRect(corner.x, corner.y, corner.x + w, corner.y + h));
    return GetVisibility() ? CSize(w, h) : CSize(0, 0);
}

void QV_CLayoutColumn::SetLayoutWidth(int width) {
    m_LayoutRect.right = m_LayoutRect.left + width;
    for (QV_CLayoutElementContainer* child : m_Children) {
        if (child->IsFlexible(QV_LayoutDefs::HV_HORIZONTAL) && !child->IsExternal()) child->SetLayoutWidth(width);
    }
}

void QV_CLayoutColumn::RepositionChildren() {
    const CRect R = GetLayoutRect();
    Groups groups = SplitChildren();

    int used = 0;
    int flexible = 0;
    for (QV_CLayoutElementContainer* child : groups.internals) {
        used += child->GetLayoutRect().Height();
        if (child->IsFlexible(QV_LayoutDefs::HV_VERTICAL)) ++flexible;
    }
    // Spare height goes to the vertically flexible children before placing, since the positions
    // below depend on final heights. Children of 20 and 30 in a column of 80 leave 30 to share; a
    // zero share skips the pass.
    if (const int share = QvSpareShare(R.Height() - used, flexible)) {
        for (QV_CLayoutElementContainer* child : groups.internals) {
            if (child->IsFlexible(QV_LayoutDefs::HV_VERTICAL))
                child->SetLayoutHeight(share + child->GetLayoutRect().Height());
        }
    }

    int y = R.top;
    for (QV_CLayoutElementContainer* child : groups.internals) {
        child->Reposition(CPoint(R.left, y));
        // The next top is read back from the placed child, so children touch without gaps.
        y = child->GetLayoutRect().bottom;
    }
    // External children are centred on the column: between 0 and 100 the centre is 50, and a child
    // 40 wide starts at 30.
    const int c = (R.left + R.right) / 2;
    y = R.bottom;
    for (QV_CLayoutElementContainer* child : groups.trailing) {
        child->Reposition(CPoint(c - child->GetLayoutRect().Width() / 2, y));
        y = child->GetLayoutRect().bottom;
    }
    // The leading group grows upwards, its first child nearest the column: with the top at 100,
    // heights of 20 and 10 give tops of 80 and 70.
    y = R.top;
    for (QV_CLayoutElementContainer* child : groups.leading) {
        CRect r = child->GetLayoutRect();
        child->Reposition(CPoint(c - r.Width() / 2, y - r.Height()));
        y = child->GetLayoutRect().top;
    }
}

void QV_CLayoutColumn::OnDraw(CDC* dc) {
    if (!GetVisibility()) return;
    QV_COrderedLayoutContainer::OnDraw(dc);
    if (m_ShowOutline) DrawOutline(dc, 0xAFE6AF);
}
