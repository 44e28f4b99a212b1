/*
 * Lays out child containers in the columns and rows of a sparse matrix. RecalcSize measures the
 * children and stretches the flexible ones to their cell, SetLayoutWidth and SetLayoutHeight may
 * then share out spare room, and RepositionChildren places the results. Sizes live in the
 * children's own layout rectangles and are measured again by each step, so RecalcSize has to run
 * before the children are placed. Extents are keyed by index, so an index without children takes
 * no room.
 */
#include "layout/layout_grid.h"

#include <algorithm>
#include <map>

namespace {

using Extents = std::map<int, int>;  // column or row index -> width or height

int Sum(const Extents& extents) {
    int sum = 0;
    for (auto& [index, extent] : extents) sum += extent;
    return sum;
}

// The offset of each index from the first: the sum of the extents before it.
Extents Offsets(const Extents& extents) {
    Extents offsets;
    int at = 0;
    for (auto& [index, extent] : extents) {
        offsets.emplace_hint(offsets.end(), index, at);
        at += extent;
    }
    return offsets;
}

}  // namespace

// Starting at lower_bound(0) in both maps is what leaves out negative indexes. The iterators stay
// open during the calls, so f must not add or remove children.
template <class F>
void QV_CLayoutGrid::ForEachPlaced(F&& f) {
    for (auto c = m_Matrix.GetColumns().lower_bound(0); c != m_Matrix.GetColumns().end(); ++c) {
        for (auto o = c->second->lower_bound(0); o != c->second->end(); ++o) f(c->first, o->first, o->second);
    }
}

QV_CLayoutGrid::QV_CLayoutGrid(QV_CLayoutContainerDecorator* decorator)
    : QV_CLayoutElementContainer(decorator, QV_LayoutDefs::PLACEMENT_INTERNAL, QV_LayoutDefs::DELETION_MODE_DELETE) {}

// Runs while the matrix and the base's deletion mode, both read by RemoveAll, still exist.
QV_CLayoutGrid::~QV_CLayoutGrid() { QV_CLayoutGrid::RemoveAll(); }

void QV_CLayoutGrid::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutGrid, QV_CLayoutElementContainer, QV_CLayoutElement>(visitor, this);
}

// Works in three passes: the children measure themselves, the largest sizes are collected, then
// flexible children are stretched to them. With widths 40 and 60 in one column, a horizontally
// flexible 40 becomes 60. The grid's top left corner stays put.
CSize QV_CLayoutGrid::RecalcSize() {
    ForEachPlaced([](int, int, QV_CLayoutElementContainer* child) { child->RecalcSize(); });
    Extents colW, rowH;
    ForEachPlaced([&](int x, int y, QV_CLayoutElementContainer* child) {
        // Taking the references before the external test creates the entries, so a column or row
        // with nothing but external children counts as 0.
        int& w = colW[x];
        int& h = rowH[y];
        if (child->IsExternal()) return;
        CRect r = child->GetLayoutRect();
        w = std::max(w, static_cast<int>(r.Width()));
        h = std::max(h, static_cast<int>(r.Height()));
    });
    ForEachPlaced([&](int x, int y, QV_CLayoutElementContainer* child) {
        if (child->IsExternal()) return;
        if (child->IsFlexible(QV_LayoutDefs::HV_HORIZONTAL)) child->SetLayoutWidth(colW[x]);
        if (child->IsFlexible(QV_LayoutDefs::HV_VERTICAL)) child->SetLayoutHeight(rowH[y]);
    });
    const int width = Sum(colW);
    const int height = Sum(rowH);
    m_LayoutRect.right = m_LayoutRect.left + width;
    m_LayoutRect.bottom = m_LayoutRect.top + height;
    return CSize(width, height);
}

// Measures the current rectangles, since they may have changed after RecalcSize, and counts
// external children too.
void QV_CLayoutGrid::RepositionChildren() {
    Extents colW, rowH;
    ForEachPlaced([&](int x, int y, QV_CLayoutElementContainer* child) {
        CRect r = child->GetLayoutRect();
        int& w = colW[x];
        int& h = rowH[y];
        w = std::max(w, static_cast<int>(r.Width()));
        h = std::max(h, static_cast<int>(r.Height()));
    });
    const Extents colX = Offsets(colW);
    const Extents rowY = Offsets(rowH);
    const CRect L = GetLayoutRect();
    ForEachPlaced([&](int x, int y, QV_CLayoutElementContainer* child) {
        CRect r = child->GetLayoutRect();
        // The extent is the maximum of its column or row, so the margin is never negative. A child
        // 35 wide in a column of 60 starts 12 in, as 25 / 2 drops the half.
        child->Reposition(CPoint(L.left + colX.at(x) + (colW[x] - r.Width()) / 2,
                                 L.top + rowY.at(y) + (rowH[y] - r.Height()) / 2));
    });
}

// Shares the spare width evenly, with the first columns taking one extra pixel each for the
// remainder. A spare of 10 over 3 columns adds 4, 3 and 3.
void QV_CLayoutGrid::SetLayoutWidth(int width) {
    const int spare = width - m_LayoutRect.Width();
    const int columns = GetSize().cx;
    if (columns < 1 || spare <= 0) return;
    const int per = spare / columns;
    const int rem = spare % columns;
    for (auto c = m_Matrix.GetColumns().lower_bound(0); c != m_Matrix.GetColumns().end(); ++c) {
        const int add = per + (c->first < rem ? 1 : 0);
        if (add == 0) continue;
        // Read before a child of this column is resized, so its flexible children get the same
        // width. Rigid and external children keep theirs.
        const int current = GetColWidth(c->first);
        for (auto o = c->second->lower_bound(0); o != c->second->end(); ++o) {
            QV_CLayoutElementContainer* child = o->second;
            if (!child->IsExternal() && child->IsFlexible(QV_LayoutDefs::HV_HORIZONTAL))
                child->SetLayoutWidth(current + add);
        }
    }
    // The grid takes the full width even if no child could grow.
    m_LayoutRect.right = m_LayoutRect.left + width;
}

// Works like SetLayoutWidth but can also shrink, with a negative height taken as 0. Division
// truncates towards zero and a negative spare has no remainder, so -10 over 3 rows takes 3 from
// each.
void QV_CLayoutGrid::SetLayoutHeight(int height) {
    height = std::max(height, 0);
    const int spare = height - m_LayoutRect.Height();
    const int rows = GetSize().cy;
    if (spare == 0 || rows < 1) return;
    const int per = spare / rows;
    const int rem = spare > 0 ? spare % rows : 0;
    // The matrix is stored by column, so children are first gathered by row. The row heights are
    // collected before the first resize, which keeps the targets independent of the order of the
    // children.
    std::map<int, std::vector<QV_CLayoutElementContainer*>> byRow;
    Extents rowH;
    ForEachPlaced([&](int, int y, QV_CLayoutElementContainer* child) {
        byRow[y].push_back(child);
        int& h = rowH[y];
        h = std::max(h, static_cast<int>(child->GetLayoutRect().Height()));
    });
    for (auto& [y, children] : byRow) {
        const int add = per + (y < rem ? 1 : 0);
        if (add == 0) continue;
        // A row of height 20 asked to lose 30 stops at 0.
        const int target = std::max(rowH[y] + add, 0);
        for (QV_CLayoutElementContainer* child : children) {
            if (!child->IsExternal() && child->IsFlexible(QV_LayoutDefs::HV_VERTICAL)) child->SetLayoutHeight(target);
        }
    }
    m_LayoutRect.bottom = m_LayoutRect.top + height;
}

void QV_CLayoutGrid::MoveBy(CSize offset) {
    m_LayoutRect.OffsetRect(offset);
    ForEachPlaced([&](int, int, QV_CLayoutElementContainer* child) { child->MoveBy(offset); });
}

void QV_CLayoutGrid::RemoveAll() { m_Matrix.RemoveAll(DeletesChildren()); }

// Looks for the pointer in the columns, negative indexes included, before touching anything. An
// element the grid does not hold is therefore neither removed nor deleted.
void QV_CLayoutGrid::Remove(QV_CLayoutElement* element) {
    auto* child = dynamic_cast<QV_CLayoutElementContainer*>(element);
    if (!child) return;
    bool held = false;
    for (auto& [x, column] : m_Matrix.GetColumns()) {
        for (auto& [y, object] : *column) held = held || object == child;
        if (held) break;
    }
    if (!held) return;
    // Taken out of the matrix before the delete, so the matrix is not left with a dangling
    // pointer.
    m_Matrix.Remove(child);
    if (DeletesChildren()) delete child;
}

// Clears the cell by the deletion mode first, so the child that stood there is deleted or merely
// detached.
void QV_CLayoutGrid::AddElement(QV_CLayoutElementContainer* child, int x, int y) {
    Remove(x, y);
    m_Matrix.SetAt(child, x, y);
}

void QV_CLayoutGrid::Remove(int x, int y) { m_Matrix.RemoveAt(x, y, DeletesChildren()); }

// Looks y up in each placed column and skips the holes. A negative row counts as empty, because it
// is not laid out.
int QV_CLayoutGrid::GetRowHeight(int y) {
    int height = 0;
    if (y < 0) return 0;
    for (auto c = m_Matrix.GetColumns().lower_bound(0); c != m_Matrix.GetColumns().end(); ++c) {
        auto o = c->second->find(y);
        if (o != c->second->end()) height = std::max(height, static_cast<int>(o->second->GetLayoutRect().Height()));
    }
    return height;
}

// Gives SetLayoutWidth its starting width. Children in negative rows are not counted, and a column
// that is absent or negative gives 0.
int QV_CLayoutGrid::GetColWidth(int x) {
    auto c = m_Matrix.GetColumns().find(x);
    if (x < 0 || c == m_Matrix.GetColumns().end()) return 0;
    int width = 0;
    for (auto o = c->second->lower_bound(0); o != c->second->end(); ++o)
        width = std::max(width, static_cast<int>(o->second->GetLayoutRect().Width()));
    return width;
}

// Appends to `out` without clearing it.
void QV_CLayoutGrid::GetPlacedChildren(std::vector<QV_CLayoutElementContainer*>& out) {
    ForEachPlaced([&](int, int, QV_CLayoutElementContainer* child) { out.push_back(child); });
}

// Draws in grid order, so where children overlap the later one is on top, which agrees with the
// hit-test list.
void QV_CLayoutGrid::OnDraw(CDC* dc) {
    ForEachPlaced([&](int, int, QV_CLayoutElementContainer* child) { child->Draw(dc); });
}

void QV_CLayoutGrid::SetChildVisibility(QV_LayoutDefs::VISIBILITY visibility) {
    ForEachPlaced([&](int, int, QV_CLayoutElementContainer* child) { child->SetVisibility(visibility); });
}
