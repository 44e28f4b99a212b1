// The frame's tab title bar: wider grips and drag line, no passing between separators on one
// position, and the same notification, index rules and capture handling as the control's bar.
#include "frames/headers/tab_title_bar.h"

#include <gmock/gmock.h>

#include "controls/lists/title_bar_fixture.h"

namespace title_bar_test {
namespace {

using ::testing::ElementsAre;
using FrameTitleBarTest = TitleBarFixture<CTabTitleBar>;

// The grip on the separator at 50 runs from 48 to 52, so 47 and 53 miss. The point at 1 misses
// too, although it is one pixel from position 0: the left edge of the first field cannot be
// grabbed.
TEST_F(FrameTitleBarTest, SeparatorsAreHitWithinTwoPixels) {
    Make({0, 50, 100});
    struct Case {
        int x;
        bool hit;
    } cases[] = {{50, true}, {48, true}, {52, true}, {47, false}, {53, false}, {1, false}};
    for (const Case& c : cases) {
        CPoint p(c.x, 5);
        int index = -1;
        EXPECT_EQ(bar->IsPointOverASeperator(&p, &index), c.hit) << c.x;
    }
}

TEST_F(FrameTitleBarTest, ADragDrawsASixPixelLineAndNotifiesOnRelease) {
    Make({0, 50, 100});
    Down(51);
    Move(70);
    // With the pointer at 70 the line covers 70 - 3 to 70 + 2. The press at 51 was one pixel off
    // the separator, yet the release puts it at exactly 70, so the offset inside the grip is not
    // carried along.
    EXPECT_THAT(InvertedColumns(), ElementsAre(67, 68, 69, 70, 71, 72));
    Up(70);
    EXPECT_THAT(Tabs(), ElementsAre(0, 70, 100));
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, ID_AF_TABTITLE_CHANGED);
}

TEST_F(FrameTitleBarTest, OnlyTheHigherOfTwoCoincidingSeparatorsMovesAndOnlyRightwards) {
    Make({0, 60, 60, 120});
    // The press takes index 2, whose lower limit is index 1 at 60. A release at 40 therefore
    // changes nothing, while one at 90 gives 0, 60, 90, 120.
    Down(60);
    Move(59);  // left of its limit (the lower one): nothing
    EXPECT_TRUE(InvertedColumns().empty());
    Move(40);
    Up(40);
    EXPECT_THAT(Tabs(), ElementsAre(0, 60, 60, 120));
    Down(60);
    Move(90);
    Up(90);
    EXPECT_THAT(Tabs(), ElementsAre(0, 60, 90, 120));
}

TEST_F(FrameTitleBarTest, MendedRulesMatchTheControlsBar) {
    Make({0, 50, 100});
    EXPECT_TRUE(RaisesInvalidArg([&] { bar->SetItemGrow(u"X", 10, 4); }));
    EXPECT_EQ(bar->GetItemCount(), 3);
    Down(50);
    Move(80);
    ::SetCapture(parent.m_hWnd);  // the drag is lost: line gone, nothing moves
    EXPECT_TRUE(InvertedColumns().empty());
    ::ReleaseCapture();
    Up(80);
    EXPECT_THAT(Tabs(), ElementsAre(0, 50, 100));
    EXPECT_TRUE(parent.commands.empty());
    // Without a receiver the position still changes. The call takes the position first, then the
    // index.
    bar->SetSendMsgTo(nullptr);
    bar->SetItemTabPos(30, 1);
    EXPECT_THAT(Tabs(), ElementsAre(0, 30, 100));
    EXPECT_TRUE(parent.commands.empty());
}

TEST_F(FrameTitleBarTest, FieldTextsKeepThreePixelsFromTheEdges) {
    Make({0, 60});
    qvtest::Image image = Pixels();
    // The scan goes column by column from the left. If no black pixel turns up, first stays -1 and
    // the check below fails.
    int first = -1;
    for (int x = 1; x < 58 && first < 0; ++x)
        for (int y = 2; y < kHeight - 2; ++y)
            if (image.At(x, y) == RGB(0, 0, 0)) {
                first = x;
                break;
            }
    EXPECT_GE(first, 3);
    EXPECT_EQ(image.At(59, 9), ::GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(image.At(61, 9), ::GetSysColor(COLOR_3DHILIGHT));
}

}  // namespace
}  // namespace title_bar_test
