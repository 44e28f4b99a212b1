// The base of every layout element: one flag byte and the operations every element has.
// Elements are built by the host with new, handed to containers, measured (RecalcSize),
// placed (Reposition), moved (MoveBy), drawn (Draw) and queried with visitors.
#pragma once

#include "layout/dictionary.h"
#include "layout/layout_defs.h"
#include "layout/visitor_interfaces.h"
#include "mfc/geometry.h"

class CDC;

class QV_CLayoutElement : public JmIAccept, public QV_CDictionaryEntry {
public:
    explicit QV_CLayoutElement(QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL);
    // Copies the flags; the copy is in no dictionary.
    QV_CLayoutElement(const QV_CLayoutElement& other) = default;
    QV_CLayoutElement& operator=(const QV_CLayoutElement& other) = default;
    ~QV_CLayoutElement() override = default;

    void Accept(JmIVisitor* visitor) override;
    // The size the element occupies in its parent.
    virtual CSize RecalcSize() = 0;
    // Moves the top-left corner to the point, keeping the size.
    virtual void Reposition(CPoint point) = 0;
    virtual void MoveBy(CSize offset) = 0;
    virtual void Draw(CDC* dc);
    virtual void SetFlexible(int horizontal, int vertical);
    virtual int IsFlexible(QV_LayoutDefs::HV_DIRECTION direction);
    virtual void SetResizeChild(QV_LayoutDefs::CHILD_RESIZE resize);
    virtual int ResizeChild();
    virtual int AllowHGridAlign();
    virtual int AllowVGridAlign();
    virtual int IsExternal();
    virtual void SetVisibility(QV_LayoutDefs::VISIBILITY visibility);
    virtual QV_LayoutDefs::VISIBILITY GetVisibility();
    virtual QV_LayoutDefs::PLACEMENT GetPlacement();
    virtual void SetRegionModifier(QV_LayoutDefs::REGION_MODIFIER modifier);
    virtual QV_LayoutDefs::REGION_MODIFIER GetRegionModifier();
    virtual int IsRegionContributor();

    void SetAllowHGridAlign(QV_LayoutDefs::ALIGN_ON_HGRID align) { m_AlignOnHGrid = align != 0; }
    void SetAllowVGridAlign(QV_LayoutDefs::ALIGN_ON_VGRID align) { m_AlignOnVGrid = align != 0; }

protected:
    virtual void OnDraw(CDC* dc) = 0;
    void SetPlacement(QV_LayoutDefs::PLACEMENT placement) { m_External = placement != 0; }

    unsigned char m_FlexibleH : 1;
    unsigned char m_FlexibleV : 1;
    unsigned char m_External : 1;
    unsigned char m_Visible : 1;
    unsigned char m_RegionModifier : 1;
    unsigned char m_ResizeChild : 1;
    unsigned char m_AlignOnHGrid : 1;
    unsigned char m_AlignOnVGrid : 1;
};
