// The tab title bar: separator hits, drags within limits with the inverted line, passing between
// separators on one position, the notification on release, the index rules and the pixels.
#include "controls/lists/tab_title_bar.h"

#include <gmock/gmock.h>

#include "controls/lists/tab_title_rules.h"
#include "controls/lists/title_bar_fixture.h"

namespace title_bar_test {
namespace {

using ::testing::ElementsAre;
using TabTitleBarTest = TitleBarFixture<AF_CTabTitleBar>;

TEST_F(TabTitleBarTest, SeparatorsAreHitWithinOnePixelAndItemZeroHasNone) {
    Make({0, 50, 100});
    struct Case {
        int x;
        int index;  // -1: no hit
    } cases[] = {{50, 1}, {49, 1}, {51, 1}, {48, -1}, {52, -1}, {99, 2}, {102, -1}, {0, -1}, {1, -1}};
    for (const Case& c : cases) {
        CPoint p(c.x, 5);
        int index = -1;
        EXPECT_EQ(bar->IsPointOverASeperator(&p, &index), c.index >= 0) << c.x;
        if (c.index >= 0) {
            EXPECT_EQ(index, c.index) << c.x;
        }
    }
    // Coinciding separators resolve to the highest index.
    EXPECT_EQ(qv::tab_title::SeparatorAt(std::vector<int>{0, 40, 40, 90}, 40, 2), 2);
}

TEST_F(TabTitleBarTest, ADragDrawsATwoPixelLineAndTheReleaseCommitsAndNotifies) {
    Make({0, 50, 100});
    Down(50);
    EXPECT_EQ(::GetCapture(), bar->m_hWnd);
    Move(70);
    EXPECT_THAT(InvertedColumns(), ElementsAre(69, 70));
    Move(80);  // the previous line goes
    EXPECT_THAT(InvertedColumns(), ElementsAre(79, 80));
    EXPECT_TRUE(parent.commands.empty());
    Up(80);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_THAT(Tabs(), ElementsAre(0, 80, 100));
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, ID_AF_TABTITLE_CHANGED);
    EXPECT_EQ(parent.commands[0].code, 0);
    EXPECT_EQ(parent.commands[0].from, nullptr);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(InvertedColumns().empty());  // the repaint removed the line
}

TEST_F(TabTitleBarTest, TheLineStopsAtTheLimitsAndTheReleaseTakesItsLastPlace) {
    Make({0, 50, 100});
    Down(100);  // the last separator: from 50 to the right edge
    Move(150);
    Move(kWidth + 20);  // beyond the right edge: the line stays
    EXPECT_THAT(InvertedColumns(), ElementsAre(149, 150));
    Move(40);  // left of the previous separator
    Up(40);
    EXPECT_THAT(Tabs(), ElementsAre(0, 50, 150));
    // A press and release without a move inside the limits changes nothing and tells nobody.
    parent.commands.clear();
    Down(50);
    Up(50);
    EXPECT_THAT(Tabs(), ElementsAre(0, 50, 150));
    EXPECT_TRUE(parent.commands.empty());
}

void Reset(AF_CTabTitleBar& bar, std::initializer_list<WORD> positions) {
    CWordArray tabs;
    for (WORD p : positions) tabs.Add(p);
    bar.SetTabArray(tabs);
}

TEST_F(TabTitleBarTest, CoincidingSeparatorsPartByTheDirectionOfTheDrag) {
    Make({0, 60, 60, 120});
    Down(60);
    Move(90);  // right: the higher one moves
    Up(90);
    EXPECT_THAT(Tabs(), ElementsAre(0, 60, 90, 120));

    Reset(*bar, {0, 60, 60, 120});
    Down(60);
    Move(59);  // left: the drag passes to the lower one, which must keep 2 pixels from the higher
    EXPECT_TRUE(InvertedColumns().empty());
    Move(58);
    Move(59);
    Up(59);
    EXPECT_THAT(Tabs(), ElementsAre(0, 58, 60, 120));

    Reset(*bar, {0, 60, 60, 120});
    Down(60);
    Move(59);
    Move(30);
    Up(30);
    EXPECT_THAT(Tabs(), ElementsAre(0, 30, 60, 120));
}

TEST_F(TabTitleBarTest, ADragNeverPassesToItemZero) {
    // Item 1 stands on item 0's position: moving left must not hand the drag to item 0, which
    // has no separator (its range would be empty and the drag would be lost).
    Make({0, 0, 80});
    Down(1);
    Move(0);
    Move(20);
    Up(20);
    EXPECT_THAT(Tabs(), ElementsAre(0, 20, 80));
}

TEST_F(TabTitleBarTest, LosingTheCaptureEndsTheDragAndCommitsNothing) {
    Make({0, 50, 100});
    Down(50);
    Move(70);
    ASSERT_THAT(InvertedColumns(), ElementsAre(69, 70));
    ::SetCapture(parent.m_hWnd);
    EXPECT_TRUE(InvertedColumns().empty());
    ::ReleaseCapture();
    Move(75);
    Up(75);
    EXPECT_THAT(Tabs(), ElementsAre(0, 50, 100));
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_TRUE(InvertedColumns().empty());
}

TEST_F(TabTitleBarTest, IndexRules) {
    Make({0, 50});
    EXPECT_TRUE(RaisesInvalidArg([&] { bar->SetItemGrow(u"X", 10, -1); }));
    // Above the count: refused like a negative index, nothing grows.
    EXPECT_TRUE(RaisesInvalidArg([&] { bar->SetItemGrow(u"X", 10, 3); }));
    EXPECT_EQ(bar->GetItemCount(), 2);
    EXPECT_EQ(bar->SetItemGrow(u"X", 120, 2), 2);  // equal: appends
    EXPECT_EQ(bar->SetItemGrow(u"Y", 40, 1), 1);   // replaces
    EXPECT_THAT(Tabs(), ElementsAre(0, 40, 120));
    EXPECT_TRUE(RaisesInvalidArg([&] { bar->SetItemText(u"X", -1); }));
    EXPECT_TRUE(RaisesInvalidArg([&] { bar->SetItemTabPos(5, -1); }));
    bar->SetItemTabPos(5, 3);  // at or past the count: ignored
    bar->SetItemText(u"Z", 3);
    EXPECT_TRUE(parent.commands.empty());
    CWordArray shortArray;
    shortArray.Add(1);
    EXPECT_TRUE(RaisesInvalidArg([&] { bar->SetTabArray(shortArray); }));
    // GetTabArray leaves exactly one entry per item, as unsigned 16-bit values.
    bar->SetItemTabPos(-2, 2);
    CWordArray tabs;
    for (int i = 0; i < 6; ++i) tabs.Add(9);
    EXPECT_EQ(bar->GetTabArray(&tabs), 3);
    ASSERT_EQ(tabs.GetSize(), 3);
    EXPECT_EQ(tabs[2], 65534);
}

TEST_F(TabTitleBarTest, SetItemTabPosWithoutANotifyWindowRepaintsAndSendsNothing) {
    Make({0, 50, 100});
    bar->SetSendMsgTo(nullptr);
    bar->SetItemTabPos(70, 1);
    EXPECT_THAT(Tabs(), ElementsAre(0, 70, 100));
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_EQ(Pixels().At(69, 9), ::GetSysColor(COLOR_3DSHADOW));  // the separator moved at once
    // A bar without a window takes the position silently.
    Probe<AF_CTabTitleBar> windowless;
    windowless.AddItem(u"A", 0);
    windowless.AddItem(u"B", 30);
    windowless.SetItemTabPos(40, 1);
    CWordArray tabs;
    windowless.GetTabArray(&tabs);
    EXPECT_EQ(tabs[1], 40);
}

TEST_F(TabTitleBarTest, PaintsARaisedFrameSeparatorsAndFieldTexts) {
    Make({0, 50, 50, 100});
    qvtest::Image image = Pixels();
    EXPECT_EQ(image.At(10, 0), ::GetSysColor(COLOR_3DHILIGHT));           // top
    EXPECT_EQ(image.At(0, 10), ::GetSysColor(COLOR_3DHILIGHT));           // left
    EXPECT_EQ(image.At(kWidth - 1, 10), ::GetSysColor(COLOR_3DSHADOW));   // right
    EXPECT_EQ(image.At(10, kHeight - 1), ::GetSysColor(COLOR_3DSHADOW));  // bottom
    EXPECT_EQ(image.At(49, 9), ::GetSysColor(COLOR_3DSHADOW));            // separator at 50
    EXPECT_EQ(image.At(51, 9), ::GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(image.At(99, 9), ::GetSysColor(COLOR_3DSHADOW));
    // Field 0's text starts 2 pixels in; field 1 (zero wide) is not drawn, field 2 is.
    auto inkIn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 2; y < kHeight - 2; ++y)
                if (image.At(x, y) == ::GetSysColor(COLOR_WINDOWTEXT) || image.At(x, y) == RGB(0, 0, 0)) return x;
        return -1;
    };
    EXPECT_GE(inkIn(0, 48), 2);
    EXPECT_GE(inkIn(52, 98), 52);
    EXPECT_EQ(inkIn(2, 3), -1);
}

}  // namespace
}  // namespace title_bar_test
