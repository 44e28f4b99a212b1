// Concrete elements at the absolute positions the host gives them: the collection only
// measures how far they reach and names the element at one of its four extremes. Its
// destructor leaves the elements alive: the host frees them.
#pragma once

#include <vector>

#include "foundation/raw_stl_iterator.h"
#include "layout/layout_element_container.h"

class QV_CConcreteElement;

class QV_CLayoutCollection : public QV_CLayoutElementContainer {
public:
    using ElementList = std::vector<QV_CConcreteElement*>;
    using Iterator = JmRawSTLIterator<ElementList>;
    enum ElementTypeEnum { ELEMENT_LEFTMOST = 0, ELEMENT_RIGHTMOST = 1, ELEMENT_TOPMOST = 2, ELEMENT_BOTTOMMOST = 3 };

    explicit QV_CLayoutCollection(QV_CLayoutContainerDecorator* decorator = nullptr,
                                  QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL,
                                  QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);
    ~QV_CLayoutCollection() override = default;

    void Accept(JmIVisitor* visitor) override;
    CSize RecalcSize() override;
    // Moves the layout rectangle only: the elements stay where they are.
    void Reposition(CPoint point) override;
    // Moves each element along the axes it is flexible in.
    void MoveBy(CSize offset) override;
    void RemoveAll() override;
    // Elements leave through RemoveItem.
    void Remove(QV_CLayoutElement* element) override;
    void RecalcLayout(CDC* dc) override;
    void RepositionChildren() override;

    virtual void AddElement(QV_CConcreteElement* element);
    virtual void RemoveItem(QV_CConcreteElement* element);
    virtual Iterator* CreateIterator();

    // The visible internal element furthest to one side; the first of equals; null if none.
    QV_CConcreteElement* GetElement(ElementTypeEnum type);

    static bool m_ShowOutline;

protected:
    void OnDraw(CDC* dc) override;
    // Hiding a collection does not hide its elements.
    void SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) override;

    ElementList m_Elements;
};
