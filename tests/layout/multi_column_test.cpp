/*
 * Checks how a multi-column deals its items over its columns, item k going to column k mod N, and
 * who deletes items and columns. AddItems fills a container and returns the items in the order
 * they were added; Columns reads the actual distribution back through iterators, so the two can be
 * compared as lists of pointers. Comparing Box::s_Live before and after shows whether the items
 * were deleted when they should be.
 */
#include "layout/layout_multi_column.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layout/layout_column.h"
#include "layout/layout_test_support.h"

namespace {

using layout_test::Box;
using layout_test::CellOf;
using D = QV_LayoutDefs;

using Items = std::vector<QV_CLayoutElementContainer*>;

// The children of each column of a multi-column, in order.
std::vector<Items> Columns(QV_CLayoutMultiColumn& multi) {
    std::vector<Items> columns;
    std::unique_ptr<QV_COrderedLayoutContainer::Iterator> it(multi.CreateIterator());
    for (it->First(); !it->IsDone(); it->Next()) {
        Items items;
        // A child that is not an ordered container still gets an entry, an empty one, so positions
        // in the result match positions among the children.
        if (auto* column = dynamic_cast<QV_COrderedLayoutContainer*>(it->GetCurrent())) {
            std::unique_ptr<QV_COrderedLayoutContainer::Iterator> c(column->CreateIterator());
            for (c->First(); !c->IsDone(); c->Next()) items.push_back(c->GetCurrent());
        }
        columns.push_back(items);
    }
    return columns;
}

// The multi-column's deletion mode decides who deletes the items, so the returned pointers may
// dangle once it has removed them or is gone.
Items AddItems(QV_CLayoutMultiColumn& multi, int count) {
    Items items;
    for (int i = 0; i < count; ++i) {
        items.push_back(CellOf(CSize(10, 5 + i)));
        multi.AddElement(items.back());
    }
    return items;
}

TEST(MultiColumn, DealsItemsOutInTurn) {
    struct Case {
        int columns, items;
    } const cases[] = {{3, 7}, {1, 4}, {2, 0}, {4, 2}, {5, 11}};
    for (const auto& c : cases) {
        QV_CLayoutMultiColumn multi(nullptr, c.columns);
        Items items = AddItems(multi, c.items);
        // Sized by the number of columns, not by the items, so columns that receive nothing are
        // expected as empty lists: 2 columns with 0 items give {{}, {}}. With 3 columns and 7
        // items, the first gets items 0, 3 and 6.
        std::vector<Items> expected(static_cast<std::size_t>(c.columns));
        for (int k = 0; k < c.items; ++k) expected[static_cast<std::size_t>(k % c.columns)].push_back(items[k]);
        EXPECT_EQ(Columns(multi), expected) << c.columns << " columns, " << c.items << " items";
    }
}

TEST(MultiColumn, FewerThanOneColumnMakesOne) {
    QV_CLayoutMultiColumn multi(nullptr, 0);
    Items items = AddItems(multi, 3);
    EXPECT_EQ(Columns(multi), (std::vector<Items>{items}));
    // Neither zero nor a negative count may take the last column away.
    multi.SetNumColumns(0);
    multi.SetNumColumns(-2);
    EXPECT_EQ(Columns(multi).size(), 1u);
}

TEST(MultiColumn, SetNumColumnsDealsAgain) {
    QV_CLayoutMultiColumn multi(nullptr, 2);
    Items items = AddItems(multi, 6);
    multi.SetNumColumns(4);
    // Items 4 and 5 wrap round to columns 0 and 1, since 4 mod 4 = 0 and 5 mod 4 = 1.
    EXPECT_EQ(Columns(multi), (std::vector<Items>{{items[0], items[4]}, {items[1], items[5]}, {items[2]}, {items[3]}}));
}

TEST(MultiColumn, RemovingAnItemDealsTheRestAgain) {
    const int before = Box::s_Live;
    {
        QV_CLayoutMultiColumn multi(nullptr, 3);
        Items items = AddItems(multi, 7);
        multi.Remove(items[1]);
        // In the default mode the removed item is deleted as well, leaving 6 of the 7 boxes.
        EXPECT_EQ(Box::s_Live, before + 6);
        // The remaining items are numbered afresh: items[2] is now the second one, so it moves
        // from column 2 to column 1, and those after it shift likewise.
        EXPECT_EQ(Columns(multi),
                  (std::vector<Items>{{items[0], items[4]}, {items[2], items[5]}, {items[3], items[6]}}));
        // Lives on the stack, so the multi-column must not delete what it does not hold.
        QV_CLayoutCell stranger;
        multi.Remove(&stranger);  // no item: dealt out again all the same, nothing else changes
        multi.Remove(nullptr);
        EXPECT_EQ(Columns(multi).size(), 3u);
    }
    EXPECT_EQ(Box::s_Live, before);
}

TEST(MultiColumn, ItemsLoseVerticalFlexibilityAndMeasureAsColumns) {
    QV_CLayoutMultiColumn multi(nullptr, 2);
    auto* a = CellOf(CSize(10, 5));
    auto* b = CellOf(CSize(20, 8));
    auto* c = CellOf(CSize(6, 4));
    for (auto* item : {a, b, c}) multi.AddElement(item);
    EXPECT_EQ(a->IsFlexible(D::HV_VERTICAL), 0);
    EXPECT_EQ(a->IsFlexible(D::HV_HORIZONTAL), 1);
    // Column 0 holds a and c (10 wide, 9 high), column 1 holds b (20 x 8).
    EXPECT_EQ(multi.RecalcSize(), CSize(30, 9));
    multi.RepositionChildren();
    EXPECT_EQ(a->GetLayoutRect(), CRect(0, 0, 10, 5));
    // Placed directly below a, from 5 to 9. It measures only 6 wide but is given the full 10 of
    // its column.
    EXPECT_EQ(c->GetLayoutRect(), CRect(0, 5, 10, 9));
    EXPECT_EQ(b->GetLayoutRect(), CRect(10, 0, 30, 8));
}

TEST(MultiColumn, OwnsItsColumnsInEitherModeAndItsItemsByItsMode) {
    const int before = Box::s_Live;
    Items kept;
    {
        QV_CLayoutMultiColumn detach(nullptr, 3, D::PLACEMENT_INTERNAL, D::DELETION_MODE_DETACH);
        kept = AddItems(detach, 5);
        detach.SetNumColumns(2);  // the replaced columns are deleted, the items kept
        detach.RemoveAll();
        // RemoveAll empties the columns but leaves both in place.
        EXPECT_EQ(Columns(detach), (std::vector<Items>{{}, {}}));
    }  // the columns go with it (the sanitizers see a leak otherwise)
    EXPECT_EQ(Box::s_Live, before + 5);
    // In detach mode nobody else deletes these five, so the test has to.
    for (auto* item : kept) delete item;
    {
        QV_CLayoutMultiColumn owner(nullptr, 2);
        AddItems(owner, 4);
        owner.RemoveAll();
        EXPECT_EQ(Box::s_Live, before);
        // Left in place on purpose: these three must be deleted by the destructor, where the four
        // before them went through RemoveAll.
        AddItems(owner, 3);
    }
    EXPECT_EQ(Box::s_Live, before);
    {
        QV_CLayoutMultiColumn detach(nullptr, 2, D::PLACEMENT_INTERNAL, D::DELETION_MODE_DETACH);
        AddItems(detach, 3);
        detach.Clear();  // deletes the items in either mode
        EXPECT_EQ(Box::s_Live, before);
        EXPECT_EQ(Columns(detach), (std::vector<Items>{{}, {}}));
    }
}

// Adding deals only the new item, unless the columns changed since the last dealing: then all
// are dealt again, so the result is always item k in column k mod N.
TEST(MultiColumn, AColumnInsertedLaterTakesPartFromTheNextAddition) {
    QV_CLayoutMultiColumn multi(nullptr, 2);
    Items items = AddItems(multi, 3);
    // An index past the end appends. The column detaches its children, so the items stay with the
    // multi-column.
    multi.InsertElement(new QV_CLayoutColumn(nullptr, D::PLACEMENT_INTERNAL, D::DELETION_MODE_DETACH), 99);
    EXPECT_EQ(Columns(multi), (std::vector<Items>{{items[0], items[2]}, {items[1]}, {}}));
    items.push_back(CellOf(CSize(1, 1)));
    multi.AddElement(items.back());
    // Now N is 3: item 2 moves to the new column and item 3 starts the next round in column 0.
    EXPECT_EQ(Columns(multi), (std::vector<Items>{{items[0], items[3]}, {items[1]}, {items[2]}}));
}

TEST(MultiColumn, OnlyColumnChildrenReceiveItems) {
    const int before = Box::s_Live;
    {
        QV_CLayoutMultiColumn multi(nullptr, 2);
        auto* label = CellOf(CSize(7, 7));
        multi.InsertElement(label, 0);
        auto* extra = new QV_CLayoutColumn();  // a column of the host's, deleting its own children
        multi.InsertElement(extra, 99);
        Items items = AddItems(multi, 4);
        // The label's cell comes first and shows as an empty list, as it is no column. The other
        // three children share the items, so item 3 returns to the first of them.
        EXPECT_EQ(Columns(multi),
                  (std::vector<Items>{{}, {items[0], items[3]}, {items[1]}, {items[2]}}));
        multi.Remove(items[3]);  // the host's column must not delete it a second time
        // Five boxes were made, the label's and four items; removing one item leaves four.
        EXPECT_EQ(Box::s_Live, before + 4);
    }
    EXPECT_EQ(Box::s_Live, before);
}

}  // namespace
