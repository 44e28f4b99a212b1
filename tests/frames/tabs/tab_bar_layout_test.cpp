// The bar's arithmetic: the three children for a splitter position, a drag's clamping at both
// ends, and what a stored position may be.
#include "frames/tabs/tab_bar_layout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using qv::tabs::BarChildren;

constexpr int kM = 84;  // the minimum pane width with 16-pixel thumbs
constexpr int kV = 16;  // a vertical scroll bar's width

struct LayoutCase {
    const char* name;
    int position, width;
    int tabRight, splitterLeft, scrollLeft, scrollRight;
};

class BarLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BarLayoutTest, ChildrenFollowTheSplitter) {
    const LayoutCase& c = GetParam();
    BarChildren got = qv::tabs::LayOutBar(c.position, 0, c.width, kM, kV);
    EXPECT_EQ(got.tabLeft, 0);
    EXPECT_EQ(got.tabRight, c.tabRight);
    EXPECT_EQ(got.splitterLeft, c.splitterLeft);
    EXPECT_EQ(got.splitterRight, c.splitterLeft + 10);
    EXPECT_EQ(got.scrollLeft, c.scrollLeft);
    EXPECT_EQ(got.scrollRight, c.scrollRight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarLayoutTest,
    ::testing::Values(LayoutCase{"middle", 300, 600, 300, 300, 312, 586},
                      LayoutCase{"negative_gives_the_minimum", -5, 600, kM, kM, kM + 12, 586},
                      LayoutCase{"zero_is_kept", 0, 600, 0, 0, 12, 586},
                      LayoutCase{"past_the_right_limit", 590, 600, 600 - kM, 600 - kM, 600 - kM + 12, 586},
                      LayoutCase{"right_limit_wins_on_a_narrow_bar", -1, 100, 100 - kM, 100 - kM, 100 - kM + 12, 86}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(BarLayout, TheScrollBarEndsAVerticalBarLessTwoBeforeTheEnd) {
    BarChildren got = qv::tabs::LayOutBar(200, 0, 500, kM, 17);
    EXPECT_EQ(500 - got.scrollRight, 17 - 2);
    // A client area that does not start at 0 moves only the minimum.
    EXPECT_EQ(qv::tabs::LayOutBar(-1, 5, 500, kM, kV).splitterLeft, 5 + kM);
}

TEST(SplitterDrag, ClampedAtBothEnds) {
    EXPECT_EQ(qv::tabs::DraggedSplitterLeft(300, 25, 600, kM), 325);
    EXPECT_EQ(qv::tabs::DraggedSplitterLeft(300, -1000, 600, kM), kM);
    EXPECT_EQ(qv::tabs::DraggedSplitterLeft(300, -216, 600, kM), kM);
    // Its right edge may pass width - minimum: the left edge is what is limited.
    EXPECT_EQ(qv::tabs::DraggedSplitterLeft(300, 206, 600, kM), 506);
    EXPECT_EQ(qv::tabs::DraggedSplitterLeft(300, 207, 600, kM), 600 - kM);
    EXPECT_EQ(qv::tabs::DraggedSplitterLeft(300, 1000, 600, kM), 600 - kM);
    EXPECT_EQ(qv::tabs::DraggedSplitterLeft(0, INT_MAX, 600, kM), 600 - kM);
}

TEST(StoredSplitterPos, BoundedWhereWindowCoordinatesHold) {
    EXPECT_EQ(qv::tabs::BoundedStoredSplitterPos(250), 250);
    EXPECT_EQ(qv::tabs::BoundedStoredSplitterPos(INT_MAX), 32767);
    EXPECT_LT(qv::tabs::BoundedStoredSplitterPos(INT_MIN), 0) << "a negative place still gives the minimum";
    EXPECT_EQ(qv::tabs::BoundedStoredSplitterPos(INT_MIN), -32767);
    EXPECT_EQ(qv::tabs::BoundedStoredSplitterPos(-1), -1);
}

}  // namespace
