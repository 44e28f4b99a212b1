// The strip's geometry without a window: offsets, hit tests on and beside the boundaries, the
// tabs in view and how far the strip scrolls.
#include "frames/tabs/tab_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qv::tabs;

// Tabs of 40, 50, 60, 70 and 80 pixels, slant 7, the tab area from 36, 300 pixels wide.
struct Strip {
    std::vector<int> widths{40, 50, 60, 70, 80};
    StripFigures f{5, 0, 36, 7, 300};
    TabWidths W() const {
        return [this](int k) { return widths[static_cast<size_t>(k)]; };
    }
};

TEST(TabGeometryTest, OffsetsSumWidthAndSlantFromTheFirstVisibleTab) {
    Strip s;
    EXPECT_EQ(TabOffset(s.f, s.W(), 0), 36);
    EXPECT_EQ(TabOffset(s.f, s.W(), 2), 36 + 47 + 57);
    s.f.first = 2;
    EXPECT_EQ(TabOffset(s.f, s.W(), 2), 36);
    EXPECT_EQ(TabOffset(s.f, s.W(), 0), 36 - 47 - 57);  // left of the first visible tab
    EXPECT_EQ(TabMidpoint(s.f, s.W(), 3), 36 + 67 + 35);
}

TEST(TabGeometryTest, HitTestsAtAndAroundTheBoundaries) {
    Strip s;
    // Hit areas: tab 0 (43, 90], tab 1 (90, 147], tab 2 (147, 214], tab 3 (214, 291], tab 4
    // (291, 378], partly in view.
    struct Case {
        int first, x, tab;
    } cases[] = {
        {0, 44, 0},  {0, 90, 0},  // a boundary belongs to the left tab
        {0, 91, 1},  {0, 147, 1}, {0, 148, 2},
        {0, 43, 0},  {0, 10, 0},                 // left of the first visible tab's hit area, first visible 0
        {0, 291, 3}, {0, 378, 4}, {0, 379, -1},  // right of the last visible tab
        {2, 43, 1},  {2, 44, 2},                 // first visible 2: the tab before it
        {2, 110, 2}, {2, 111, 3},
    };
    EXPECT_EQ(LastVisibleTab(s.f, s.W()), 4);
    for (const Case& c : cases) {
        s.f.first = c.first;
        EXPECT_EQ(TabFromOffset(s.f, s.W(), c.x), c.tab) << "first " << c.first << " x " << c.x;
    }
}

TEST(TabGeometryTest, AStripWithoutTabsHitsNothing) {
    StripFigures empty{0, 0, 36, 7, 300};
    TabWidths none = [](int) -> int {
        ADD_FAILURE() << "a width was read";
        return 0;
    };
    EXPECT_EQ(TabFromOffset(empty, none, 50), -1);
    EXPECT_EQ(LastVisibleTab(empty, none), -1);
    EXPECT_EQ(ScrollTarget(empty, none, 2, 264), -1);
}

TEST(TabGeometryTest, ScrollingStopsWhereTheLastTabJustFits) {
    Strip s;
    const int width = 300 - 36;  // the rectangle right of the arrow area
    // From tab 3 on, 70 + 7 + 80 + 14 = 171 fit; adding tab 2 (60 + 7) still fits (238);
    // adding tab 1 (57) would reach 295.
    EXPECT_EQ(ScrollLimit(s.f, s.W(), width), 2);
    EXPECT_EQ(ScrollTarget(s.f, s.W(), 3, width), 2);
    EXPECT_EQ(ScrollTarget(s.f, s.W(), 2, width), 1);
    EXPECT_EQ(ScrollTarget(s.f, s.W(), 1, width), 0);  // nothing left of tab 0
    EXPECT_EQ(ScrollTarget(s.f, s.W(), 7, width), -1);
    s.f.first = 2;
    EXPECT_EQ(ScrollTarget(s.f, s.W(), 2, width), 2);  // everything left already fits
    EXPECT_EQ(ScrollTarget(s.f, s.W(), 0, width), 0);
    EXPECT_EQ(ScrollDistance(s.f, s.W(), 0), 47 + 57);
    s.f.first = 0;
    EXPECT_EQ(ScrollDistance(s.f, s.W(), 2), -(47 + 57));
}

TEST(TabGeometryTest, TheFirstVisibleTabThatKeepsATabInView) {
    Strip s;
    s.f.clientRight = 200;
    // Tab 4 ends at 130; tab 3 brings it to 207, and tab 2 (67) would not fit any more.
    EXPECT_EQ(FirstVisibleTabFor(s.f, s.W(), 4), 3);
    EXPECT_EQ(FirstVisibleTabFor(s.f, s.W(), 0), 0);
}

}  // namespace
