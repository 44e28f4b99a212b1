/*
 * Arranges at most four child containers around a centre point and reports one size for the whole.
 * RecalcSize measures the quadrants and sets the container's own rectangle; RepositionChildren
 * then derives the centre from that rectangle and places each quadrant against it. Measuring has
 * to come first, because the centre is computed from the quadrants' current rectangles. An empty
 * quadrant is a null slot, which the loops skip.
 */
#include "layout/layout_quad_container.h"

#include <algorithm>

QV_CLayoutQuadContainer::QV_CLayoutQuadContainer(CSize fixedSize, CSize gap, QV_CLayoutContainerDecorator* decorator,
                                                 QV_LayoutDefs::PLACEMENT placement, QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutElementContainer(decorator, placement, mode), m_Quadrants{}, m_Gap(gap), m_FixedSize(fixedSize) {
    m_FlexibleH = 0;
    m_FlexibleV = 0;
    m_LayoutRect = CRect(0, 0, fixedSize.cx, fixedSize.cy);
}

// Runs here because the slots are gone once the base destructor starts; the qualified name fixes
// the call to this class's version.
QV_CLayoutQuadContainer::~QV_CLayoutQuadContainer() { QV_CLayoutQuadContainer::RemoveAll(); }

void QV_CLayoutQuadContainer::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutQuadContainer, QV_CLayoutElementContainer, QV_CLayoutElement>(visitor, this);
}

CSize QV_CLayoutQuadContainer::QuadrantSize(int quadrant) {
    return m_Quadrants[quadrant] ? m_Quadrants[quadrant]->GetLayoutRect().Size() : CSize(0, 0);
}

// Keeps the top left corner and changes only the extent. The quadrants are measured even with a
// fixed size, since placing them needs their sizes.
CSize QV_CLayoutQuadContainer::RecalcSize() {
    const CPoint corner = m_LayoutRect.TopLeft();
    SetLayoutRect(CRect(corner, m_FixedSize));
    for (QV_CLayoutElementContainer* quadrant : m_Quadrants) {
        if (quadrant) quadrant->RecalcSize();
    }
    if (HasFixedSize()) return m_FixedSize;
    // An empty quadrant counts as (0, 0), but the gap is still added in full: a single 40 by 20
    // quadrant with a gap of (10, 10) measures 50 by 30.
    const CSize tl = QuadrantSize(QUADRANT_TOP_LEFT), tr = QuadrantSize(QUADRANT_TOP_RIGHT);
    const CSize bl = QuadrantSize(QUADRANT_BOTTOM_LEFT), br = QuadrantSize(QUADRANT_BOTTOM_RIGHT);
    // The measured size covers every quadrant as RepositionChildren places them.
    const int w = m_Gap.cx + std::max(tl.cx, bl.cx) + std::max(tr.cx, br.cx);
    const int h = m_Gap.cy + std::max(tl.cy, tr.cy) + std::max(bl.cy, br.cy);
    SetLayoutRect(CRect(corner.x, corner.y, corner.x + w, corner.y + h));
    return CSize(w, h);
}

void QV_CLayoutQuadContainer::MoveBy(CSize offset) {
    m_LayoutRect.OffsetRect(offset);
    for (QV_CLayoutElementContainer* quadrant : m_Quadrants) {
        if (quadrant) quadrant->MoveBy(offset);
    }
}

void QV_CLayoutQuadContainer::RemoveAll() {
    for (QV_CLayoutElementContainer*& quadrant : m_Quadrants) {
        QV_CLayoutElementContainer* held = quadrant;
        // The slot is cleared before the delete, so it does not point at a destroyed child
        // meanwhile.
        quadrant = nullptr;
        if (held && DeletesChildren()) delete held;
    }
}

void QV_CLayoutQuadContainer::Remove(QV_CLayoutElement* element) {
    auto* container = dynamic_cast<QV_CLayoutElementContainer*>(element);
    if (!container) return;
    for (QV_CLayoutElementContainer*& quadrant : m_Quadrants) {
        if (quadrant != container) continue;
        quadrant = nullptr;
        if (DeletesChildren()) delete container;
        return;
    }
}

void QV_CLayoutQuadContainer::RepositionChildren() {
    const CPoint c = CalcCenterPoint();
    const int hx = m_Gap.cx / 2;
    const int hy = m_Gap.cy / 2;
    for (int q = 0; q < 4; ++q) {
        QV_CLayoutElementContainer* quadrant = m_Quadrants[q];
        if (!quadrant) continue;
        const CSize s = QuadrantSize(q);
        const bool left = q == QUADRANT_TOP_LEFT || q == QUADRANT_BOTTOM_LEFT;
        const bool top = q == QUADRANT_TOP_LEFT || q == QUADRANT_TOP_RIGHT;
        // Each quadrant touches the gap with its inner corner: with the centre at x = 45 and a gap
        // of 10, a left one 30 wide starts at 45 - 5 - 30 = 10 and a right one starts at 50.
        quadrant->Reposition(CPoint(left ? c.x - hx - s.cx : c.x + hx, top ? c.y - hy - s.cy : c.y + hy));
    }
}

void QV_CLayoutQuadContainer::SetElement(QUADRANT quadrant, QV_CLayoutElementContainer* container) {
    if (quadrant < QUADRANT_TOP_LEFT || quadrant > QUADRANT_BOTTOM_RIGHT) return;
    // Without this return, setting a container where it already sits would delete it in the
    // deleting mode and then store the dead pointer.
    if (m_Quadrants[quadrant] == container) return;
    if (m_Quadrants[quadrant]) Remove(m_Quadrants[quadrant]);
    // A child sits in one quadrant only.
    for (QV_CLayoutElementContainer*& other : m_Quadrants) {
        if (container && other == container) other = nullptr;
    }
    m_Quadrants[quadrant] = container;
}

QV_CLayoutElementContainer* QV_CLayoutQuadContainer::GetElement(QUADRANT quadrant) {
    if (quadrant < QUADRANT_TOP_LEFT || quadrant > QUADRANT_BOTTOM_RIGHT) return nullptr;
    return m_Quadrants[quadrant];
}

void QV_CLayoutQuadContainer::OnDraw(CDC* dc) {
    for (QV_CLayoutElementContainer* quadrant : m_Quadrants) {
        if (quadrant) quadrant->Draw(dc);
    }
}

void QV_CLayoutQuadContainer::SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) {
    for (QV_CLayoutElementContainer* quadrant : m_Quadrants) {
        if (quadrant) quadrant->SetVisibility(visibility);
    }
}

bool QV_CLayoutQuadContainer::HasChildren() {
    return std::any_of(std::begin(m_Quadrants), std::end(m_Quadrants), [](auto* q) { return q != nullptr; });
}

CPoint QV_CLayoutQuadContainer::CalcCenterPoint() {
    const CRect L = GetLayoutRect();
    // With a fixed size the centre is the middle of the rectangle, however uneven the quadrants
    // are.
    if (!HasChildren() || HasFixedSize()) return CPoint((L.left + L.right) / 2, (L.top + L.bottom) / 2);
    const CSize tl = QuadrantSize(QUADRANT_TOP_LEFT), tr = QuadrantSize(QUADRANT_TOP_RIGHT);
    const CSize bl = QuadrantSize(QUADRANT_BOTTOM_LEFT), br = QuadrantSize(QUADRANT_BOTTOM_RIGHT);
    const int leftW = std::max(tl.cx, bl.cx);
    const int rightW = std::max(tr.cx, br.cx);
    const int topH = std::max(tl.cy, tr.cy);
    const int bottomH = std::max(bl.cy, br.cy);
    const bool anyLeft = m_Quadrants[QUADRANT_TOP_LEFT] || m_Quadrants[QUADRANT_BOTTOM_LEFT];
    const bool anyTop = m_Quadrants[QUADRANT_TOP_LEFT] || m_Quadrants[QUADRANT_TOP_RIGHT];
    // Counted from the left edge when a left quadrant exists, otherwise back from the right edge.
    // Left widths 40 and 30, right width 20 and a gap of 10 measure 70 wide; from 0, the centre is
    // 0 + 5 + 40 = 45.
    const int x = anyLeft ? L.left + m_Gap.cx / 2 + leftW : L.right - m_Gap.cx / 2 - rightW;
    const int y = anyTop ? L.top + m_Gap.cy / 2 + topH : L.bottom - m_Gap.cy / 2 - bottomH;
    return CPoint(x, y);
}
