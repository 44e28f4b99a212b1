// The tab window's arithmetic without windows: the beam's share of the width through resizes
// and the limits of the splitter.
#include <gtest/gtest.h>

#include "frames/tabs/tab_wnd_geometry.h"

namespace {

using qv::tabs::BeamResize;
using qv::tabs::ScaledBeamWidthAfterResize;

struct ResizeCase {
    const char* name;
    BeamResize before;
    int cx;
    int scaled;  // expected
};

class BeamResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(BeamResizeTest, KeepsTheBeamsShare) {
    const ResizeCase& c = GetParam();
    EXPECT_EQ(ScaledBeamWidthAfterResize(c.before, c.cx), c.scaled);
}

// The arrow area is 35 pixels: the fixed part is 15 pixels (1500 scaled).
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamResizeTest,
    ::testing::Values(ResizeCase{"FirstSizeGivesHalf", {0, 0, 0, 35, true, true}, 400, 20000},
                      ResizeCase{"FirstSizeOfAnOddWidth", {0, 0, 0, 35, true, true}, 401, 20000},
                      ResizeCase{"WithoutAScrollBarTheBeamTakesAll", {20000, 200, 400, 35, true, false}, 800, 80000},
                      // (200 - 15) × 2 + 15 = 385.
                      ResizeCase{"GrowingTo800", {20000, 200, 400, 35, true, true}, 800, 38500},
                      ResizeCase{"ShrinkingBack", {38500, 385, 800, 35, true, true}, 400, 20000},
                      // A drag to 300 since the last resize: 300 is what scales.
                      ResizeCase{"DraggedBeamScales", {20000, 300, 400, 35, true, true}, 800, 58500},
                      // (S − D) × cx is 29,955,000,000 here: beyond 32 bits.
                      ResizeCase{"WideWindow", {1000000, 10000, 20000, 35, true, true}, 30000, 1499250},
                      ResizeCase{"NoBeamYetKeepsTheWidth", {20000, 200, 400, 35, false, true}, 800, 20000},
                      // A beam narrower than the fixed part would scale to a negative width.
                      ResizeCase{"TinyWindowGrowsWithoutANegativeBeam", {100, 1, 2, 35, true, true}, 800, 0}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST(TabWndGeometryTest, ChildrenSitOnePixelOutsideTheirNominalRectangles) {
    qv::tabs::TabWndFigures f;
    f.beamWidth = 200;
    f.stripHeight = 16;
    f.horizontal = true;
    f.vertical = true;
    const qv::tabs::TabWndLayout l = qv::tabs::LayTabWnd(CRect(0, 0, 400, 300), f);
    // The panes' area: 385 × 285; the strip and the column take B − 1 each.
    EXPECT_EQ(qv::tabs::OutsetForBorders(l.pane), CRect(0, 0, 385, 285));
    EXPECT_EQ(qv::tabs::OutsetForBorders(l.beam), CRect(-1, 285, 201, 301));
    EXPECT_EQ(qv::tabs::OutsetForBorders(l.horizontalBar), CRect(205, 285, 385, 301));
    EXPECT_EQ(qv::tabs::OutsetForBorders(l.verticalBar), CRect(385, -1, 401, 285));
    f.horizontal = false;
    const qv::tabs::TabWndLayout bare = qv::tabs::LayTabWnd(CRect(0, 0, 400, 300), f);
    EXPECT_EQ(qv::tabs::OutsetForBorders(bare.beam), CRect(-1, 285, 401, 301));
    EXPECT_TRUE(qv::tabs::ScrollBarNeedsBorder(bare.horizontalBar));
    EXPECT_FALSE(qv::tabs::ScrollBarNeedsBorder(l.horizontalBar));
}

TEST(TabWndGeometryTest, SplitterLimits) {
    // Arrow area 35, window 400 wide, B = 16: from 55 to 368.
    EXPECT_FALSE(qv::tabs::SplitterMoveAllowed(54, 35, 400, 16));
    EXPECT_TRUE(qv::tabs::SplitterMoveAllowed(55, 35, 400, 16));
    EXPECT_TRUE(qv::tabs::SplitterMoveAllowed(368, 35, 400, 16));
    EXPECT_FALSE(qv::tabs::SplitterMoveAllowed(369, 35, 400, 16));
}

}  // namespace
