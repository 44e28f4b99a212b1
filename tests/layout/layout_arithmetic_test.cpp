#include "layout/layout_arithmetic.h"

#include <gtest/gtest.h>

namespace {

struct SnapCase {
    int extent;
    int grid;
    int expected;
};

TEST(LayoutArithmetic, SnapsToTheNextHalfOrWholeStep) {
    const SnapCase cases[] = {
        {28, 10, 30}, {23, 10, 25}, {25, 10, 25}, {20, 10, 25},  // an exact multiple grows by half a step
        {7, 10, 10},  {1, 10, 10},  {26, 10, 30}, {31, 10, 35}, {17, 1, 17}, {0, 1, 1},
        {9, 4, 10},   {11, 4, 12},  {8, 4, 10},   {5, 3, 6},    {7, 3, 7},
        {17, 0, 17},  {17, -5, 17},  // a step below 1 counts as 1
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(QvSnapToGrid(c.extent, c.grid), c.expected) << c.extent << " on " << c.grid;
}

TEST(LayoutArithmetic, AdjustsByTheTruncatedProduct) {
    struct Case {
        int extent;
        float adjust;
        int expected;
    } const cases[] = {{30, 0.5f, 45}, {30, -0.25f, 23}, {30, 0.0f, 30}, {7, 0.1f, 7}, {10, 0.1f, 11},
                       {3, -1.0f, 0},  {3, -2.0f, -3},    {1000, 1e9f, INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(QvAdjustExtent(c.extent, c.adjust), c.expected) << c.extent << " " << c.adjust;
    // 0.1f is a little above 0.1 in single precision; the product is formed exactly from it.
    EXPECT_EQ(QvAdjustExtent(100, 0.1f), 110);
}

TEST(LayoutArithmetic, MeasuresACellExtentWithMarginsSnappingAndAdjustment) {
    struct Case {
        int extent, before, after;
        bool snap;
        int grid;
        float adjust;
        int expected;
    } const cases[] = {
        {0, 3, 3, true, 10, 0.5f, 0},      // a zero extent gets nothing
        {8, 3, 3, true, 1, 0.0f, 14},      {8, 3, 3, true, 10, 0.0f, 15},
        {8, 3, 3, false, 10, 0.0f, 14},    // no snapping when the axis does not align
        {20, 0, 0, true, 10, 0.5f, 37},    // 25 snapped, then + 12
        {-4, 0, 0, true, 10, 0.0f, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvMeasureCellExtent(c.extent, c.before, c.after, c.snap, c.grid, c.adjust), c.expected)
            << c.extent << " grid " << c.grid;
}

struct AlignCase {
    CRect cell;
    CSize size;
    DWORD alignment;
    CRect margins;
    CRect expected;
};

TEST(LayoutArithmetic, AlignsAndClampsInsideTheCell) {
    const CRect m5(5, 5, 5, 5);
    const CRect none(0, 0, 0, 0);
    const AlignCase cases[] = {
        {{0, 0, 100, 40}, {20, 10}, 5, m5, {40, 15, 60, 25}},
        {{0, 0, 100, 40}, {20, 10}, 2 | 8, none, {80, 30, 100, 40}},
        {{0, 0, 100, 40}, {20, 10}, 2 | 8, m5, {75, 25, 95, 35}},
        {{0, 0, 100, 40}, {20, 10}, 0, m5, {5, 5, 25, 15}},
        {{0, 0, 100, 40}, {20, 10}, 0x15, m5, {40, 15, 60, 25}},  // other bits are ignored
        {{10, 20, 31, 41}, {4, 4}, 5, none, {18, 28, 22, 32}},   // centres truncate
        // Wider than the room: the right margin wins, the left edge lands left of the left margin.
        {{0, 0, 30, 20}, {28, 10}, 0, m5, {-3, 5, 25, 15}},
        {{0, 0, 30, 20}, {10, 18}, 0, m5, {5, -3, 15, 15}},
        // Upside down (after an inversion): top is the larger value.
        {{0, 40, 100, 0}, {20, 10}, 5, none, {40, 25, 60, 15}},
        {{0, 40, 100, 0}, {20, 10}, 0, none, {0, 40, 20, 30}},
        {{0, 40, 100, 0}, {20, 10}, 8, none, {0, 10, 20, 0}},
        {{0, 40, 100, 0}, {20, 10}, 0, m5, {5, 35, 25, 25}},
        {{0, 40, 100, 0}, {20, 10}, 8, m5, {5, 15, 25, 5}},
        {{0, 12, 100, 0}, {20, 10}, 0, m5, {5, 15, 25, 5}},  // too high: the bottom margin wins
        // The unnamed values 3 and 12 start from the left and top edges.
        {{0, 0, 100, 40}, {20, 10}, 3 | 12, none, {0, 0, 20, 10}},
    };
    for (const AlignCase& c : cases) {
        CRect got = QvAlignInCell(c.cell, c.size, c.alignment, c.margins);
        EXPECT_EQ(got, c.expected) << "cell (" << c.cell.left << "," << c.cell.top << "," << c.cell.right << ","
                                   << c.cell.bottom << ") alignment " << c.alignment << " got (" << got.left << ","
                                   << got.top << "," << got.right << "," << got.bottom << ")";
    }
}

TEST(LayoutArithmetic, SharesSpareSpaceOnlyWhenItExceedsTheFlexibleCount) {
    struct Case {
        int spare, flexible, expected;
    } const cases[] = {{10, 1, 10}, {3, 3, 0}, {4, 3, 1}, {7, 3, 2}, {0, 2, 0}, {-5, 2, 0}, {10, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(QvSpareShare(c.spare, c.flexible), c.expected) << c.spare << "/" << c.flexible;
}

TEST(LayoutArithmetic, NormalisesMirrorsAndUnites) {
    EXPECT_EQ(QvNormalizeRect(CRect(50, 40, 10, 10)), CRect(10, 10, 50, 40));
    EXPECT_EQ(QvMirrorRect(CRect(10, 20, 50, 60), 100), CRect(10, 180, 50, 140));
    EXPECT_EQ(QvMirrorRect(QvMirrorRect(CRect(3, -7, 9, 12), 33), 33), CRect(3, -7, 9, 12));
    EXPECT_EQ(QvUnionRect(CRect(0, 0, 10, 10), CRect(20, 0, 30, 10)), CRect(0, 0, 30, 10));
    EXPECT_EQ(QvUnionRect(CRect(5, 5, 5, 9), CRect(20, 0, 30, 10)), CRect(20, 0, 30, 10));
    EXPECT_EQ(QvUnionRect(CRect(5, 5, 5, 9), CRect(7, 7, 8, 7)), CRect(0, 0, 0, 0));
}

}  // namespace
