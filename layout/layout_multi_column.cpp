/*
 * Deals a list of items round-robin over a row of columns. The items are owned here through
 * m_Items, while the columns only point to them; m_Children holds the columns and whatever else
 * was inserted, and m_Columns caches those children that can take items. A change to the children
 * clears m_Dealt, and the next AddElement, Remove or SetNumColumns deals everything again.
 */
#include "layout/layout_multi_column.h"

#include <algorithm>

#include "layout/layout_column.h"

QV_CLayoutMultiColumn::QV_CLayoutMultiColumn(QV_CLayoutContainerDecorator* decorator, int numColumns,
                                             QV_LayoutDefs::PLACEMENT placement, QV_LayoutDefs::DELETION_MODE mode)
    : QV_CLayoutRow(decorator, placement, mode), m_NumColumns(std::max(numColumns, 1)) {
    AllocateColumns();
}

// Items go first, while the columns that point to them still exist. DropChildren then leaves
// m_Children empty for the base destructor.
QV_CLayoutMultiColumn::~QV_CLayoutMultiColumn() {
    QV_CLayoutMultiColumn::RemoveAll();
    DropChildren();
}

void QV_CLayoutMultiColumn::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutMultiColumn, QV_CLayoutRow, QV_COrderedLayoutContainer, QV_CLayoutElementContainer,
                     QV_CLayoutElement>(visitor, this);
}

void QV_CLayoutMultiColumn::RemoveAll() {
    // The columns let go before items are deleted, so they hold no dangling pointers.
    EmptyColumns();
    ChildList items;
    items.swap(m_Items);
    if (DeletesChildren()) {
        for (QV_CLayoutElementContainer* item : items) delete item;
    }
}

void QV_CLayoutMultiColumn::Remove(QV_CLayoutElement* element) {
    auto* item = dynamic_cast<QV_CLayoutElementContainer*>(element);
    if (!item) return;
    for (QV_CLayoutColumn* column : m_Columns) {
        // A column never deletes an item: the items are the multi-column's.
        QV_LayoutDefs::DELETION_MODE mode = column->GetChildDeletionMode();
        column->SetChildDeletionMode(QV_LayoutDefs::DELETION_MODE_DETACH);
        column->Remove(item);
        column->SetChildDeletionMode(mode);
    }
    // Only an item found in the list is deleted, so a foreign container survives.
    auto it = std::find(m_Items.begin(), m_Items.end(), item);
    if (it != m_Items.end()) {
        m_Items.erase(it);
        if (DeletesChildren()) delete item;
    }
    // Later items move up one place, so their columns change. With two columns, A C and B D become
    // A D and C once B is gone.
    LayoutChildren();
}

void QV_CLayoutMultiColumn::AddElement(QV_CLayoutElementContainer* item) {
    if (!item) return;
    item->SetFlexible(item->IsFlexible(QV_LayoutDefs::HV_HORIZONTAL), 0);
    m_Items.push_back(item);
    if (!m_Dealt) {
        LayoutChildren();
    } else if (!m_Columns.empty()) {
        // Dealing all items again would put the earlier ones back where they are.
        m_Columns[(m_Items.size() - 1) % m_Columns.size()]->AddElement(item);
    }
}

// Rebuilds the column cache but leaves the items where they are until the next dealing.
void QV_CLayoutMultiColumn::InsertElement(QV_CLayoutElementContainer* child, int index) {
    QV_CLayoutRow::InsertElement(child, index);
    FindColumns();
}

void QV_CLayoutMultiColumn::InsertElement(QV_CLayoutElementContainer* child, QV_CLayoutElementContainer* before) {
    QV_CLayoutRow::InsertElement(child, before);
    FindColumns();
}

void QV_CLayoutMultiColumn::Clear() {
    EmptyColumns();
    ChildList items;
    items.swap(m_Items);
    for (QV_CLayoutElementContainer* item : items) delete item;
}

// Inserted children are dropped along with the old columns; the items survive in m_Items and are
// dealt over the new ones.
void QV_CLayoutMultiColumn::SetNumColumns(int numColumns) {
    if (numColumns < 1) return;
    m_NumColumns = numColumns;
    AllocateColumns();
    LayoutChildren();
}

void QV_CLayoutMultiColumn::LayoutChildren() {
    // Emptied first so that no item stands in two columns. Five items over two columns land as 0 2
    // 4 and 1 3.
    EmptyColumns();
    if (!m_Columns.empty()) {
        for (std::size_t k = 0; k < m_Items.size(); ++k) m_Columns[k % m_Columns.size()]->AddElement(m_Items[k]);
    }
    m_Dealt = true;
}

void QV_CLayoutMultiColumn::AllocateColumns() {
    DropChildren();
    for (int i = 0; i < m_NumColumns; ++i) {
        // Detach mode, because the items belong to the multi-column.
        auto* column = new QV_CLayoutColumn(nullptr, QV_LayoutDefs::PLACEMENT_INTERNAL, QV_LayoutDefs::DELETION_MODE_DETACH);
        m_OwnColumns.insert(column);
        m_Children.push_back(column);
    }
    FindColumns();
}

void QV_CLayoutMultiColumn::DropChildren() {
    // An inserted column may be in delete mode, and deleting it with items still inside could take
    // them along.
    EmptyColumns();
    ChildList children;
    children.swap(m_Children);
    for (QV_CLayoutElementContainer* child : children) {
        if (m_OwnColumns.count(child)) {
            delete child;
        } else if (DeletesChildren()) {
            delete child;
        }
    }
    m_OwnColumns.clear();
    // Drops the cached pointers to the columns just deleted.
    FindColumns();
}

void QV_CLayoutMultiColumn::EmptyColumns() {
    for (QV_CLayoutColumn* column : m_Columns) {
        // A column never deletes an item: the items are the multi-column's.
        QV_LayoutDefs::DELETION_MODE mode = column->GetChildDeletionMode();
        column->SetChildDeletionMode(QV_LayoutDefs::DELETION_MODE_DETACH);
        column->RemoveAll();
        column->SetChildDeletionMode(mode);
    }
}

// Children that are not columns stay in the row but receive no items.
void QV_CLayoutMultiColumn::FindColumns() {
    m_Columns.clear();
    for (QV_CLayoutElementContainer* child : m_Children) {
        if (auto* column = dynamic_cast<QV_CLayoutColumn*>(child)) m_Columns.push_back(column);
    }
    m_Dealt = false;
}
