// Child containers in columns and rows of a sparse matrix, so a grid can have holes: every
// column is as wide as its widest child, every row as high as its highest, and each child is
// centred in its cell. Children at negative indexes are stored but take no part in anything.
// The walks visit only the children present, so a sparse grid costs what it holds.
#pragma once

#include <vector>

#include "layout/layout_element_container.h"
#include "layout/matrix.h"

class QV_CLayoutGrid : public QV_CLayoutElementContainer {
public:
    explicit QV_CLayoutGrid(QV_CLayoutContainerDecorator* decorator = nullptr);
    // Removes the children by the deletion mode.
    ~QV_CLayoutGrid() override;

    void Accept(JmIVisitor* visitor) override;
    CSize RecalcSize() override;
    void MoveBy(CSize offset) override;
    void RemoveAll() override;
    void Remove(QV_CLayoutElement* element) override;
    // Grows only: a smaller width changes nothing.
    void SetLayoutWidth(int width) override;
    // Grows or shrinks the vertically flexible children row by row; heights stay >= 0.
    void SetLayoutHeight(int height) override;
    void RepositionChildren() override;

    // Replaces the child at (x, y).
    virtual void AddElement(QV_CLayoutElementContainer* child, int x, int y);
    virtual void Remove(int x, int y);
    // The largest layout height in row y (external children included); 0 when empty.
    virtual int GetRowHeight(int y);
    virtual int GetColWidth(int x);

    CSize GetSize() { return m_Matrix.GetSize(); }
    QV_CLayoutElementContainer* GetChild(int x, int y) { return m_Matrix.GetAt(x, y); }
    // The children at non-negative indexes, in grid order (column by column, rows downwards).
    void GetPlacedChildren(std::vector<QV_CLayoutElementContainer*>& out);

protected:
    void OnDraw(CDC* dc) override;
    void SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) override;

    QV_CMatrix<QV_CLayoutElementContainer> m_Matrix;

private:
    template <class F>
    void ForEachPlaced(F&& f);
};
