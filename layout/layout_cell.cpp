/*
 * Wraps at most one concrete element in a rectangle with margins. Measuring goes outwards:
 * RecalcSize asks the element for its size and derives the cell's extent on each axis. Placing
 * goes inwards: the inherited Reposition sets the rectangle, then RepositionChildren aligns the
 * element in it. Measure before placing, because alignment works within the rectangle that
 * measuring leaves. The grid step and the outline switch are static, so all cells share them.
 */
#include "layout/layout_cell.h"

#include "layout/concrete_element.h"

int QV_CLayoutCell::m_GridSize = 1;
bool QV_CLayoutCell::m_ShowOutline = false;

// ---- QV_CELLLAYOUT -------------------------------------------------------------------------

QV_CELLLAYOUT::QV_CELLLAYOUT(DWORD alignment, CRect margins, float adjustX, float adjustY,
                             QV_LayoutDefs::PLACEMENT placement)
    : m_Alignment(alignment), m_Margins(margins), m_AdjustX(adjustX), m_AdjustY(adjustY), m_Placement(placement) {}

QV_CELLLAYOUT::QV_CELLLAYOUT(const QV_CELLLAYOUT* other) : QV_CELLLAYOUT() {
    if (other) *this = *other;
}

// Both branches yield a record, so the assignment inside picks the reference overload and does not
// call this one again.
QV_CELLLAYOUT& QV_CELLLAYOUT::operator=(const QV_CELLLAYOUT* other) {
    *this = other ? *other : QV_CELLLAYOUT();
    return *this;
}

// ---- QV_CLayoutCell --------------------------------------------------------------------------

QV_CLayoutCell::QV_CLayoutCell(QV_CConcreteElement* element, QV_CLayoutContainerDecorator* decorator, DWORD alignment,
                               CRect margins, QV_LayoutDefs::PLACEMENT placement, float adjustX, float adjustY,
                               QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutElementContainer(decorator, placement, mode), m_Element(element) {
    Init(QV_CELLLAYOUT(alignment, margins, adjustX, adjustY, placement));
}

// The base constructor runs before the body and needs the placement, so a null record must be
// handled in the initialiser list already; Init then gets a record built from the same pointer.
QV_CLayoutCell::QV_CLayoutCell(QV_CConcreteElement* element, QV_CELLLAYOUT* layout,
                               QV_CLayoutContainerDecorator* decorator, QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutElementContainer(decorator, layout ? layout->m_Placement : QV_LayoutDefs::PLACEMENT_INTERNAL, mode),
      m_Element(element) {
    Init(QV_CELLLAYOUT(layout));
}

QV_CLayoutCell::QV_CLayoutCell(QV_CConcreteElement* element, QV_CELLLAYOUT& layout,
                               QV_CLayoutContainerDecorator* decorator, QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutElementContainer(decorator, layout.m_Placement, mode), m_Element(element) {
    Init(layout);
}

// Placement is not copied here: it lives in the base class, and the constructors pass it there.
void QV_CLayoutCell::Init(const QV_CELLLAYOUT& layout) {
    m_Alignment = layout.m_Alignment;
    SetMargins(layout.m_Margins);
    m_AdjustX = layout.m_AdjustX;
    m_AdjustY = layout.m_AdjustY;
}

QV_CLayoutCell::~QV_CLayoutCell() {
    // The mode is tested here because RemoveAll deletes the element without looking at it. In
    // detach mode the element outlives the cell.
    if (DeletesChildren()) RemoveAll();
}

void QV_CLayoutCell::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutCell, QV_CLayoutElementContainer, QV_CLayoutElement>(visitor, this);
}

CSize QV_CLayoutCell::RecalcSize() {
    CSize size;
    if (m_Element) size = m_Element->RecalcSize();
    const int w = QvMeasureCellExtent(size.cx, m_Margins[0], m_Margins[1], AllowHGridAlign() != 0, m_GridSize, m_AdjustX);
    const int h = QvMeasureCellExtent(size.cy, m_Margins[2], m_Margins[3], AllowVGridAlign() != 0, m_GridSize, m_AdjustY);
    // The top-left corner stays and only the size changes. With child resizing on, this call also
    // gives the element the whole cell rectangle.
    SetLayoutRect(CRect(m_LayoutRect.TopLeft(), CSize(w, h)));
    // An external or hidden cell takes no room in its parent, but its own rectangle keeps the
    // measured size, so it can still be placed.
    if (IsExternal() || !GetVisibility()) return CSize(0, 0);
    return CSize(w, h);
}

// Cell and element shift by the same offset, which keeps the alignment without computing it again.
void QV_CLayoutCell::MoveBy(CSize offset) {
    m_LayoutRect.OffsetRect(offset);
    if (m_Element) m_Element->MoveBy(offset);
}

// The cell's own flag and the element must both agree; an empty cell depends on its flag alone.
int QV_CLayoutCell::IsFlexible(QV_LayoutDefs::HV_DIRECTION direction) {
    if (!QV_CLayoutElementContainer::IsFlexible(direction)) return 0;
    return m_Element ? m_Element->IsFlexible(direction) : 1;
}

void QV_CLayoutCell::RemoveAll() {
    QV_CConcreteElement* element = m_Element;
    // The pointer is cleared before the delete, so the cell no longer refers to the element while
    // its destructor runs.
    m_Element = nullptr;
    delete element;
}

void QV_CLayoutCell::Remove(QV_CLayoutElement*) {}

void QV_CLayoutCell::SetLayoutRect(CRect rect) {
    m_LayoutRect = rect;
    if (ResizeChild() && m_Element) m_Element->SetObjectRect(rect);
}

void QV_CLayoutCell::SetLayoutWidth(int width) {
    m_LayoutRect.right = m_LayoutRect.left + width;
    if (ResizeChild() && m_Element) {
        // The element is stretched from its own left edge, not the cell's. With the cell at 0 and
        // the element spanning 10 to 40, a width of 100 gives the cell 0 to 100 and the element 10
        // to 110, until RepositionChildren aligns it.
        CRect r = m_Element->GetObjectRect();
        m_Element->SetObjectRect(CRect(r.left, r.top, r.left + width, r.bottom));
    }
}

void QV_CLayoutCell::SetLayoutHeight(int height) {
    m_LayoutRect.bottom = m_LayoutRect.top + height;
    if (ResizeChild() && m_Element) {
        CRect r = m_Element->GetObjectRect();
        m_Element->SetObjectRect(CRect(r.left, r.top, r.right, r.top + height));
    }
}

// Uses the element's present size without measuring again, so the cell's rectangle must be final
// by now.
void QV_CLayoutCell::RepositionChildren() {
    if (!m_Element) return;
    CRect r = m_Element->GetObjectRect();
    m_Element->SetObjectRect(CalculateAlignedRect(r.Size()));
}

void QV_CLayoutCell::SetAlignment(DWORD alignment) { m_Alignment = alignment; }
DWORD QV_CLayoutCell::GetAlignment() { return m_Alignment; }
QV_CConcreteElement* QV_CLayoutCell::GetElement() { return m_Element; }

void QV_CLayoutCell::SetElement(QV_CConcreteElement* element) {
    // Without this test, setting the same element again would delete it and keep a dangling
    // pointer.
    if (element == m_Element) return;
    delete m_Element;
    m_Element = element;
}

void QV_CLayoutCell::GetCellLayout(QV_CELLLAYOUT& layout) {
    layout.m_Alignment = m_Alignment;
    // The array holds left, right, top, bottom, while CRect takes left, top, right, bottom, hence
    // the swapped middle indices: stored 1, 2, 3, 4 becomes CRect(1, 3, 2, 4).
    layout.m_Margins = CRect(m_Margins[0], m_Margins[2], m_Margins[1], m_Margins[3]);
    layout.m_AdjustX = m_AdjustX;
    layout.m_AdjustY = m_AdjustY;
    layout.m_Placement = GetPlacement();
}

CSize QV_CLayoutCell::GetGridSize() { return CSize(m_GridSize, m_GridSize); }

// A side outside 0 to 255 wraps: 300 is stored as 44 and -1 as 255. The cell's rectangle is
// unchanged until the next RecalcSize.
void QV_CLayoutCell::SetMargins(const CRect& margins) {
    m_Margins[0] = static_cast<unsigned char>(margins.left & 0xFF);
    m_Margins[1] = static_cast<unsigned char>(margins.right & 0xFF);
    m_Margins[2] = static_cast<unsigned char>(margins.top & 0xFF);
    m_Margins[3] = static_cast<unsigned char>(margins.bottom & 0xFF);
}

void QV_CLayoutCell::SetAdjustments(float adjustX, float adjustY) {
    m_AdjustX = adjustX;
    m_AdjustY = adjustY;
}

CRect QV_CLayoutCell::CalculateAlignedRect(CSize size) {
    return QvAlignInCell(GetLayoutRect(), size, m_Alignment,
                         CRect(m_Margins[0], m_Margins[2], m_Margins[1], m_Margins[3]));
}

void QV_CLayoutCell::OnDraw(CDC* dc) {
    if (!GetVisibility()) return;
    // The outline goes first, so the element paints over it where they overlap.
    if (m_ShowOutline) DrawOutline(dc, 0xE6E6E6);
    if (m_Element) m_Element->Draw(dc);
}

void QV_CLayoutCell::SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) {
    if (m_Element) m_Element->SetVisibility(visibility);
}
