// A cell holds one concrete element and gives it margins, an alignment, snapping of the
// cell's size to a global grid step and proportional size adjustments.
#pragma once

#include "layout/layout_arithmetic.h"
#include "layout/layout_element_container.h"
#include "mfc/geometry.h"

class QV_CConcreteElement;

// A value record describing a cell.
struct QV_CELLLAYOUT {
    QV_CELLLAYOUT(DWORD alignment = 5, CRect margins = CRect(0, 0, 0, 0), float adjustX = 0.0f, float adjustY = 0.0f,
                  QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL);
    // A null record gives the defaults.
    explicit QV_CELLLAYOUT(const QV_CELLLAYOUT* other);
    QV_CELLLAYOUT(const QV_CELLLAYOUT& other) = default;
    QV_CELLLAYOUT& operator=(const QV_CELLLAYOUT* other);
    QV_CELLLAYOUT& operator=(const QV_CELLLAYOUT& other) = default;
    virtual ~QV_CELLLAYOUT() = default;

    DWORD m_Alignment;
    CRect m_Margins;  // left, top, right, bottom
    float m_AdjustX;
    float m_AdjustY;
    QV_LayoutDefs::PLACEMENT m_Placement;
};

class QV_CLayoutCell : public QV_CLayoutElementContainer {
public:
    explicit QV_CLayoutCell(QV_CConcreteElement* element = nullptr, QV_CLayoutContainerDecorator* decorator = nullptr,
                            DWORD alignment = 5, CRect margins = CRect(0, 0, 0, 0),
                            QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL, float adjustX = 0.0f,
                            float adjustY = 0.0f,
                            QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);
    // A null record gives a cell of the record's defaults.
    QV_CLayoutCell(QV_CConcreteElement* element, QV_CELLLAYOUT* layout, QV_CLayoutContainerDecorator* decorator,
                   QV_LayoutDefs::DELETION_MODE mode);
    QV_CLayoutCell(QV_CConcreteElement* element, QV_CELLLAYOUT& layout, QV_CLayoutContainerDecorator* decorator,
                   QV_LayoutDefs::DELETION_MODE mode);
    // Deletes the element in DELETION_MODE_DELETE.
    ~QV_CLayoutCell() override;

    void Accept(JmIVisitor* visitor) override;
    CSize RecalcSize() override;
    void MoveBy(CSize offset) override;
    int IsFlexible(QV_LayoutDefs::HV_DIRECTION direction) override;
    void RemoveAll() override;
    void Remove(QV_CLayoutElement* element) override;
    void SetLayoutRect(CRect rect) override;
    void SetLayoutWidth(int width) override;
    void SetLayoutHeight(int height) override;
    void RepositionChildren() override;

    virtual void SetAlignment(DWORD alignment);
    virtual DWORD GetAlignment();
    virtual QV_CConcreteElement* GetElement();
    // Deletes the element held (in either mode) unless it is the one given.
    virtual void SetElement(QV_CConcreteElement* element);
    virtual void GetCellLayout(QV_CELLLAYOUT& layout);
    virtual CSize GetGridSize();

    // Keeps the low 8 bits of each side.
    void SetMargins(const CRect& margins);
    void SetAdjustments(float adjustX, float adjustY);

    // The grid step of every cell's snapping; below 1 counts as 1.
    static int m_GridSize;
    static bool m_ShowOutline;

protected:
    virtual CRect CalculateAlignedRect(CSize size);
    void OnDraw(CDC* dc) override;
    void SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) override;

    QV_CConcreteElement* m_Element;
    DWORD m_Alignment;
    unsigned char m_Margins[4];  // left, right, top, bottom
    float m_AdjustX;
    float m_AdjustY;

private:
    void Init(const QV_CELLLAYOUT& layout);
};
