/*
 * Keeps a list of child containers whose order is the layout order, and passes moving, drawing and
 * visibility on to them. Measuring and placing are left to derived classes, which can use
 * SplitChildren to sort the children by placement. Null children are refused on entry, so the
 * loops use the pointers unchecked. The deletion mode decides whether removing a child also
 * deletes it.
 */
#include "layout/ordered_layout_container.h"

#include <algorithm>

QV_COrderedLayoutContainer::QV_COrderedLayoutContainer(QV_CLayoutContainerDecorator* decorator,
                                                       QV_LayoutDefs::PLACEMENT placement,
                                                       QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutElementContainer(decorator, placement, mode) {}

QV_COrderedLayoutContainer::~QV_COrderedLayoutContainer() { QV_COrderedLayoutContainer::RemoveAll(); }

void QV_COrderedLayoutContainer::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_COrderedLayoutContainer, QV_CLayoutElementContainer, QV_CLayoutElement>(visitor, this);
}

void QV_COrderedLayoutContainer::MoveBy(CSize offset) {
    m_LayoutRect.OffsetRect(offset);
    for (QV_CLayoutElementContainer* child : m_Children) child->MoveBy(offset);
}

void QV_COrderedLayoutContainer::RemoveAll() {
    if (!DeletesChildren()) {
        m_Children.clear();
        return;
    }
    ChildList children;
    // The list is emptied before the first delete, so the container holds no pointer to a
    // destroyed child meanwhile.
    children.swap(m_Children);
    for (QV_CLayoutElementContainer* child : children) delete child;
}

void QV_COrderedLayoutContainer::Remove(QV_CLayoutElement* element) {
    auto* child = dynamic_cast<QV_CLayoutElementContainer*>(element);
    if (!child) return;
    auto it = std::find(m_Children.begin(), m_Children.end(), child);
    if (it == m_Children.end()) return;
    m_Children.erase(it);
    if (DeletesChildren()) delete child;
}

void QV_COrderedLayoutContainer::AddElement(QV_CLayoutElementContainer* child) {
    // Duplicates are not checked for; a child the container deletes must be added only once.
    if (child) m_Children.push_back(child);
}

void QV_COrderedLayoutContainer::InsertElement(QV_CLayoutElementContainer* child, int index) {
    if (!child) return;
    // Testing for 0 or less first keeps negative indexes away from the unsigned cast below. With
    // three children, index 1 inserts between the first and second, and 3 or more appends.
    if (index <= 0) {
        m_Children.insert(m_Children.begin(), child);
    } else if (static_cast<std::size_t>(index) >= m_Children.size()) {
        m_Children.push_back(child);
    } else {
        m_Children.insert(m_Children.begin() + index, child);
    }
}

void QV_COrderedLayoutContainer::InsertElement(QV_CLayoutElementContainer* child, QV_CLayoutElementContainer* before) {
    if (!child) return;
    // When nothing is found, find returns the end, and inserting there appends.
    m_Children.insert(std::find(m_Children.begin(), m_Children.end(), before), child);
}

QV_COrderedLayoutContainer::Iterator* QV_COrderedLayoutContainer::CreateIterator() { return new Iterator(&m_Children); }

void QV_COrderedLayoutContainer::OnDraw(CDC* dc) {
    for (QV_CLayoutElementContainer* child : m_Children) child->Draw(dc);
}

void QV_COrderedLayoutContainer::SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) {
    for (QV_CLayoutElementContainer* child : m_Children) child->SetVisibility(visibility);
}

// Externals after the first internal child are trailing even when another internal follows:
// external A, internal B, external C, internal D gives leading A, internals B and D, trailing C.
// Without an internal child, all externals are leading.
QV_COrderedLayoutContainer::Groups QV_COrderedLayoutContainer::SplitChildren() {
    Groups groups;
    bool seenInternal = false;
    for (QV_CLayoutElementContainer* child : m_Children) {
        if (!child->IsExternal()) {
            seenInternal = true;
            groups.internals.push_back(child);
        } else {
            (seenInternal ? groups.trailing : groups.leading).push_back(child);
        }
    }
    return groups;
}
