// Lines its children up from left to right: as wide as its internal children together, as
// high as the highest; spare width goes to the horizontally flexible ones, external children
// hang outside its ends.
#pragma once

#include "layout/ordered_layout_container.h"

class QV_CLayoutRow : public QV_COrderedLayoutContainer {
public:
    explicit QV_CLayoutRow(QV_CLayoutContainerDecorator* decorator = nullptr,
                           QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL,
                           QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);

    void Accept(JmIVisitor* visitor) override;
    CSize RecalcSize() override;
    void SetLayoutHeight(int height) override;
    void RepositionChildren() override;

    static bool m_ShowOutline;

protected:
    void OnDraw(CDC* dc) override;
};
