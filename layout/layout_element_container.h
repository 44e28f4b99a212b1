// The base of every element that holds others: a layout rectangle, a child deletion mode and
// an optional decorator, which the container owns. Containers own children (as their mode
// says), so they are not copyable.
#pragma once

#include "layout/layout_element.h"
#include "mfc/geometry.h"

class QV_CLayoutContainerDecorator;

class QV_CLayoutElementContainer : public QV_CLayoutElement {
public:
    explicit QV_CLayoutElementContainer(QV_CLayoutContainerDecorator* decorator = nullptr,
                                        QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL,
                                        QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);
    QV_CLayoutElementContainer(const QV_CLayoutElementContainer&) = delete;
    QV_CLayoutElementContainer& operator=(const QV_CLayoutElementContainer&) = delete;
    // Deletes the decorator.
    ~QV_CLayoutElementContainer() override;

    void Accept(JmIVisitor* visitor) override;
    // Moves the layout rectangle's corner to the point (through SetLayoutRect), then places
    // the children.
    void Reposition(CPoint point) override;
    void MoveBy(CSize offset) override;
    // Decorator's PreDraw, OnDraw, decorator's PostDraw.
    void Draw(CDC* dc) override;
    // Sets the flag and always passes the visibility on to the children.
    void SetVisibility(QV_LayoutDefs::VISIBILITY visibility) override;

    virtual QV_CLayoutContainerDecorator* GetDecorator();
    // Deletes the decorator held, unless it is the one given.
    virtual void SetDecorator(QV_CLayoutContainerDecorator* decorator);
    virtual void RemoveAll() = 0;
    virtual void Remove(QV_CLayoutElement* element) = 0;
    // RecalcSize, then RepositionChildren.
    virtual void RecalcLayout(CDC* dc);
    virtual CRect GetLayoutRect();
    virtual void SetLayoutRect(CRect rect);
    virtual void SetLayoutWidth(int width);
    virtual void SetLayoutHeight(int height);
    virtual void SetChildDeletionMode(QV_LayoutDefs::DELETION_MODE mode);
    virtual QV_LayoutDefs::DELETION_MODE GetChildDeletionMode();
    virtual void RepositionChildren() = 0;

protected:
    virtual void SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) = 0;
    bool DeletesChildren() const { return m_DeletionMode == QV_LayoutDefs::DELETION_MODE_DELETE; }
    // Draws the layout rectangle with a one-pixel pen of `colour` and no fill.
    void DrawOutline(CDC* dc, COLORREF colour);

    CRect m_LayoutRect;
    QV_LayoutDefs::DELETION_MODE m_DeletionMode;
    QV_CLayoutContainerDecorator* m_Decorator;
};
