// Lines its children up from top to bottom: the row turned by a quarter.
#pragma once

#include "layout/ordered_layout_container.h"

class QV_CLayoutColumn : public QV_COrderedLayoutContainer {
public:
    explicit QV_CLayoutColumn(QV_CLayoutContainerDecorator* decorator = nullptr,
                              QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL,
                              QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);

    void Accept(JmIVisitor* visitor) override;
    CSize RecalcSize() override;
    void SetLayoutWidth(int width) override;
    void RepositionChildren() override;

    static bool m_ShowOutline;

protected:
    void OnDraw(CDC* dc) override;
};
