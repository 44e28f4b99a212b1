/*
 * Keeps a list of element pointers and derives its rectangle from where those elements already
 * are. RecalcLayout lets the elements settle first, and RecalcSize then stretches the rectangle
 * from its fixed top-left corner to the furthest right and bottom edges. Placing the collection
 * does not place its elements; only MoveBy carries them along. The deletion mode decides whether
 * removal also frees an element.
 */
#include "layout/layout_collection.h"

#include <algorithm>

#include "layout/concrete_element.h"

bool QV_CLayoutCollection::m_ShowOutline = false;

QV_CLayoutCollection::QV_CLayoutCollection(QV_CLayoutContainerDecorator* decorator, QV_LayoutDefs::PLACEMENT placement,
                                           QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutElementContainer(decorator, placement, mode) {
    m_FlexibleH = 1;
    m_FlexibleV = 1;
}

void QV_CLayoutCollection::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutCollection, QV_CLayoutElementContainer, QV_CLayoutElement>(visitor, this);
}

// External elements are measured too but do not stretch the rectangle; hidden internal ones do.
// Since the search starts from the corner, an element lying wholly left of or above it adds
// nothing. With the corner at (10,10) and right edges at 60 and 45, the width is 50.
CSize QV_CLayoutCollection::RecalcSize() {
    const int left = m_LayoutRect.left;
    const int top = m_LayoutRect.top;
    int maxRight = left;
    int maxBottom = top;
    for (QV_CConcreteElement* element : m_Elements) {
        element->RecalcSize();
        if (element->IsExternal()) continue;
        CRect r = element->GetObjectRect();
        maxRight = std::max(maxRight, static_cast<int>(r.right));
        maxBottom = std::max(maxBottom, static_cast<int>(r.bottom));
    }
    SetLayoutRect(CRect(left, top, maxRight, maxBottom));
    return GetVisibility() ? CSize(maxRight - left, maxBottom - top) : CSize(0, 0);
}

void QV_CLayoutCollection::Reposition(CPoint point) {
    SetLayoutRect(CRect(point, GetLayoutRect().Size()));
    RepositionChildren();
}

// The rectangle takes the full offset, the elements just the axes they are flexible in: an offset
// of (5,7) moves an element flexible only horizontally by (5,0).
void QV_CLayoutCollection::MoveBy(CSize offset) {
    m_LayoutRect.OffsetRect(offset);
    for (QV_CConcreteElement* element : m_Elements) {
        element->MoveBy(CSize(element->IsFlexible(QV_LayoutDefs::HV_HORIZONTAL) ? offset.cx : 0,
                              element->IsFlexible(QV_LayoutDefs::HV_VERTICAL) ? offset.cy : 0));
    }
}

void QV_CLayoutCollection::RemoveAll() {
    ElementList elements;
    // The list is emptied before the first delete, so the collection holds no pointer to an
    // element being destroyed. In detach mode the elements are merely dropped.
    elements.swap(m_Elements);
    if (DeletesChildren()) {
        for (QV_CConcreteElement* element : elements) delete element;
    }
}

void QV_CLayoutCollection::Remove(QV_CLayoutElement*) {}

// The elements go first because RecalcSize reads the rectangles they end up with.
void QV_CLayoutCollection::RecalcLayout(CDC* dc) {
    for (QV_CConcreteElement* element : m_Elements) element->RecalcLayout(dc);
    RecalcSize();
}

void QV_CLayoutCollection::RepositionChildren() {}

void QV_CLayoutCollection::AddElement(QV_CConcreteElement* element) {
    if (element) m_Elements.push_back(element);
}

// An element not in the list is left alone, even in delete mode; a listed one is erased before it
// is freed.
void QV_CLayoutCollection::RemoveItem(QV_CConcreteElement* element) {
    if (!element) return;
    auto it = std::find(m_Elements.begin(), m_Elements.end(), element);
    if (it == m_Elements.end()) return;
    m_Elements.erase(it);
    if (DeletesChildren()) delete element;
}

// The iterator is allocated with new and not kept here, so the caller has to delete it. It is
// built on the address of the member list.
QV_CLayoutCollection::Iterator* QV_CLayoutCollection::CreateIterator() { return new Iterator(&m_Elements); }

QV_CConcreteElement* QV_CLayoutCollection::GetElement(ElementTypeEnum type) {
    if (type < ELEMENT_LEFTMOST || type > ELEMENT_BOTTOMMOST) return nullptr;
    const bool smallest = type == ELEMENT_LEFTMOST || type == ELEMENT_TOPMOST;
    // The first candidate is taken whatever its coordinates, negative ones included.
    long best = 0;
    QV_CConcreteElement* found = nullptr;
    for (QV_CConcreteElement* element : m_Elements) {
        if (element->IsExternal() || !element->GetVisibility()) continue;
        CRect r = element->GetObjectRect();
        long edge = type == ELEMENT_LEFTMOST ? r.left : type == ELEMENT_RIGHTMOST ? r.right
                  : type == ELEMENT_TOPMOST  ? r.top
                                             : r.bottom;
        // The comparison is strict, so a later element with an equal edge does not replace the
        // first: left edges 3, -5, -5 give the second element.
        if (!found || (smallest ? edge < best : edge > best)) {
            best = edge;
            found = element;
        }
    }
    return found;
}

// Elements of a hidden collection keep their own visibility but are not drawn through it. The
// outline comes last, on top of them.
void QV_CLayoutCollection::OnDraw(CDC* dc) {
    if (!GetVisibility()) return;
    for (QV_CConcreteElement* element : m_Elements) element->Draw(dc);
    if (m_ShowOutline) DrawOutline(dc, 0xC80000);
}

void QV_CLayoutCollection::SetChildVisibility(QV_LayoutDefs::VISIBILITY) {}
