// A row of N columns of its own making that deals its items out to them in turn: item k
// lands in column k mod N. The columns belong to the multi-column whatever its deletion mode;
// the mode governs the items.
#pragma once

#include <unordered_set>
#include <vector>

#include "layout/layout_row.h"

class QV_CLayoutColumn;

class QV_CLayoutMultiColumn : public QV_CLayoutRow {
public:
    // Fewer than one column makes one.
    explicit QV_CLayoutMultiColumn(QV_CLayoutContainerDecorator* decorator = nullptr, int numColumns = 2,
                                   QV_LayoutDefs::PLACEMENT placement = QV_LayoutDefs::PLACEMENT_INTERNAL,
                                   QV_LayoutDefs::DELETION_MODE mode = QV_LayoutDefs::DELETION_MODE_DELETE);
    ~QV_CLayoutMultiColumn() override;

    void Accept(JmIVisitor* visitor) override;
    // Empties the columns and removes every item by the deletion mode; the columns stay.
    void RemoveAll() override;
    // Takes an item out of the columns and the items, then deals the items out again.
    void Remove(QV_CLayoutElement* element) override;
    // Adds an item, no longer vertically flexible, dealt to its column.
    void AddElement(QV_CLayoutElementContainer* item) override;
    // These insert into the column list.
    void InsertElement(QV_CLayoutElementContainer* child, int index) override;
    void InsertElement(QV_CLayoutElementContainer* child, QV_CLayoutElementContainer* before) override;

    // Empties the columns and deletes every item, in either mode.
    virtual void Clear();
    // Ignored below 1.
    virtual void SetNumColumns(int numColumns);

protected:
    // Empties the columns, then deals every item out.
    virtual void LayoutChildren();
    // Replaces the children with N new columns, keeping the items.
    void AllocateColumns();

    int m_NumColumns;
    ChildList m_Items;

private:
    // Takes every child out: own columns are deleted, others by the deletion mode.
    void DropChildren();
    void EmptyColumns();
    void FindColumns();

    std::unordered_set<QV_CLayoutElementContainer*> m_OwnColumns;
    // The children that can take items, in order; rebuilt when the children change.
    std::vector<QV_CLayoutColumn*> m_Columns;
    bool m_Dealt = true;  // the items stand where dealing over m_Columns puts them
};
