/*
 * Supplies what containers have in common: a layout rectangle, a deletion mode for children and an
 * owned decorator. Layout runs in two steps, RecalcSize to settle the rectangle and
 * RepositionChildren to arrange the content inside it; the second relies on the first. Subclasses
 * override these steps and the setters where a change must reach their children.
 */
#include "layout/layout_element_container.h"

#include "layout/layout_container_decorator.h"
#include "mfc/dc.h"

QV_CLayoutElementContainer::QV_CLayoutElementContainer(QV_CLayoutContainerDecorator* decorator,
                                                       QV_LayoutDefs::PLACEMENT placement,
                                                       QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutElement(placement),
      m_DeletionMode(mode != 0 ? QV_LayoutDefs::DELETION_MODE_DETACH : QV_LayoutDefs::DELETION_MODE_DELETE),
      m_Decorator(decorator) {}

// The decorator is freed whatever the deletion mode, which concerns children only. One decorator
// must therefore not be given to two containers.
QV_CLayoutElementContainer::~QV_CLayoutElementContainer() { delete m_Decorator; }

void QV_CLayoutElementContainer::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutElementContainer, QV_CLayoutElement>(visitor, this);
}

void QV_CLayoutElementContainer::Reposition(CPoint point) {
    // The rectangle moves first because RepositionChildren places the content relative to it.
    SetLayoutRect(CRect(point, GetLayoutRect().Size()));
    RepositionChildren();
}

// Shifts the rectangle alone; a container with content overrides this to take the content along.
void QV_CLayoutElementContainer::MoveBy(CSize offset) { m_LayoutRect.OffsetRect(offset); }

// PreDraw paints beneath the content and PostDraw above it. Visibility is not tested here, so the
// decorator is called for a hidden container too.
void QV_CLayoutElementContainer::Draw(CDC* dc) {
    if (m_Decorator) m_Decorator->PreDraw(dc, this);
    OnDraw(dc);
    if (m_Decorator) m_Decorator->PostDraw(dc, this);
}

// The container's own flag is set before the choice is passed on, and the subclass decides through
// SetChildVisibility whether its children follow.
void QV_CLayoutElementContainer::SetVisibility(QV_LayoutDefs::VISIBILITY visibility) {
    m_Visible = visibility != 0;
    SetChildVisibility(visibility != 0 ? QV_LayoutDefs::VISIBILITY_VISIBLE : QV_LayoutDefs::VISIBILITY_HIDDEN);
}

QV_CLayoutContainerDecorator* QV_CLayoutElementContainer::GetDecorator() { return m_Decorator; }

void QV_CLayoutElementContainer::SetDecorator(QV_CLayoutContainerDecorator* decorator) {
    // Setting the current decorator again must not delete it; passing null removes and frees the
    // one held.
    if (decorator == m_Decorator) return;
    delete m_Decorator;
    m_Decorator = decorator;
}

void QV_CLayoutElementContainer::RecalcLayout(CDC*) {
    RecalcSize();
    RepositionChildren();
}

CRect QV_CLayoutElementContainer::GetLayoutRect() { return m_LayoutRect; }
void QV_CLayoutElementContainer::SetLayoutRect(CRect rect) { m_LayoutRect = rect; }
// The left edge stays fixed and the right one moves: a rectangle from 20 to 50 given width 100
// ends at 120.
void QV_CLayoutElementContainer::SetLayoutWidth(int width) { m_LayoutRect.right = m_LayoutRect.left + width; }
void QV_CLayoutElementContainer::SetLayoutHeight(int height) { m_LayoutRect.bottom = m_LayoutRect.top + height; }

void QV_CLayoutElementContainer::SetChildDeletionMode(QV_LayoutDefs::DELETION_MODE mode) {
    m_DeletionMode = mode != 0 ? QV_LayoutDefs::DELETION_MODE_DETACH : QV_LayoutDefs::DELETION_MODE_DELETE;
}

QV_LayoutDefs::DELETION_MODE QV_CLayoutElementContainer::GetChildDeletionMode() { return m_DeletionMode; }

void QV_CLayoutElementContainer::DrawOutline(CDC* dc, COLORREF colour) {
    if (!dc || !dc->GetSafeHdc()) return;
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    // The null brush leaves the interior unpainted, so an outline drawn after the content does not
    // cover it.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&m_LayoutRect);
    // The earlier brush and pen are put back before the local pen is destroyed on return, as it
    // must not be selected then.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
