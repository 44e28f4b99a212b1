/*
 * Exercises the list templates by building small lists, walking and editing them through POSITION
 * values, and comparing the result with an expected vector. ExpectContents does most of the
 * comparing: it collects the elements through Forward and Backward and also checks the count, so
 * the links in both directions and the counter must agree after an edit. The tests keep positions
 * across later inserts and removals, which relies on a position staying tied to its element.
 * Counted elements check lifetimes, and RaisesInvalidArg checks that bad positions are refused.
 */
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/mfc/collections_test_support.h"

namespace {

using collections_test::Counted;
using collections_test::CShape;
using collections_test::RaisesInvalidArg;

// GetNext takes pos by reference, returns the element there and moves pos on. It becomes null
// after the tail, which ends the loop, so an empty list gives an empty vector.
template <class T, class A>
std::vector<T> Forward(const CList<T, A>& list) {
    std::vector<T> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

// Walks from the tail, then reverses, so a broken back link shows as a mismatch with Forward.
template <class T, class A>
std::vector<T> Backward(const CList<T, A>& list) {
    std::vector<T> out;
    for (POSITION pos = list.GetTailPosition(); pos;) out.insert(out.begin(), list.GetPrev(pos));
    return out;
}

// A braced list passed as expected does not take part in deducing T, so the element type comes
// from the list argument alone.
template <class T, class A>
void ExpectContents(const CList<T, A>& list, const std::vector<T>& expected) {
    EXPECT_EQ(Forward(list), expected);
    EXPECT_EQ(Backward(list), expected);
    EXPECT_EQ(list.GetCount(), static_cast<INT_PTR>(expected.size()));
}

}  // namespace

TEST(CollectionsList, PositionsWalkForwardAndBackward) {
    CList<int, int> list;
    // This position is kept while elements are added on both sides of it, and must still name the
    // 2 afterwards.
    POSITION two = list.AddTail(2);
    list.AddTail(3);
    list.AddHead(1);
    ExpectContents(list, {1, 2, 3});
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 3);

    POSITION pos = two;
    EXPECT_EQ(list.GetNext(pos), 2);  // returns the element at pos and advances
    EXPECT_EQ(list.GetAt(pos), 3);
    EXPECT_EQ(list.GetNext(pos), 3);
    EXPECT_EQ(pos, nullptr);
    pos = two;
    EXPECT_EQ(list.GetPrev(pos), 2);
    // Stepping back from the middle lands on the head. One more GetPrev runs off the front and
    // leaves null, the same end mark as in the forward walk.
    EXPECT_EQ(pos, list.GetHeadPosition());
    list.GetPrev(pos);
    EXPECT_EQ(pos, nullptr);

    // SetAt overwrites the element in place, and GetHead on a non-const list returns a reference
    // that can be assigned. Neither adds a node, so the count stays 3.
    list.SetAt(two, 20);
    list.GetHead() = 10;
    ExpectContents(list, {10, 20, 3});
    EXPECT_EQ(list.GetSize(), 3);
}

TEST(CollectionsList, InsertBeforeAndAfterAtTheEnds) {
    CList<int, int> list;
    POSITION only = list.InsertAfter(nullptr, 5);  // null: at the tail
    ExpectContents(list, {5});
    POSITION head = list.InsertBefore(only, 4);
    EXPECT_EQ(list.GetHeadPosition(), head);
    POSITION tail = list.InsertAfter(only, 6);
    EXPECT_EQ(list.GetTailPosition(), tail);
    list.InsertBefore(nullptr, 3);  // null: at the head
    list.InsertAfter(list.GetTailPosition(), 7);
    list.InsertBefore(list.GetHeadPosition(), 2);
    // The names head and tail still mean the elements 4 and 6, though both have been overtaken.
    // The list is 2, 3, 4, 5, 6, 7 here, so 45 goes in after the 4 and 55 before the 6, both in
    // the middle.
    list.InsertAfter(head, 45);
    list.InsertBefore(tail, 55);
    ExpectContents(list, {2, 3, 4, 45, 5, 55, 6, 7});
}

TEST(CollectionsList, RemoveAtHeadTailAndMiddle) {
    CList<int, int> list(3);  // small blocks: nodes come from several blocks
    for (int i = 0; i < 10; ++i) list.AddTail(i);
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_EQ(list.GetHead(), 1);
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(list.GetTail(), 8);
    // After both ends are gone the list holds 1 to 8, so zero-based index 3 is the value 4.
    list.RemoveAt(list.FindIndex(3));
    ExpectContents(list, {1, 2, 3, 5, 6, 7, 8});
    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 8);
    ExpectContents(list, {2, 3, 5, 6, 7});

    // Freed nodes are reused, and the list works again once emptied.
    list.AddHead(0);
    while (!list.IsEmpty()) list.RemoveAt(list.GetHeadPosition());
    // Both end pointers must be null once the last node goes. If one were left behind, the AddTail
    // below would link the new node to a freed one.
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail(42);
    ExpectContents(list, {42});
}

TEST(CollectionsList, EmptyListsAndBadPositionsRaiseInvalidArg) {
    // One misuse of a list: the name labels a failure, and the call runs against a list passed in
    // by the loop below.
    struct Case {
        const char* name;
        std::function<void(CList<int, int>&)> call;
    };
    // This list has to outlive the cases, since its position is captured by them. The position is
    // not null and names a live element, so it can be refused only by finding that it belongs to
    // another list.
    CList<int, int> other;
    POSITION foreign = other.AddTail(1);
    const std::vector<Case> onEmpty = {
        {"GetHead", [](CList<int, int>& l) { l.GetHead(); }},
        {"GetTail", [](CList<int, int>& l) { l.GetTail(); }},
        {"const GetHead", [](CList<int, int>& l) { std::as_const(l).GetHead(); }},
        {"const GetTail", [](CList<int, int>& l) { std::as_const(l).GetTail(); }},
        {"RemoveHead", [](CList<int, int>& l) { l.RemoveHead(); }},
        {"RemoveTail", [](CList<int, int>& l) { l.RemoveTail(); }},
        {"GetAt(null)", [](CList<int, int>& l) { l.GetAt(nullptr); }},
        {"GetNext(null)", [](CList<int, int>& l) {
             POSITION p = nullptr;
             l.GetNext(p);
         }},
        {"GetPrev(null)", [](CList<int, int>& l) {
             POSITION p = nullptr;
             l.GetPrev(p);
         }},
        {"SetAt(null)", [](CList<int, int>& l) { l.SetAt(nullptr, 1); }},
        {"RemoveAt(null)", [](CList<int, int>& l) { l.RemoveAt(nullptr); }},
        {"GetAt(before start)", [](CList<int, int>& l) { l.GetAt(BEFORE_START_POSITION); }},
        {"AddTail(null list)", [](CList<int, int>& l) { l.AddTail(static_cast<CList<int, int>*>(nullptr)); }},
        {"AddHead(null list)", [](CList<int, int>& l) { l.AddHead(static_cast<CList<int, int>*>(nullptr)); }},
        {"position of another list", [foreign](CList<int, int>& l) { l.GetAt(foreign); }},
        {"InsertBefore a foreign position", [foreign](CList<int, int>& l) { l.InsertBefore(foreign, 1); }},
    };
    for (const Case& c : onEmpty) {
        // A new list for each case keeps one failed call from affecting the next. The list must
        // still be empty afterwards, so a refused InsertBefore may not leave its element behind.
        CList<int, int> list;
        EXPECT_TRUE(RaisesInvalidArg([&] { c.call(list); })) << c.name;
        EXPECT_TRUE(list.IsEmpty()) << c.name;
    }
    ExpectContents(other, {1});

    // A position whose element was removed, while the list still has others.
    CList<int, int> list;
    list.AddTail(1);
    POSITION removed = list.AddTail(2);
    list.AddTail(3);
    list.RemoveAt(removed);
    EXPECT_TRUE(RaisesInvalidArg([&] { list.GetAt(removed); }));
    EXPECT_TRUE(RaisesInvalidArg([&] { list.RemoveAt(removed); }));
    // The start position of a search is checked too, even though the value 1 is present in the
    // list.
    EXPECT_TRUE(RaisesInvalidArg([&] { list.Find(1, removed); }));
    ExpectContents(list, {1, 3});
}

TEST(CollectionsList, FindAndFindIndex) {
    CStringList list;
    list.AddTail(CString(u"a"));
    POSITION firstB = list.AddTail(CString(u"b"));
    list.AddTail(CString(u"c"));
    POSITION secondB = list.AddTail(CString(u"b"));
    EXPECT_EQ(list.Find(u"b"), firstB);
    // The search begins after the given position, not at it. That is why passing the last match
    // back in finds the next one, and why a search from secondB, the tail, finds nothing.
    EXPECT_EQ(list.Find(u"b", firstB), secondB);
    EXPECT_EQ(list.Find(u"b", secondB), nullptr);
    EXPECT_EQ(list.Find(u"B"), nullptr);
    EXPECT_EQ(list.FindIndex(0), list.GetHeadPosition());
    EXPECT_EQ(list.FindIndex(3), secondB);
    // An index outside 0 to 3 gives null here and raises no exception, unlike a bad position.
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), u"c");
}

TEST(CollectionsList, AddingWholeListsKeepsTheirOrder) {
    CList<int, int> a;
    CList<int, int> b;
    a.AddTail(1);
    a.AddTail(2);
    b.AddTail(8);
    b.AddTail(9);
    // The block of added elements keeps its own order at the head: 8, 9 and not 9, 8, as adding
    // them singly with AddHead would give.
    a.AddHead(&b);
    ExpectContents(a, {8, 9, 1, 2});
    a.AddTail(&b);
    ExpectContents(a, {8, 9, 1, 2, 8, 9});
    // Here the source is also the target and grows while it is copied. The copy has to stop after
    // the elements present at the start, so two become four, and the AddHead below makes eight.
    b.AddTail(&b);
    ExpectContents(b, {8, 9, 8, 9});
    b.AddHead(&b);
    ExpectContents(b, {8, 9, 8, 9, 8, 9, 8, 9});
}

TEST(CollectionsList, EveryConstructedElementIsDestroyedExactlyOnce) {
    Counted::Reset();
    // The same steps run with one node per block, with ten, and with a block size of zero, which
    // the constructor must accept.
    for (INT_PTR blockSize : {INT_PTR{1}, INT_PTR{10}, INT_PTR{0}}) {
        {
            CList<Counted> list(blockSize);
            for (int i = 0; i < 25; ++i) list.AddTail(Counted(i));
            // The argument refers to an element inside the list being changed, so it must still be
            // readable when the new node is built. The tail is 24, which RemoveHead returns below.
            list.AddHead(list.GetTail());
            list.InsertAfter(list.FindIndex(5), Counted(100));
            // The temporaries passed in are destroyed at the end of their statements, so just the
            // stored elements count: 25 + 1 + 1 = 27.
            EXPECT_EQ(Counted::Live(), 27);
            EXPECT_EQ(list.RemoveHead().value, 24);
            list.RemoveAt(list.Find(Counted(100)));
            EXPECT_EQ(Counted::Live(), 25);
            list.RemoveAll();
            EXPECT_EQ(Counted::Live(), 0);
            // These two elements are left in the list on purpose of the last check: the
            // destructor, not RemoveAll, has to destroy them when the inner scope ends.
            list.AddTail(Counted(1));
            list.AddTail(&list);
        }
        EXPECT_EQ(Counted::Live(), 0) << blockSize;
    }
}

TEST(CollectionsList, ManyElementsAcrossBlocks) {
    CList<int, int> list;
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i) list.AddTail(i);
    // Remove every other element while walking.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos to the following node before the current one is removed, so the walk
        // never steps from a freed node.
        POSITION current = pos;
        int value = list.GetNext(pos);
        if (value % 2)
            list.RemoveAt(current);
        else
            expected.push_back(value);
    }
    // The odd values are gone, which leaves 0, 2, 4 up to 998, 500 elements in their old order.
    ExpectContents(list, expected);
}

TEST(CollectionsList, TypedPtrListsHandOutTheirType) {
    CShape triangle(3), square(4), pentagon(5);
    CTypedPtrList<CObList, CShape*> shapes;
    shapes.AddTail(&square);
    shapes.AddHead(&triangle);
    POSITION last = shapes.AddTail(&pentagon);
    CShape* head = shapes.GetHead();
    EXPECT_EQ(head->m_sides, 3);
    EXPECT_EQ(shapes.GetTail()->m_sides, 5);
    POSITION pos = shapes.GetHeadPosition();
    int sides = 0;
    while (pos) sides += shapes.GetNext(pos)->m_sides;
    EXPECT_EQ(sides, 12);
    // This replaces the pentagon, so the list is triangle, square, square. Find then returns the
    // first of the two equal pointers, at index 1.
    shapes.GetAt(last) = &square;  // through the typed reference
    EXPECT_EQ(shapes.GetTail(), &square);
    EXPECT_EQ(shapes.Find(&square), shapes.FindIndex(1));
    EXPECT_EQ(shapes.RemoveTail(), &square);
    EXPECT_EQ(shapes.RemoveHead(), &triangle);

    CTypedPtrList<CPtrList, int*> ints;
    int x = 1, y = 2;
    ints.AddTail(&x);
    ints.InsertBefore(ints.GetHeadPosition(), &y);
    // Weighting the head by ten checks the order as well as the values: y is at the head and x at
    // the tail, so 2 * 10 + 1 = 21.
    EXPECT_EQ(*ints.GetHead() * 10 + *ints.GetTail(), 21);
}
