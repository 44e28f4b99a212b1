/*
 * Implements the flags shared by layout elements, along with the default behaviour of concrete
 * elements and the decorator's visitor entry. Setters reduce their argument to 0 or 1 before
 * storing it, and the getters turn the bits back into enum values. A concrete element's position
 * is reached through GetObjectRect and SetObjectRect, so moving it means reading the rectangle,
 * changing it and writing it back.
 */
#include "layout/layout_element.h"

#include "layout/concrete_element.h"
#include "layout/layout_container_decorator.h"

// A new element is visible, flexible on both axes and snapped to the grid on both; resizing its
// child and contributing to the region have to be switched on.
QV_CLayoutElement::QV_CLayoutElement(QV_LayoutDefs::PLACEMENT placement)
    : m_FlexibleH(1),
      m_FlexibleV(1),
      m_External(placement != 0),
      m_Visible(1),
      m_RegionModifier(0),
      m_ResizeChild(0),
      m_AlignOnHGrid(1),
      m_AlignOnVGrid(1) {}

void QV_CLayoutElement::Accept(JmIVisitor* visitor) { qv_layout::Offer<QV_CLayoutElement>(visitor, this); }

// Drawing goes through this public entry to the protected OnDraw, which lets containers override
// Draw to wrap the painting while subclasses supply only the content.
void QV_CLayoutElement::Draw(CDC* dc) { OnDraw(dc); }

// Comparing with zero matters because the fields are one bit wide: storing 2 directly would keep
// the low bit and read as 0.
void QV_CLayoutElement::SetFlexible(int horizontal, int vertical) {
    m_FlexibleH = horizontal != 0;
    m_FlexibleV = vertical != 0;
}

int QV_CLayoutElement::IsFlexible(QV_LayoutDefs::HV_DIRECTION direction) {
    if (direction == QV_LayoutDefs::HV_HORIZONTAL) return m_FlexibleH;
    if (direction == QV_LayoutDefs::HV_VERTICAL) return m_FlexibleV;
    // A direction that is neither of the two counts as not flexible.
    return 0;
}

void QV_CLayoutElement::SetResizeChild(QV_LayoutDefs::CHILD_RESIZE resize) { m_ResizeChild = resize != 0; }
int QV_CLayoutElement::ResizeChild() { return m_ResizeChild; }
int QV_CLayoutElement::AllowHGridAlign() { return m_AlignOnHGrid; }
int QV_CLayoutElement::AllowVGridAlign() { return m_AlignOnVGrid; }
int QV_CLayoutElement::IsExternal() { return m_External; }
void QV_CLayoutElement::SetVisibility(QV_LayoutDefs::VISIBILITY visibility) { m_Visible = visibility != 0; }

QV_LayoutDefs::VISIBILITY QV_CLayoutElement::GetVisibility() {
    return m_Visible ? QV_LayoutDefs::VISIBILITY_VISIBLE : QV_LayoutDefs::VISIBILITY_HIDDEN;
}

QV_LayoutDefs::PLACEMENT QV_CLayoutElement::GetPlacement() {
    return m_External ? QV_LayoutDefs::PLACEMENT_EXTERNAL : QV_LayoutDefs::PLACEMENT_INTERNAL;
}

void QV_CLayoutElement::SetRegionModifier(QV_LayoutDefs::REGION_MODIFIER modifier) { m_RegionModifier = modifier != 0; }

QV_LayoutDefs::REGION_MODIFIER QV_CLayoutElement::GetRegionModifier() {
    return m_RegionModifier ? QV_LayoutDefs::REGION_MODIFIER_ON : QV_LayoutDefs::REGION_MODIFIER_OFF;
}

int QV_CLayoutElement::IsRegionContributor() { return m_RegionModifier; }

// ---- QV_CConcreteElement ---------------------------------------------------------------

void QV_CConcreteElement::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CConcreteElement, QV_CLayoutElement>(visitor, this);
}

// The size is taken from the current rectangle: (10,10,60,40) moved to (0,0) becomes (0,0,50,30).
void QV_CConcreteElement::Reposition(CPoint point) {
    CRect r = GetObjectRect();
    SetObjectRect(CRect(point, r.Size()));
}

void QV_CConcreteElement::MoveBy(CSize offset) {
    CRect r = GetObjectRect();
    r.OffsetRect(offset);
    SetObjectRect(r);
}

void QV_CConcreteElement::SetVisibility(QV_LayoutDefs::VISIBILITY visibility) {
    auto wanted = visibility != 0 ? QV_LayoutDefs::VISIBILITY_VISIBLE : QV_LayoutDefs::VISIBILITY_HIDDEN;
    // The value is reduced to one of two states before this comparison, so the hook below runs
    // only on a real change, not when a visible element is shown again.
    if (GetVisibility() == wanted) return;
    // The flag is stored before the hook is called, so an override that asks for the visibility
    // sees the new state.
    m_Visible = wanted;
    OnLayoutVisibilityChanged(wanted);
}

// Does nothing by default; an element whose size depends on the device context can override it.
void QV_CConcreteElement::RecalcLayout(CDC*) {}

void QV_CConcreteElement::OnLayoutVisibilityChanged(QV_LayoutDefs::VISIBILITY) {}

// ---- QV_CLayoutContainerDecorator --------------------------------------------------------

void QV_CLayoutContainerDecorator::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutContainerDecorator>(visitor, this);
}
