// A leaf element that draws something itself at its object rectangle.
#pragma once

#include "layout/layout_element.h"
#include "mfc/geometry.h"

class QV_CConcreteElement : public QV_CLayoutElement {
public:
    QV_CConcreteElement() = default;
    QV_CConcreteElement(const QV_CConcreteElement&) = default;
    QV_CConcreteElement& operator=(const QV_CConcreteElement&) = default;

    void Accept(JmIVisitor* visitor) override;
    // Moves the object rectangle's top-left corner to the point, keeping its size.
    void Reposition(CPoint point) override;
    void MoveBy(CSize offset) override;
    // Tells OnLayoutVisibilityChanged only when the visibility changes.
    void SetVisibility(QV_LayoutDefs::VISIBILITY visibility) override;

    // Where the element is drawn.
    virtual CRect GetObjectRect() = 0;
    virtual void SetObjectRect(CRect rect) = 0;
    virtual void RecalcLayout(CDC* dc);

protected:
    virtual void OnLayoutVisibilityChanged(QV_LayoutDefs::VISIBILITY visibility);
};
