// Up to four child containers, one per quadrant, placed around a centre point with a gap
// between them, inside a fixed size or measured from the quadrants.
#pragma once

#include "layout/layout_element_container.h"

class QV_CLayoutQuadContainer : public QV_CLayoutElementContainer {
public:
    enum QUADRANT { QUADRANT_TOP_LEFT = 0, QUADRANT_TOP_RIGHT = 1, QUADRANT_BOTTOM_LEFT = 2, QUADRANT_BOTTOM_RIGHT = 3 };

    QV_CLayoutQuadContainer(CSize fixedSize = CSize(0, 0), CSize gap = CSize(0, 0),
                            QV_CLayoutContainerDecorator* decorator = nullptr,
                            QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL,
                            QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);
    // Removes the quadrants by the deletion mode.
    ~QV_CLayoutQuadContainer() override;

    void Accept(JmIVisitor* visitor) override;
    CSize RecalcSize() override;
    void MoveBy(CSize offset) override;
    void RemoveAll() override;
    void Remove(QV_CLayoutElement* element) override;
    void RepositionChildren() override;

    // The container in the quadrant is removed first (deleted in DELETION_MODE_DELETE) unless
    // it is the one given; a container moved here from another quadrant leaves that one.
    // Quadrants outside 0 to 3 are ignored.
    virtual void SetElement(QUADRANT quadrant, QV_CLayoutElementContainer* container);
    QV_CLayoutElementContainer* GetElement(QUADRANT quadrant);

protected:
    void OnDraw(CDC* dc) override;
    void SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) override;
    bool HasChildren();
    CPoint CalcCenterPoint();

    QV_CLayoutElementContainer* m_Quadrants[4];
    CSize m_Gap;
    CSize m_FixedSize;

private:
    bool HasFixedSize() const { return m_FixedSize.cx + m_FixedSize.cy > 0; }
    CSize QuadrantSize(int quadrant);
};
