/*
 * Exercises the MFC-style arrays through what a caller can observe: contents, element addresses,
 * exceptions and the number of live elements. Contents() turns an array into a vector so that a
 * whole state is compared at once, and CapacityOf() finds the number of allocated slots by adding
 * until the data pointer moves. The tests go from bad arguments and allocation failure through
 * growth, insertion and aliasing to element lifetime, then to the non-template and typed pointer
 * arrays. Each test builds its own arrays, but the counters in Counted are static and must be
 * reset before they are read.
 */
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/collections_test_support.h"

namespace {

using collections_test::Counted;
using collections_test::CShape;
using collections_test::RaisesInvalidArg;

// An array without storage has a null data pointer and size 0, which makes an empty range and so
// an empty vector.
template <class T, class A>
std::vector<T> Contents(const CArray<T, A>& a) {
    return std::vector<T>(a.GetData(), a.GetData() + a.GetSize());
}

// "item <n>"
CString Item(int n) {
    // Negative numbers work too, since the minus sign is copied like a digit: Item(-1) is "item
    // -1".
    std::string digits = std::to_string(n);
    CString s(u"item ");
    for (char d : digits) s += static_cast<WCHAR>(d);
    return s;
}

// Adds elements until the storage moves; returns the size at which it moved, which is the
// number of slots the allocation held.
INT_PTR CapacityOf(CArray<int>& a) {
    // This changes the array: on return it holds one element more than the returned number and
    // sits in its next allocation. A second call therefore measures that next allocation. An array
    // without storage gives 0, as the first Add already moves the pointer.
    const int* data = a.GetData();
    for (;;) {
        INT_PTR size = a.GetSize();
        a.Add(0);
        if (a.GetData() != data) return size;
    }
}

}  // namespace

TEST(CollectionsArray, BadIndexesAndCountsRaiseInvalidArgAndLeaveTheArrayAlone) {
    struct Case {
        const char* name;
        std::function<void(CArray<int>&)> call;
    };
    constexpr INT_PTR kMax = INTPTR_MAX;
    CArray<int> other;
    other.Add(9);
    // The arrays under test hold three elements, so index 3 is the first bad one, and removing 3
    // from index 1 would reach 4. The rows with kMax make index plus count overflow: in
    // RemoveAt(2, kMax) a plain test of the sum against the size could wrap to a negative number
    // and let the call through.
    const std::vector<Case> cases = {
        {"GetAt(-1)", [](CArray<int>& a) { a.GetAt(-1); }},
        {"GetAt(size)", [](CArray<int>& a) { a.GetAt(3); }},
        {"const GetAt(size)", [](CArray<int>& a) { std::as_const(a).GetAt(3); }},
        {"SetAt(-1)", [](CArray<int>& a) { a.SetAt(-1, 5); }},
        {"SetAt(size)", [](CArray<int>& a) { a.SetAt(3, 5); }},
        {"ElementAt(size)", [](CArray<int>& a) { a.ElementAt(3); }},
        {"ElementAt(-5)", [](CArray<int>& a) { a.ElementAt(-5); }},
        {"operator[](size)", [](CArray<int>& a) { a[3] = 1; }},
        {"const operator[](-1)", [](CArray<int>& a) { (void)std::as_const(a)[-1]; }},
        {"InsertAt(-1)", [](CArray<int>& a) { a.InsertAt(-1, 5); }},
        {"InsertAt count 0", [](CArray<int>& a) { a.InsertAt(1, 5, 0); }},
        {"InsertAt count -1", [](CArray<int>& a) { a.InsertAt(1, 5, -1); }},
        {"InsertAt count overflows", [](CArray<int>& a) { a.InsertAt(1, 5, kMax); }},
        {"InsertAt past end overflows", [](CArray<int>& a) { a.InsertAt(kMax, 5); }},
        {"InsertAt(-1, array)", [&other](CArray<int>& a) { a.InsertAt(-1, &other); }},
        {"InsertAt(0, null array)", [](CArray<int>& a) { a.InsertAt(0, static_cast<CArray<int>*>(nullptr)); }},
        {"RemoveAt(-1)", [](CArray<int>& a) { a.RemoveAt(-1); }},
        {"RemoveAt(size)", [](CArray<int>& a) { a.RemoveAt(3); }},
        {"RemoveAt count past end", [](CArray<int>& a) { a.RemoveAt(1, 3); }},
        {"RemoveAt count -1", [](CArray<int>& a) { a.RemoveAt(0, -1); }},
        {"RemoveAt count overflows", [](CArray<int>& a) { a.RemoveAt(2, kMax); }},
        {"SetSize(-1)", [](CArray<int>& a) { a.SetSize(-1); }},
        {"SetSize beyond the address space", [](CArray<int>& a) { a.SetSize(kMax); }},
        {"SetAtGrow(-1)", [](CArray<int>& a) { a.SetAtGrow(-1, 5); }},
        {"SetAtGrow(max)", [](CArray<int>& a) { a.SetAtGrow(kMax, 5); }},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so that damage done by one call cannot hide in or spoil the
        // next.
        CArray<int> a;
        a.Add(1);
        a.Add(2);
        a.Add(3);
        EXPECT_TRUE(RaisesInvalidArg([&] { c.call(a); })) << c.name;
        // The arguments must be checked before anything is moved or resized, so the elements are
        // the same after the throw.
        EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3})) << c.name;
    }

    CArray<int> empty;
    EXPECT_TRUE(RaisesInvalidArg([&] { empty.GetAt(0); }));
    // The count defaults to 1, so on an empty array this asks for an element that is not there.
    EXPECT_TRUE(RaisesInvalidArg([&] { empty.RemoveAt(0); }));
    empty.RemoveAt(0, 0);  // nothing to remove is not an error
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CollectionsArray, AllocationFailureRaisesTheMemoryExceptionAndKeepsTheElements) {
    CArray<double> a;
    a.Add(1.5);
    bool raised = false;
    try {
        // 2^42 doubles are 2^45 bytes. That size can be expressed, so it passes the argument check
        // that stops kMax and fails only in the allocation, with a different exception.
        a.SetSize(INT_PTR{1} << 42);
    } catch (CMemoryException* e) {
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0], 1.5);
}

TEST(CollectionsArray, DefaultGrowthIsAnEighthOfTheSizeBetween4And1024) {
    struct Case {
        INT_PTR size;
        INT_PTR capacityAfterGrowth;
    };
    // The step is size / 8 held between 4 and 1024. For 31 it is 3, raised to 4, giving 35; for
    // 100 it is 12, giving 112; for 16000 it is 2000, cut to 1024, giving 17024.
    for (Case c : {Case{1, 5}, Case{31, 35}, Case{64, 72}, Case{100, 112}, Case{16000, 17024}, Case{20000, 21024}}) {
        CArray<int> a;
        a.SetSize(c.size);  // exactly this many slots
        // The array starts full, so the first Add already moves it and the size comes straight
        // back. The second call then fills the grown allocation and returns its size.
        EXPECT_EQ(CapacityOf(a), c.size) << c.size;
        EXPECT_EQ(CapacityOf(a), c.capacityAfterGrowth) << c.size;
    }
}

TEST(CollectionsArray, ExplicitGrowByIsTheAllocationStep) {
    CArray<int> a;
    a.SetSize(1, 16);  // the first allocation is the larger of the size and the step
    a[0] = 42;
    int* data = a.GetData();
    for (int i = 1; i < 16; ++i) a.Add(i);
    EXPECT_EQ(a.GetData(), data) << "no reallocation within the allocation";
    // The 17th element no longer fits into 16 slots and brings a second step, for 32 in all.
    a.Add(16);
    EXPECT_NE(a.GetData(), data);
    EXPECT_EQ(a[0], 42);
    EXPECT_EQ(a[16], 16);
    EXPECT_EQ(CapacityOf(a), 32);

    CArray<int> b;
    // The size is larger than the step here, so the first allocation has 10 slots and the next 10
    // + 3.
    b.SetSize(10, 3);
    EXPECT_EQ(CapacityOf(b), 10);
    EXPECT_EQ(CapacityOf(b), 13);

    CArray<int> c;
    // Sets the step while there are no elements. Five elements then get the larger of 5 and 7
    // slots.
    c.SetSize(0, 7);
    c.SetSize(5);  // -1 keeps the step set before
    EXPECT_EQ(CapacityOf(c), 7);
}

TEST(CollectionsArray, ShrinkingKeepsTheAllocationAndNewSlotsAreValueInitialised) {
    CArray<int> a;
    a.SetSize(50);
    for (int i = 0; i < 50; ++i) a[i] = i + 1;
    int* data = a.GetData();
    // Shrinking lowers the size but keeps the block, so the pointer stays the same.
    a.SetSize(10);
    EXPECT_EQ(a.GetData(), data);
    EXPECT_EQ(a.GetUpperBound(), 9);
    a.SetSize(20);  // the slots hold old values underneath; they must read as 0
    EXPECT_EQ(a.GetData(), data);
    for (int i = 10; i < 20; ++i) EXPECT_EQ(a[i], 0) << i;
    EXPECT_EQ(a[9], 10);

    a.FreeExtra();
    EXPECT_NE(a.GetData(), data);
    // FreeExtra() moved the elements into a block of exactly 20 slots, so the first Add from here
    // reallocates.
    EXPECT_EQ(CapacityOf(a), 20);

    a.RemoveAll();
    // Unlike shrinking, RemoveAll() gives the block back.
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetUpperBound(), -1);
}

TEST(CollectionsArray, InsertAndRemoveInTheMiddleKeepOrder) {
    CArray<int> a;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.Add(i), i);
    a.InsertAt(3, 100, 2);
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2, 100, 100, 3, 4, 5, 6, 7}));
    // Takes out indexes 4 to 6, which are the second 100, the 3 and the 4.
    a.RemoveAt(4, 3);
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2, 100, 5, 6, 7}));
    a.RemoveAt(0);
    a.RemoveAt(a.GetUpperBound());
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 100, 5, 6}));
    a.InsertAt(0, -1);
    // An index equal to the size is valid for inserting and appends, though GetAt() refuses it.
    a.InsertAt(a.GetSize(), 99);
    EXPECT_EQ(Contents(a), (std::vector<int>{-1, 1, 2, 100, 5, 6, 99}));

    // Inserting past the end pads with value-initialised elements.
    CArray<int> b;
    b.Add(1);
    // The size is 1, so indexes 1 and 2 are padded before the two sevens, for 3 + 2 = 5 elements.
    // SetAtGrow(6, 8) then pads index 5 in the same way.
    b.InsertAt(3, 7, 2);
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 0, 0, 7, 7}));
    b.SetAtGrow(6, 8);
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 0, 0, 7, 7, 0, 8}));

    CArray<int> src;
    src.Add(50);
    src.Add(51);
    b.InsertAt(1, &src);
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 50, 51, 0, 0, 7, 7, 0, 8}));
}

TEST(CollectionsArray, AppendCopyAndInsertFromItself) {
    CArray<int> a;
    a.Add(1);
    a.Add(2);
    CArray<int> b;
    b.Add(9);
    // Append returns the old size, which is the index of the first element added.
    EXPECT_EQ(b.Append(a), 1);
    EXPECT_EQ(Contents(b), (std::vector<int>{9, 1, 2}));
    // The number to copy must be fixed before the array grows, or the source would grow along with
    // the target.
    EXPECT_EQ(b.Append(b), 3);
    EXPECT_EQ(Contents(b), (std::vector<int>{9, 1, 2, 9, 1, 2}));

    b.InsertAt(1, &a);
    // Source and target are the same array, and opening the gap moves the source. The inserted
    // elements must still be the eight that were there before, which gives 16.
    b.InsertAt(0, &b);
    EXPECT_EQ(Contents(b), (std::vector<int>{9, 1, 2, 1, 2, 9, 1, 2, 9, 1, 2, 1, 2, 9, 1, 2}));

    a.Copy(b);
    EXPECT_EQ(Contents(a), Contents(b));
    // Copying onto itself must not clear the array first, as that would also clear the source.
    a.Copy(a);
    EXPECT_EQ(Contents(a), Contents(b));
    CArray<int> empty;
    a.Copy(empty);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CollectionsArray, EveryConstructedElementIsDestroyedExactlyOnce) {
    // The counters are static and may hold numbers from earlier use.
    Counted::Reset();
    {
        CArray<Counted> a;
        a.SetSize(10);
        EXPECT_EQ(Counted::Live(), 10);
        EXPECT_EQ(a[9].value, -1);
        // The temporaries are destroyed again, so only the 100 stored elements join the first 10.
        for (int i = 0; i < 100; ++i) a.Add(Counted(i));  // several reallocations
        EXPECT_EQ(Counted::Live(), 110);
        a.InsertAt(5, Counted(7), 3);
        a.RemoveAt(2, 20);
        // 110 + 3 - 20 = 93.
        EXPECT_EQ(Counted::Live(), 93);
        a.SetSize(40);
        a.FreeExtra();
        EXPECT_EQ(Counted::Live(), 40);
        // Index 60 lies beyond the 40 elements, so 20 default elements are made as padding and one
        // is inserted: 61. Inserting the array into itself then doubles that to 122.
        a.InsertAt(60, Counted(1));
        EXPECT_EQ(Counted::Live(), 61);
        a.InsertAt(0, &a);
        EXPECT_EQ(Counted::Live(), 122);
        a.RemoveAll();
        EXPECT_EQ(Counted::Live(), 0);
        a.Add(Counted(3));
        // The argument refers into the old block, so its value must be taken before that block is
        // destroyed.
        a.Add(a[0]);  // an element of the array itself, across a reallocation
        EXPECT_EQ(a[1].value, 3);
        a.SetSize(30);
    }
    EXPECT_EQ(Counted::Live(), 0);
    // Guards against counters that never move, with which the check for zero would pass for
    // nothing.
    EXPECT_GT(Counted::constructed, 0);
}

TEST(CollectionsArray, CStringElementsSurviveRelocation) {
    CStringArray a;
    for (int i = 0; i < 500; ++i) {
        a.Add(Item(i));
    }
    // Shifts item n to index n + 1. Item 249 moves three further for the "middle" entries, to 253.
    // Removing indexes 100 to 149 drops items 99 to 148, so item 149 lands at 100, "middle" at 200
    // and item 249 at 203.
    a.InsertAt(0, u"first");
    a.InsertAt(250, u"middle", 3);
    a.RemoveAt(100, 50);
    a.FreeExtra();
    // 501 + 3 - 50 leaves 454 elements, so indexes 454 to 699 are padded with empty strings and
    // the size becomes 701.
    a.SetAtGrow(700, u"far");
    ASSERT_EQ(a.GetSize(), 701);
    EXPECT_EQ(a[0], u"first");
    EXPECT_EQ(a[1], u"item 0");
    EXPECT_EQ(a[99], u"item 98");
    EXPECT_EQ(a[100], u"item 149");
    EXPECT_EQ(a[200], u"middle");
    EXPECT_EQ(a[203], u"item 249");
    EXPECT_EQ(a.GetAt(453), u"item 499");
    EXPECT_TRUE(a[454].IsEmpty());
    EXPECT_EQ(a[700], u"far");

    // Copies share their buffers with the source; changing one leaves the other.
    CStringArray b;
    b.Copy(a);
    b.SetAt(0, CString(u"changed"));
    // Changing a string in place must first give it a buffer of its own, or the source array would
    // change as well.
    b[1] += u"!";
    EXPECT_EQ(a[0], u"first");
    EXPECT_EQ(a[1], u"item 0");
    EXPECT_EQ(b[1], u"item 0!");

    CStringArray c;
    c.Add(u"only");
    c.Add(c[0]);  // aliases an element while the storage moves
    c.SetAt(1, u"second");
    EXPECT_EQ(c[0], u"only");
    EXPECT_EQ(c[1], u"second");
}

TEST(CollectionsArray, ElementsWithOnlyACopyConstructorAreCopiedOnRelocation) {
    // Older classes declare a copy constructor and no move constructor.
    struct Legacy {
        CString text;
        Legacy() = default;
        explicit Legacy(int n) : text(Item(n)) {}
        Legacy(const Legacy& o) : text(o.text) {}
        Legacy& operator=(const Legacy& o) = default;
    };
    // The declared copy constructor suppresses the implicit move, and it is not noexcept. If the
    // type ever gained a nothrow move, the test would stop covering relocation by copying, so the
    // build fails instead.
    static_assert(!std::is_nothrow_move_constructible_v<Legacy>);
    CArray<Legacy> a;
    for (int i = 0; i < 200; ++i) a.Add(Legacy(i));
    // Items from 10 on move up by one, so item 199 ends at index 200.
    a.InsertAt(10, Legacy(-1));
    a.FreeExtra();
    ASSERT_EQ(a.GetSize(), 201);
    EXPECT_EQ(a[9].text, u"item 9");
    EXPECT_EQ(a[10].text, u"item -1");
    EXPECT_EQ(a[200].text, u"item 199");
}

TEST(CollectionsArray, TriviallyCopyableElementsMoveBytewise) {
    struct Pair {
        int a;
        short b;
    };
    CArray<Pair> a;
    for (int i = 0; i < 300; ++i) a.Add(Pair{i, static_cast<short>(-i)});
    a.RemoveAt(0, 100);
    // After the removal, index i holds the pair made from i + 100. The insertion pushes 150 from
    // index 50 to 51, and 299 ends at 200.
    a.InsertAt(50, Pair{7, 7});
    ASSERT_EQ(a.GetSize(), 201);
    EXPECT_EQ(a[0].a, 100);
    EXPECT_EQ(a[50].a, 7);
    EXPECT_EQ(a[51].b, -150);
    EXPECT_EQ(a[200].a, 299);
}

TEST(CollectionsArray, NonTemplateArraysHoldTheirElementTypes) {
    CByteArray bytes;
    bytes.Add(0xFF);
    // Indexes 1 and 2 are created on the way and read as 0.
    bytes.SetAtGrow(3, 7);
    EXPECT_EQ(bytes.GetSize(), 4);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[2], 0);

    CDWordArray dwords;
    dwords.Add(0xDEADBEEF);
    EXPECT_EQ(dwords.GetData()[0], 0xDEADBEEFu);

    CWordArray words;
    CUIntArray uints;
    // These values need the top bit, so a signed element type would not give them back unchanged.
    words.Add(65535);
    uints.Add(4000000000u);
    EXPECT_EQ(words[0], 65535);
    EXPECT_EQ(uints[0], 4000000000u);

    CPtrArray ptrs;
    int x = 0;
    // New pointer slots are null, not left over from the allocation.
    ptrs.SetSize(2);
    EXPECT_EQ(ptrs[1], nullptr);
    ptrs[1] = &x;
    EXPECT_EQ(ptrs.GetAt(1), &x);
}

TEST(CollectionsArray, TypedPtrArraysHandOutTheirType) {
    CShape triangle(3), square(4), pentagon(5);
    // The array stores base class pointers and casts on the way out. It does not own the shapes,
    // which live on the stack here.
    CTypedPtrArray<CObArray, CShape*> shapes;
    EXPECT_EQ(shapes.Add(&triangle), 0);
    shapes.Add(&pentagon);
    shapes.InsertAt(1, &square);
    CShape* second = shapes.GetAt(1);
    EXPECT_EQ(second->m_sides, 4);
    EXPECT_EQ(shapes[2]->m_sides, 5);
    shapes[0] = &pentagon;  // through the typed reference
    EXPECT_EQ(shapes.ElementAt(0), &pentagon);
    // Seen through the base class, the slot shows the same pointer, so the typed reference wrote
    // into the array itself and not into a copy.
    EXPECT_EQ(static_cast<CObArray&>(shapes).GetAt(0), &pentagon);
    CShape** data = shapes.GetData();
    EXPECT_EQ(data[1], &square);

    CTypedPtrArray<CObArray, CShape*> copy;
    copy.Append(shapes);
    copy.InsertAt(0, &shapes);
    EXPECT_EQ(copy.GetSize(), 6);
    // The appended pointers were pushed to index 3 by the insertion at the front, so this is
    // shapes[0], which became the pentagon above.
    EXPECT_EQ(copy[3]->m_sides, 5);
    EXPECT_TRUE(RaisesInvalidArg([&] { copy.GetAt(6); }));

    int values[2] = {10, 20};
    CTypedPtrArray<CPtrArray, int*> ints;
    // Writing index 1 of an empty array also creates index 0, which makes the SetAt(0) below
    // valid.
    ints.SetAtGrow(1, &values[1]);
    ints.SetAt(0, &values[0]);
    EXPECT_EQ(*ints[0] + *ints.GetAt(1), 30);
}
