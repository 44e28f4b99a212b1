// The tree list box under the user's hands: clicks on expand boxes, double clicks, the arrow
// keys around headers and separators, paging, and the list box's own multiple selection.
#include "tree_list_box_input_fixture.h"

#include "win32/virtual_keys.h"

namespace tree_input_test {
namespace {

constexpr WORD kSelChange = static_cast<WORD>(LBN_SELCHANGE);
constexpr WORD kDblClk = static_cast<WORD>(LBN_DBLCLK);

class TreeClickTest : public TreeInputTest {
protected:
    void SetUp() override {
        TreeInputTest::SetUp();
        MakeTree();
        tasks = Add(u"Tasks");
        mainTask = Add(u"MainTask", tasks);
        Add(u"MainProgram", mainTask);
        Add(u"Fault", tasks);
        Add(u"Motion");
    }
    int tasks = -1, mainTask = -1;
};

TEST_F(TreeClickTest, AClickOnTheExpandBoxTogglesAndSelectsAClickElsewhereOnlySelects) {
    ClickRow(0, 30);  // on the text
    EXPECT_EQ(Rows(), (RowList{u"Tasks", u"Motion"}));
    EXPECT_EQ(tree.GetCurSel(), 0);
    EXPECT_EQ(owner.Count(kSelChange), 1);

    ClickRow(0, 8);  // on the box: expands, and the click still selects
    EXPECT_EQ(Rows(), (RowList{u"Tasks", u"MainTask", u"Fault", u"Motion"}));
    EXPECT_EQ(tree.GetCurSel(), 0);

    // A child's box is one level in: from 16 to 32 pixels.
    ClickRow(1, 8);
    EXPECT_EQ(tree.GetCount(), 4) << "left of the child's box";
    EXPECT_EQ(tree.GetCurSel(), 1);
    ClickRow(1, 20);
    EXPECT_EQ(Rows(), (RowList{u"Tasks", u"MainTask", u"MainProgram", u"Fault", u"Motion"}));
    ClickRow(1, 32);  // the box's right edge collapses it again
    EXPECT_EQ(tree.GetCount(), 4);

    ClickRow(0, 0);  // the box's left edge
    EXPECT_EQ(Rows(), (RowList{u"Tasks", u"Motion"}));
    EXPECT_EQ(tree.GetCurSel(), 0);
}

TEST_F(TreeClickTest, TheExpandBoxMovesRightWithTheGutter) {
    tree.SetLeftGutterSize(20);
    ClickRow(0, 8);
    EXPECT_EQ(tree.GetCount(), 2);
    ClickRow(0, 28);
    EXPECT_EQ(tree.GetCount(), 4);
}

TEST_F(TreeClickTest, ADoubleClickOnAParentTogglesItInsteadOfTheListBoxsDoubleClick) {
    DoubleClickRow(0, 60);
    EXPECT_EQ(Rows(), (RowList{u"Tasks", u"MainTask", u"Fault", u"Motion"}));
    EXPECT_EQ(owner.Count(kDblClk), 0);
    DoubleClickRow(0, 60);
    EXPECT_EQ(Rows(), (RowList{u"Tasks", u"Motion"}));
    EXPECT_EQ(owner.Count(kDblClk), 0);

    // Left of a child's indent, and on a leaf, the list box's double click runs.
    DoubleClickRow(0, 60);
    DoubleClickRow(1, 10);
    EXPECT_EQ(tree.GetCount(), 4);
    EXPECT_EQ(tree.GetCurSel(), 1);
    EXPECT_EQ(owner.Count(kDblClk), 1);
    DoubleClickRow(3, 60);
    EXPECT_EQ(owner.Count(kDblClk), 2);
    EXPECT_EQ(tree.GetCurSel(), 3);
}

TEST_F(TreeClickTest, ADoubleClickBelowTheLastRowDoesNothingAtAll) {
    tree.SetCurSel(0);
    POINT p = Screen(60, 5 * RowHeight());
    qvtest::ClickAt(p.x, p.y);
    Pump();
    ASSERT_EQ(tree.GetCurSel(), 1) << "the list box takes a click below the rows for the last row";
    owner.commands.clear();
    qvtest::AdvanceClock(50);
    qvtest::Click();
    Pump();
    EXPECT_EQ(owner.Count(kDblClk), 0);
    EXPECT_EQ(tree.GetCount(), 2);
}

TEST_F(TreeClickTest, ClicksInTheScrollBarStripOfAFullListAreOnlyTheListBoxs) {
    for (int i = 0; i < 30; ++i) Add(u"Filler");
    ASSERT_TRUE(tree.IsVerticalScrollbarVisible());
    CRect client;
    tree.GetClientRect(&client);
    const int strip = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_TRUE(tree.IsPointOnScrollbar(CPoint(strip, 3)));
    EXPECT_FALSE(tree.IsPointOnScrollbar(CPoint(strip - 1, 3)));
    DoubleClickRow(0, strip + 2);
    EXPECT_EQ(tree.GetCount(), 32) << "not toggled";
    EXPECT_EQ(owner.Count(kDblClk), 1);
}

TEST_F(TreeClickTest, GeometryOfPointsAndRows) {
    CRect client;
    tree.GetClientRect(&client);
    const int h = RowHeight();
    EXPECT_FALSE(tree.IsVerticalScrollbarVisible());
    EXPECT_FALSE(tree.IsPointOnScrollbar(CPoint(client.right - 1, 0)));
    struct Case {
        CPoint point;
        int row;
        BOOL onDropDown;
    } cases[] = {
        {{0, 0}, 0, TRUE},
        {{10, h}, 1, TRUE},
        {{10, 2 * h}, -1, TRUE},  // below the last row
        {{-1, 0}, -1, FALSE},
        {{client.right, 0}, -1, TRUE},  // the drop-down test takes the edges, the row test does not
        {{client.right + 1, 0}, -1, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree.GetItemFromPoint(c.point), c.row) << c.point.x << "," << c.point.y;
        EXPECT_EQ(tree.IsPointOnDropDown(c.point), c.onDropDown) << c.point.x << "," << c.point.y;
    }
    tree.ResetTreeContents();
    EXPECT_EQ(tree.GetItemFromPoint(CPoint(0, 0)), -1);
    EXPECT_FALSE(tree.IsVerticalScrollbarVisible());
}

// Rows: 0 "Header" (header), 1 "Conveyor" with children, 2 separator, 3 "Mixer",
// 4 "Section" (header), 5 separator.
class TreeKeyTest : public TreeInputTest {
protected:
    void SetUp() override {
        TreeInputTest::SetUp();
        MakeTree();
        tree.AddHeader(CString(u"Header"));
        conveyor = Add(u"Conveyor");
        Add(u"Belt", conveyor);
        Add(u"Motor", conveyor);
        tree.AddSeparator();
        Add(u"Mixer");
        tree.AddHeader(CString(u"Section"));
        tree.AddSeparator();
    }
    int conveyor = -1;
};

TEST_F(TreeKeyTest, ArrowsStepOverHeadersAndSeparatorsAndStopWhereOnlyTheyRemain) {
    struct Case {
        int from;
        UINT key;
        int to;
        int selChanges;
    } cases[] = {
        {1, VK_DOWN, 3, 1},  // over the separator
        {3, VK_DOWN, 3, 0},  // only a header and a separator below
        {3, VK_UP, 1, 1},    // over the separator
        {1, VK_UP, 1, 0},    // only the header above
        {5, VK_DOWN, 5, 0},  // the last row: the list box's own step, which has nowhere to go
        {5, VK_UP, 3, 1},    // from a separator over the header
        {0, VK_DOWN, 1, 1},  // the next row is a normal one
    };
    for (const Case& c : cases) {
        tree.SetCurSel(c.from);
        owner.commands.clear();
        Press(c.key);
        EXPECT_EQ(tree.GetCurSel(), c.to) << c.from << " key " << c.key;
        EXPECT_EQ(owner.Count(kSelChange), c.selChanges) << c.from << " key " << c.key;
    }
}

TEST_F(TreeKeyTest, RightAndPlusExpandLeftAndMinusCollapseLeftClimbsToTheParent) {
    tree.SetCurSel(1);
    Press(VK_RIGHT);
    EXPECT_EQ(Rows(), (RowList{u"Header", u"Conveyor", u"Belt", u"Motor", u"", u"Mixer", u"Section", u""}));
    EXPECT_EQ(tree.GetCurSel(), 1) << "the right arrow does not move";
    Press(VK_LEFT);  // an expanded node collapses
    EXPECT_EQ(tree.GetCount(), 6);
    EXPECT_EQ(tree.GetCurSel(), 1);

    Press(VK_ADD);
    EXPECT_EQ(tree.GetCount(), 8);
    EXPECT_EQ(tree.GetCurSel(), 1);
    Press(VK_DOWN);
    Press(VK_DOWN);
    ASSERT_EQ(tree.GetCurSel(), 3);
    owner.commands.clear();
    Press(VK_LEFT);  // a leaf selects its parent and says so
    EXPECT_EQ(tree.GetCurSel(), 1);
    ASSERT_EQ(owner.Count(kSelChange), 1);
    EXPECT_EQ(owner.commands.back().id, kTreeId);
    EXPECT_EQ(owner.commands.back().from, tree.m_hWnd);
    Press(VK_SUBTRACT);
    EXPECT_EQ(tree.GetCount(), 6);

    // A collapsed root with children stays where it is.
    owner.commands.clear();
    Press(VK_LEFT);
    EXPECT_EQ(tree.GetCurSel(), 1);
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(TreeKeyTest, WithoutASelectionKeysGoToTheListBoxAndTheSpaceBarNever) {
    ASSERT_EQ(tree.GetCurSel(), LB_ERR);
    Press(VK_RIGHT);  // the list box moves the caret's selection from row 0
    EXPECT_EQ(tree.GetCount(), 6);
    EXPECT_EQ(tree.GetCurSel(), 1);
    Press(VK_SPACE);
    EXPECT_EQ(tree.GetCurSel(), 1);
}

TEST_F(TreeKeyTest, MultipleSelectionIsTheListBoxsButTheSpaceBarIsSwallowed) {
    tree.DestroyWindow();
    MakeTree(LBS_MULTIPLESEL);
    for (const char16_t* t : {u"Tag_A", u"Tag_B", u"Tag_C", u"Tag_D"}) Add(t);
    ClickRow(0, 40);
    ClickRow(2, 40);
    ClickRow(3, 40);
    ClickRow(3, 40);  // toggles off
    EXPECT_EQ(tree.GetSelCount(), 2);
    int items[4] = {-1, -1, -1, -1};
    ASSERT_EQ(tree.GetSelItems(4, items), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 2);
    Press(VK_SPACE);  // the list box would toggle the caret's row
    EXPECT_EQ(tree.GetSelCount(), 2);
    EXPECT_EQ(tree.GetSel(3), 0);
}

TEST_F(TreeInputTest, PagingNeverLeavesTheSelectionOnAHeaderOrSeparator) {
    MakeTree();
    const int visible = 200 / RowHeight();
    const int page = visible - 1;  // the list box pages by the visible rows less one
    for (int i = 0; i < 3 * visible; ++i) {
        if (i == page)
            tree.AddSeparator();
        else if (i == 2 * page)
            tree.AddHeader(CString(u"Header"));
        else
            Add(u"Row");
    }
    tree.SetCurSel(0);
    Press(VK_NEXT);  // lands on the separator: an up-arrow follows
    EXPECT_EQ(tree.GetCurSel(), page - 1);
    tree.SetCurSel(3 * page);
    Press(VK_PRIOR);  // lands on the header: a down-arrow follows
    EXPECT_EQ(tree.GetCurSel(), 2 * page + 1);
    tree.SetCurSel(1);
    Press(VK_NEXT);  // a normal row stays
    EXPECT_EQ(tree.GetCurSel(), 1 + page);
}

TEST_F(TreeInputTest, FocusChangesRepaintTheWholeControl) {
    MakeTree();
    Add(u"Row");
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(310, 0, 390, 50), &owner, 7));
    for (bool toTree : {false, true}) {
        ::ValidateRect(tree.m_hWnd, nullptr);
        ::SetFocus(toTree ? tree.m_hWnd : other.m_hWnd);
        RECT update{}, client{};
        ::GetUpdateRect(tree.m_hWnd, &update, FALSE);
        ::GetClientRect(tree.m_hWnd, &client);
        EXPECT_TRUE(::EqualRect(&update, &client)) << toTree;
    }
    other.DestroyWindow();
}

}  // namespace
}  // namespace tree_input_test
