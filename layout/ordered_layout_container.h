// A container of child containers in insertion order: the base of rows and columns.
#pragma once

#include <vector>

#include "foundation/raw_stl_iterator.h"
#include "layout/layout_element_container.h"

class QV_COrderedLayoutContainer : public QV_CLayoutElementContainer {
public:
    using ChildList = std::vector<QV_CLayoutElementContainer*>;
    using Iterator = JmRawSTLIterator<ChildList>;

    explicit QV_COrderedLayoutContainer(QV_CLayoutContainerDecorator* decorator = nullptr,
                                        QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL,
                                        QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);
    // Removes the children by the deletion mode.
    ~QV_COrderedLayoutContainer() override;

    void Accept(JmIVisitor* visitor) override;
    void MoveBy(CSize offset) override;
    void RemoveAll() override;
    void Remove(QV_CLayoutElement* element) override;

    virtual void AddElement(QV_CLayoutElementContainer* child);
    // Before the child at `index`; 0 or less inserts first, at or past the end appends.
    virtual void InsertElement(QV_CLayoutElementContainer* child, int index);
    // Before the first occurrence of `before`; appends when it is not a child.
    virtual void InsertElement(QV_CLayoutElementContainer* child, QV_CLayoutElementContainer* before);
    // A new iterator over the children, at the first; the caller deletes it.
    virtual Iterator* CreateIterator();

protected:
    void OnDraw(CDC* dc) override;
    void SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) override;

    // The children split, in order, into leading externals (before the first internal child),
    // internals and trailing externals.
    struct Groups {
        ChildList leading;
        ChildList internals;
        ChildList trailing;
    };
    Groups SplitChildren();

    ChildList m_Children;
};
