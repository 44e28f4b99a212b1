// CPoint, CSize, CRect and the rectangle functions beneath them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "mfc/geometry.h"

namespace {

// Checks rectangle, point and size arithmetic against exact coordinates. The first test is driven
// by a table: a row holds a label, a starting rectangle, a callable that changes a copy of it in
// place and the expected result. The other tests cover queries, operators that mix the three
// types, and how the plain RECT functions treat null and empty input. They share no state, so they
// can run in any order.
struct RectCase {
    const char* name;
    CRect start;
    std::function<void(CRect&)> apply;
    CRect expected;
};

TEST(MfcGeometry, RectOperationsTable) {
    // Chosen to overlap 0, 0, 10, 10 in 5, 5, 10, 10 and to miss 0, 0, 4, 4 entirely, which serves
    // both the intersecting and the disjoint rows.
    const CRect other(5, 5, 30, 30);
    // Rows that combine two rectangles pass CRect(r), a copy, as the source, so the destination is
    // not also being read. SubtractRect can only return a rectangle, so it trims only when the cut
    // spans the full width or height: removing -1, -1, 4, 11 moves the left edge to 4, while a
    // hole at 2, 2, 5, 5 changes nothing.
    const RectCase cases[] = {
        {"InflateRect(x,y)", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(2, 3); }, {8, 7, 22, 23}},
        {"InflateRect(SIZE)", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(CSize(1, 2)); }, {9, 8, 21, 22}},
        {"InflateRect(l,t,r,b)", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(1, 2, 3, 4); }, {9, 8, 23, 24}},
        {"InflateRect(LPCRECT)", {10, 10, 20, 20},
         [](CRect& r) {
             // The four members serve as amounts for the four sides, not as a position: 10 - 1, 10
             // - 2, 20 + 3 and 20 + 4 give 9, 8, 23, 24.
             CRect by(1, 2, 3, 4);
             r.InflateRect(&by);
         },
         {9, 8, 23, 24}},
        {"DeflateRect(x,y)", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(2, 3); }, {12, 13, 18, 17}},
        {"DeflateRect(SIZE)", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(CSize(1, 2)); }, {11, 12, 19, 18}},
        {"DeflateRect(l,t,r,b)", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }, {11, 12, 17, 16}},
        {"OffsetRect(x,y)", {10, 10, 20, 20}, [](CRect& r) { r.OffsetRect(-5, 7); }, {5, 17, 15, 27}},
        {"OffsetRect(POINT)", {10, 10, 20, 20}, [](CRect& r) { r.OffsetRect(CPoint(1, 1)); }, {11, 11, 21, 21}},
        {"MoveToX", {10, 10, 20, 30}, [](CRect& r) { r.MoveToX(0); }, {0, 10, 10, 30}},
        {"MoveToY", {10, 10, 20, 30}, [](CRect& r) { r.MoveToY(-5); }, {10, -5, 20, 15}},
        {"MoveToXY", {10, 10, 20, 30}, [](CRect& r) { r.MoveToXY(CPoint(1, 2)); }, {1, 2, 11, 22}},
        {"NormalizeRect", {20, 30, 10, 10}, [](CRect& r) { r.NormalizeRect(); }, {10, 10, 20, 30}},
        {"IntersectRect", {0, 0, 10, 10}, [&](CRect& r) { r.IntersectRect(CRect(r), &other); }, {5, 5, 10, 10}},
        {"IntersectRect disjoint is all zeros", {0, 0, 4, 4},
         [&](CRect& r) { r.IntersectRect(CRect(r), &other); }, {0, 0, 0, 0}},
        {"UnionRect", {0, 0, 10, 10}, [&](CRect& r) { r.UnionRect(CRect(r), &other); }, {0, 0, 30, 30}},
        {"UnionRect ignores an empty source", {3, 3, 3, 9}, [&](CRect& r) { r.UnionRect(CRect(r), &other); },
         {5, 5, 30, 30}},
        {"SubtractRect full-height strip off the left", {0, 0, 10, 10},
         [](CRect& r) { r.SubtractRect(CRect(r), CRect(-1, -1, 4, 11)); }, {4, 0, 10, 10}},
        {"SubtractRect full-width strip off the bottom", {0, 0, 10, 10},
         [](CRect& r) { r.SubtractRect(CRect(r), CRect(0, 6, 10, 12)); }, {0, 0, 10, 6}},
        {"SubtractRect of a middle part leaves the source", {0, 0, 10, 10},
         [](CRect& r) { r.SubtractRect(CRect(r), CRect(2, 2, 5, 5)); }, {0, 0, 10, 10}},
        {"operator+= POINT", {0, 0, 10, 10}, [](CRect& r) { r += CPoint(2, 3); }, {2, 3, 12, 13}},
        {"operator-= SIZE", {0, 0, 10, 10}, [](CRect& r) { r -= CSize(2, 3); }, {-2, -3, 8, 7}},
        {"operator+= LPCRECT inflates", {10, 10, 20, 20}, [](CRect& r) { r += CRect(1, 1, 1, 1); },
         {9, 9, 21, 21}},
        {"operator-= LPCRECT deflates", {10, 10, 20, 20}, [](CRect& r) { r -= CRect(1, 1, 1, 1); },
         {11, 11, 19, 19}},
        {"operator&=", {0, 0, 10, 10}, [&](CRect& r) { r &= other; }, {5, 5, 10, 10}},
        {"operator|=", {0, 0, 10, 10}, [&](CRect& r) { r |= other; }, {0, 0, 30, 30}},
        {"operator+ SIZE", {0, 0, 10, 10}, [](CRect& r) { r = r + CSize(1, 1); }, {1, 1, 11, 11}},
        {"operator- POINT", {0, 0, 10, 10}, [](CRect& r) { r = r - CPoint(1, 1); }, {-1, -1, 9, 9}},
        {"operator&", {0, 0, 10, 10}, [&](CRect& r) { r = r & other; }, {5, 5, 10, 10}},
        {"operator|", {0, 0, 10, 10}, [&](CRect& r) { r = r | other; }, {0, 0, 30, 30}},
        {"SetRect from points", {}, [](CRect& r) { r.SetRect(CPoint(1, 2), CPoint(3, 4)); }, {1, 2, 3, 4}},
        {"SetRectEmpty", {1, 2, 3, 4}, [](CRect& r) { r.SetRectEmpty(); }, {0, 0, 0, 0}},
        {"TopLeft is a reference", {1, 2, 3, 4}, [](CRect& r) { r.TopLeft() = CPoint(-1, -2); }, {-1, -2, 3, 4}},
        {"BottomRight is a reference", {1, 2, 3, 4}, [](CRect& r) { r.BottomRight().Offset(10, 10); },
         {1, 2, 13, 14}},
    };
    for (const RectCase& c : cases) {
        // The row is const, so the operation works on a copy of its starting rectangle.
        CRect r = c.start;
        c.apply(r);
        // The coordinates are written out by hand so that a failing row shows its name and the
        // actual result.
        EXPECT_TRUE(r == c.expected) << c.name << ": got " << r.left << "," << r.top << "," << r.right << ","
                                     << r.bottom;
    }
}

TEST(MfcGeometry, RectQueries) {
    CRect r(10, 20, 50, 80);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 60);
    EXPECT_TRUE(r.Size() == CSize(40, 60));
    // The centre is the mean of opposite edges: (10 + 50) / 2 = 30 and (20 + 80) / 2 = 50.
    EXPECT_TRUE(r.CenterPoint() == CPoint(30, 50));
    // Left and top edges are inside, right and bottom edges are not.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 80)));
    EXPECT_FALSE(r.IsRectEmpty());
    // One side without extent is enough: here the width is 0, and in the next line the height is 3
    // - 9 = -6.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 9, 6, 3).IsRectEmpty());
    // Null is stricter than empty: all four coordinates must be zero, so an empty rectangle at 5,
    // 5 does not count.
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(r.EqualRect(CRect(10, 20, 50, 80)));
    EXPECT_TRUE(r != CRect(10, 20, 50, 81));
    // Wherever a RECT* is wanted, a CRect is accepted.
    RECT plain{};
    EXPECT_TRUE(CopyRect(&plain, r));
    EXPECT_EQ(plain.right, 50);
    // The conversion yields a pointer to the CRect itself, so writing through it would change r.
    LPRECT asPointer = r;
    EXPECT_EQ(asPointer->bottom, 80);
}

TEST(MfcGeometry, PointAndSizeArithmetic) {
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_TRUE(p == CPoint(4, 5));
    p -= CPoint(4, 5);
    EXPECT_TRUE(p == CPoint(0, 0));
    // The difference of two points is a size, whereas a point plus or minus a size stays a point.
    EXPECT_TRUE(CPoint(10, 10) - CPoint(3, 4) == CSize(7, 6));
    EXPECT_TRUE(CPoint(10, 10) + CSize(-1, -2) == CPoint(9, 8));
    EXPECT_TRUE(-CPoint(1, -2) == CPoint(-1, 2));
    EXPECT_TRUE(CSize(1, 2) + CSize(3, 4) == CSize(4, 6));
    EXPECT_TRUE(CSize(1, 2) + CPoint(3, 4) == CPoint(4, 6));
    // Adding a rectangle to a point or size gives the rectangle moved by that amount, with its
    // extent unchanged.
    EXPECT_TRUE(CPoint(1, 1) + CRect(0, 0, 2, 2) == CRect(1, 1, 3, 3));
    EXPECT_TRUE(CSize(1, 1) - CRect(0, 0, 2, 2) == CRect(-1, -1, 1, 1));
    // Coordinates packed into a message parameter are signed words.
    EXPECT_TRUE(CPoint(MAKELPARAM(static_cast<WORD>(-5), 7)) == CPoint(-5, 7));
    // The low word becomes cx and the high word cy, both sign-extended. The WORD cast turns -4
    // into 65532, which must come back as -4.
    EXPECT_TRUE(CSize(static_cast<DWORD>(MAKELONG(3, static_cast<WORD>(-4)))) == CSize(3, -4));
}

TEST(MfcGeometry, RectFunctionsRejectNull) {
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(CopyRect(&r, nullptr));
    // A missing rectangle counts as empty, so this is the one null call here that answers TRUE.
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(EqualRect(&r, nullptr));
    // Filled with 9s so that the zeros checked below can only come from the call, which clears its
    // output even when a source is null.
    RECT out{9, 9, 9, 9};
    EXPECT_FALSE(IntersectRect(&out, &r, nullptr));
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.bottom, 0);
    // Both empty: the union is empty and FALSE.
    RECT empty{5, 5, 5, 5};
    EXPECT_FALSE(UnionRect(&out, &empty, &empty));
    // Subtracting all of it leaves nothing.
    EXPECT_FALSE(SubtractRect(&out, &r, &r));
    // The output still has to be written when the function returns FALSE, here as an empty
    // rectangle.
    EXPECT_TRUE(IsRectEmpty(&out));
}

}  // namespace
