/*
 * Lays children out side by side in two steps. RecalcSize measures them from the inside out and
 * sets the row's rectangle; RepositionChildren then works from that rectangle, which may have been
 * widened since, shares out spare width and sets the positions. External children are measured and
 * placed too, but add nothing to the row's size.
 */
#include "layout/layout_row.h"

#include <algorithm>

#include "layout/layout_arithmetic.h"

bool QV_CLayoutRow::m_ShowOutline = false;

QV_CLayoutRow::QV_CLayoutRow(QV_CLayoutContainerDecorator* decorator, QV_LayoutDefs::PLACEMENT placement,
                             QV_LayoutDefs::DELETION_MODE mode)
    : QV_COrderedLayoutContainer(decorator, placement, mode) {
    m_FlexibleV = 0;
}

void QV_CLayoutRow::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutRow, QV_COrderedLayoutContainer, QV_CLayoutElementContainer, QV_CLayoutElement>(visitor,
                                                                                                             this);
}

CSize QV_CLayoutRow::RecalcSize() {
    int w = 0;
    int h = 0;
    for (QV_CLayoutElementContainer* child : m_Children) {
        CSize s = child->RecalcSize();
        if (child->IsExternal()) continue;
        w += s.cx;
        h = std::max(h, static_cast<int>(s.cy));
    }
    // A second pass is needed because the greatest height is known only after all children are
    // measured. Internal children of 30 by 10 and 50 by 20 give a row of 80 by 20, and both are
    // told height 20.
    for (QV_CLayoutElementContainer* child : m_Children) {
        if (!child->IsExternal()) child->SetLayoutHeight(h);
    }
    const CPoint corner = m_LayoutRect.TopLeft();
    SetLayoutRect(CRect(corner.x, corner.y, corner.x + w, corner.y + h));
    // A hidden row takes no room in its parent, though its own rectangle keeps the measured size.
    return GetVisibility() ? CSize(w, h) : CSize(0, 0);
}

void QV_CLayoutRow::SetLayoutHeight(int height) {
    m_LayoutRect.bottom = m_LayoutRect.top + height;
    for (QV_CLayoutElementContainer* child : m_Children) {
        if (child->IsFlexible(QV_LayoutDefs::HV_VERTICAL) && !child->IsExternal()) child->SetLayoutHeight(height);
    }
}

void QV_CLayoutRow::RepositionChildren() {
    const CRect R = GetLayoutRect();
    Groups groups = SplitChildren();

    int used = 0;
    int flexible = 0;
    for (QV_CLayoutElementContainer* child : groups.internals) {
        used += child->GetLayoutRect().Width();
        if (child->IsFlexible(QV_LayoutDefs::HV_HORIZONTAL)) ++flexible;
    }
    // Widths are settled before any child is placed, since each position follows from the right
    // edge of the child before. A share of 0 leaves the widths alone.
    if (const int share = QvSpareShare(R.Width() - used, flexible)) {
        for (QV_CLayoutElementContainer* child : groups.internals) {
            if (child->IsFlexible(QV_LayoutDefs::HV_HORIZONTAL))
                child->SetLayoutWidth(share + child->GetLayoutRect().Width());
        }
    }

    int x = R.left;
    for (QV_CLayoutElementContainer* child : groups.internals) {
        child->Reposition(CPoint(x, R.top));
        x = child->GetLayoutRect().right;
    }
    const int c = (R.top + R.bottom) / 2;
    x = R.right;
    // Trailing externals start at the row's right edge, centred on its height: in a row from 0 to
    // 20, a child 8 high gets its top at 10 - 4 = 6.
    for (QV_CLayoutElementContainer* child : groups.trailing) {
        child->Reposition(CPoint(x, c - child->GetLayoutRect().Height() / 2));
        x = child->GetLayoutRect().right;
    }
    x = R.left;
    // Leading externals grow outwards, so the first one in the list sits next to the row and later
    // ones further left.
    for (QV_CLayoutElementContainer* child : groups.leading) {
        CRect r = child->GetLayoutRect();
        child->Reposition(CPoint(x - r.Width(), c - r.Height() / 2));
        x = child->GetLayoutRect().left;
    }
}

void QV_CLayoutRow::OnDraw(CDC* dc) {
    if (!GetVisibility()) return;
    QV_COrderedLayoutContainer::OnDraw(dc);
    if (m_ShowOutline) DrawOutline(dc, 0xC80000);
}
