// The benchmark's layout: a root column of rows, each of 5 columns of 10 cells and one
// 5 x 10 grid of cells (100 elements a row), every tenth element named in a dictionary.
#pragma once

#include <memory>

#include "layout/concrete_element.h"
#include "layout/dictionary.h"
#include "layout/layout_column.h"

namespace layout_bench {

constexpr int kElementsPerRow = 100;

// A fixed-size picture element, as an icon is.
class Picture : public QV_CConcreteElement {
public:
    explicit Picture(CSize size) : m_Size(size) {}
    CSize RecalcSize() override { return m_Size; }
    CRect GetObjectRect() override { return CRect(m_Position, m_Size); }
    void SetObjectRect(CRect rect) override { m_Position = rect.TopLeft(); }

protected:
    void OnDraw(CDC*) override {}

private:
    CSize m_Size;
    CPoint m_Position;
};

struct Tree {
    std::unique_ptr<QV_CDictionary> names;  // outlives the layout, as a host's does
    std::unique_ptr<QV_CLayoutColumn> root;
};

Tree BuildTree(int rows);

}  // namespace layout_bench
