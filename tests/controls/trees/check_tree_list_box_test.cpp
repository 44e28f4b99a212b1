/*
 * Drives a check-box tree whose flags stand on their own: checking a node leaves its parent and
 * its children as they are. The tests change flags through a search by data or text, through a
 * node, or through injected clicks and the space bar, and read them back from the nodes or from
 * the tree's reports. Nodes with children carry a flag too but show no box, so several tests ask
 * for that flag directly. The last tests look at drawn rows and at the tooltip.
 */
#include "controls/trees/check_tree_list_box.h"

#include "check_tree_fixture.h"
#include "win32/drawing.h"
#include "win32/tooltips.h"
#include "win32/virtual_keys.h"

namespace {

using namespace check_tree_test;

class TestCheckTree : public QV_CCheckBoxTreeListBox {
public:
    HWND TipWindow() { return m_pToolTip ? m_pToolTip->m_hWnd : nullptr; }
    using QV_CCheckBoxTreeListBox::GetParentNode;
    using QV_CCheckBoxTreeListBox::SetCheck;
};

class CheckBoxTreeTest : public CheckTreeTest<TestCheckTree> {
protected:
    // Plant { Line { M1, M2 }, M3 }, Spare, Tools { Saw }; all expanded.
    void MakeSample(DWORD style = 0) {
        MakeTree(style);
        // The last argument is the item data, 1 to 8 in pre-order, so a reported 3 is M1 and a
        // reported 8 is Saw.
        int plant = Add(u"Plant", -1, 1);
        int line = Add(u"Line", plant, 2);
        Add(u"M1", line, 3);
        Add(u"M2", line, 4);
        Add(u"M3", plant, 5);
        Add(u"Spare", -1, 6);
        int tools = Add(u"Tools", -1, 7);
        Add(u"Saw", tools, 8);
    }
    // The text must be in the tree: a null result of Node is not caught here.
    bool Checked(const char16_t* text) { return static_cast<ACheckboxTreeNode*>(Node(text))->IsChecked(); }
    TextList CheckedNames() {
        CArray<CString, CString> names;
        tree.GetCheckedItemNames(&names);
        return Texts(names);
    }
};

}  // namespace

TEST_F(CheckBoxTreeTest, CheckAllItemSetsOnlyNodesWithoutChildren) {
    MakeSample();
    tree.CheckAllItem(true);
    // Spare is checked as well but, being a root, is missing here and turns up in the parents'
    // list below.
    EXPECT_EQ(CheckedNames(), (TextList{u"M1", u"M2", u"M3", u"Saw"}));
    CArray<CString, CString> roots;
    tree.GetCheckedParentItemNames(&roots);
    EXPECT_EQ(Texts(roots), TextList{u"Spare"}) << "only the root without children";
    CArray<DWORD, DWORD> data;
    tree.FillSelNodes(&data);
    // Four entries from 3 to 8 match the four names above; a fifth would mean that Spare's 6 had
    // slipped in.
    ASSERT_EQ(data.GetSize(), 4);
    EXPECT_EQ(data[0], 3u);
    EXPECT_EQ(data[3], 8u);
    tree.CheckAllItem(false);
    EXPECT_TRUE(CheckedNames().empty());
}

TEST_F(CheckBoxTreeTest, SearchBelowTheRootsFindsTheLastMatchOfTheFirstRootWithOne) {
    MakeTree();
    // R1 { A { X(5) }, B(5) { Y(5) } }, R2(9) { C { E(9) }, D { H(9) } }, R3 { F(11) { G(11) } }
    int r1 = Add(u"R1", -1, 1);
    int a = Add(u"A", r1, 2);
    Add(u"X", a, 5);
    int b = Add(u"B", r1, 5);
    Add(u"Y", b, 5);
    int r2 = Add(u"R2", -1, 9);
    int c = Add(u"C", r2, 0);
    Add(u"E", c, 9);
    int d = Add(u"D", r2, 0);
    Add(u"H", d, 9);
    int r3 = Add(u"R3", -1, 0);
    int f = Add(u"F", r3, 11);
    Add(u"G", f, 11);
    struct Case {
        DWORD data;
        const char16_t* found;  // null: nothing is checked
    };
    const Case cases[] = {
        {5, u"B"},      // a later sibling matching itself wins over X deeper in A
        {9, u"H"},      // R2 itself is never compared; H in a later sibling's subtree replaces E
        {11, u"F"},     // a matching child ends the walk: G below it is not looked at
        {1, nullptr},   // only a root carries it
        {42, nullptr},
    };
    for (const Case& c : cases) {
        tree.CheckAllItem(false);
        // CheckAllItem passes over nodes with children, so B, checked by the first case, would
        // still be checked in the next one unless it is cleared by hand.
        for (const char16_t* inner : {u"A", u"B", u"C", u"D", u"F", u"R1", u"R2", u"R3"})
            static_cast<ACheckboxTreeNode*>(Node(inner))->SetChecked(false);
        tree.SetCheck(c.data, true);
        CArray<CString, CString> names;
        tree.GetCheckedItemNames(&names);
        // The list holds nodes with children too, as long as they are not roots, so B and F can
        // show up. A single name also proves that the earlier match, X or E, was left unchecked.
        EXPECT_EQ(Texts(names), c.found ? TextList{c.found} : TextList{}) << "data " << c.data;
    }
    // By text: case-sensitive, the same walk.
    tree.SetCheck(CString(u"y"), true);
    EXPECT_FALSE(Checked(u"Y"));
    tree.SetCheck(CString(u"Y"), true);
    EXPECT_TRUE(Checked(u"Y"));
}

TEST_F(CheckBoxTreeTest, SetCheckOfANodeLeavesExpandedOrForcedParentsAlone) {
    MakeSample();
    // The sample is fully expanded; this makes Tools the one collapsed parent, while Line stays
    // open.
    tree.Collapse(Row(u"Tools"));
    struct Case {
        const char16_t* node;
        bool force;
        bool changes;
    };
    const Case cases[] = {
        {u"M1", false, true},    {u"M1", true, true},      // a leaf always
        {u"Tools", false, true}, {u"Tools", true, false},  // collapsed parent unless forced
        {u"Line", false, false}, {u"Line", true, false},   // expanded parent never
    };
    for (const Case& c : cases) {
        auto* node = static_cast<CTwoStateCheckboxTreeNode*>(Node(c.node));
        // Clears the flag on the node itself, past the tree's rule for parents. Without it the
        // second M1 case would pass on the flag left by the first.
        node->SetChecked(false);
        tree.SetCheck(node, true, c.force);
        EXPECT_EQ(node->IsChecked(), c.changes) << "case " << (&c - cases) << " force " << c.force;
    }
}

TEST_F(CheckBoxTreeTest, CheckItemsComparesRootsOnlyWithoutChildren) {
    MakeSample();
    CArray<CString, CString> texts;
    // One text for each situation: a root with children, an inner node, a wrong letter case, a
    // leaf and a root without children.
    for (const char16_t* t : {u"Plant", u"Line", u"m1", u"M3", u"Spare"}) texts.Add(CString(t));
    tree.CheckItems(&texts);
    EXPECT_FALSE(Checked(u"Plant"));
    EXPECT_TRUE(Checked(u"Line"));
    EXPECT_FALSE(Checked(u"M1")) << "case-sensitive";
    EXPECT_TRUE(Checked(u"M3"));
    EXPECT_TRUE(Checked(u"Spare"));
}

TEST_F(CheckBoxTreeTest, GetParentNodeClimbsToTheLevel) {
    MakeSample();
    CString text(u"unchanged");
    auto* m1 = static_cast<ACheckboxTreeNode*>(Node(u"M1"));
    EXPECT_EQ(tree.GetParentNode(m1, 2, text), m1);
    EXPECT_EQ(text, CString(u"unchanged"));
    EXPECT_EQ(tree.GetParentNode(m1, 0, text), Node(u"Plant"));
    EXPECT_EQ(text, CString(u"Plant"));
}

TEST_F(CheckBoxTreeTest, ClickInTheGutterTogglesAndSelects) {
    MakeSample();
    const int m1 = Row(u"M1");
    // The gutter is 16 pixels wide, so x = 5 lies in it. ClickRow moves the clock past the
    // double-click time, which makes the second click on this row a toggle of its own.
    ClickRow(m1, 5);
    EXPECT_TRUE(Checked(u"M1"));
    EXPECT_EQ(tree.GetCurSel(), m1);
    ClickRow(m1, 5);
    EXPECT_FALSE(Checked(u"M1"));
    // Beside the gutter only selects.
    ClickRow(m1, 100);
    EXPECT_FALSE(Checked(u"M1"));
    // A parent's hidden flag toggles; its rows stay as they were.
    const int rows = tree.GetCount();
    ClickRow(Row(u"Line"), 5);
    EXPECT_TRUE(Checked(u"Line"));
    EXPECT_EQ(tree.GetCount(), rows);
    EXPECT_FALSE(Checked(u"M1"));
    // The expand box right of the gutter still opens and closes.
    ClickRow(Row(u"Plant"), 16 + 8);
    // Plant is at level 0, so its expand box starts right after the gutter, and 8 pixels further
    // hits it. Closing it hides Line, M1, M2 and M3, which leaves 4 of the 8 rows.
    EXPECT_EQ(tree.GetCount(), 4) << "Plant, Spare, Tools, Saw";
}

TEST_F(CheckBoxTreeTest, SpaceBarTogglesTheSelectedRow) {
    MakeSample();
    tree.SetCurSel(Row(u"M2"));
    Press(VK_SPACE);
    EXPECT_TRUE(Checked(u"M2"));
    Press(VK_SPACE);
    EXPECT_FALSE(Checked(u"M2"));
}

TEST_F(CheckBoxTreeTest, SpaceBarWithMultipleSelectionTogglesEverySelectedNodeOnce) {
    MakeSample(LBS_MULTIPLESEL);
    // M2 starts checked so that toggling can be told from setting: it must go off while Line and
    // Saw go on. M1 is not selected and must not follow its parent Line.
    static_cast<ACheckboxTreeNode*>(Node(u"M2"))->SetChecked(true);
    for (const char16_t* t : {u"Line", u"M2", u"Saw"}) tree.SetSel(Row(t), TRUE);
    Press(VK_SPACE);
    EXPECT_TRUE(Checked(u"Line")) << "nodes with children are toggled too";
    EXPECT_FALSE(Checked(u"M2"));
    EXPECT_TRUE(Checked(u"Saw"));
    EXPECT_FALSE(Checked(u"M1"));
}

TEST_F(CheckBoxTreeTest, LeavesDrawACheckBoxInTheGutter) {
    MakeSample();
    static_cast<ACheckboxTreeNode*>(Node(u"M1"))->SetChecked(true);
    const int h = RowHeight();
    auto frames = [&](const char16_t* text) { return DrawRow(Row(text)).Find("DrawFrameControl"); };
    auto checked = frames(u"M1");
    ASSERT_EQ(checked.size(), 1u);
    // The box is as wide as the gutter and as high as the row; the last argument is the state,
    // which is what differs for M2 below.
    EXPECT_EQ(checked[0].args, (std::vector<std::int64_t>{0, 0, 16, h, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED}));
    auto unchecked = frames(u"M2");
    ASSERT_EQ(unchecked.size(), 1u);
    EXPECT_EQ(unchecked[0].args.back(), static_cast<std::int64_t>(DFCS_BUTTONCHECK));
    EXPECT_TRUE(frames(u"Line").empty()) << "a node with children shows no box";
    // The tick is drawn inside the box, right of which the tree's own drawing starts.
    auto ink = [&](const char16_t* text) {
        auto drawn = DrawRow(Row(text));
        int n = 0;
        // Columns 3 to 12 keep clear of the box's left and right edges. The count of 0 for M2
        // shows that the pixels found for M1 come from the tick and not from the frame or the
        // row's text.
        for (int y = 0; y < h; ++y)
            for (int x = 3; x < 13; ++x) n += drawn.canvas.Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        return n;
    };
    EXPECT_GT(ink(u"M1"), 10) << "the tick";
    EXPECT_EQ(ink(u"M2"), 0);
}

TEST_F(CheckBoxTreeTest, TheTipOverABoxSaysWhetherTheNodeIsIncluded) {
    MakeSample();
    static_cast<ACheckboxTreeNode*>(Node(u"M1"))->SetChecked(true);
    EXPECT_EQ(Tip(Row(u"M1"), 5), u"Included");
    EXPECT_EQ(Tip(Row(u"M2"), 16), u"Not included") << "the gutter's last column still counts";
    EXPECT_EQ(Tip(Row(u"Line"), 5), u"") << "a node with children has no box";
    EXPECT_EQ(Tip(-1, 5), u"");
    EXPECT_EQ(Tip(Row(u"M1"), 120), u"") << "right of the gutter: the tree's own tip, and the text fits";

    // Through the pointer: two rests on the box show the tip.
    Rest(Row(u"M1"), 6);
    ASSERT_NE(tree.TipWindow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(tree.TipWindow()));
    WCHAR buffer[64] = {};
    TOOLINFOW tool{};
    // The tooltip finds a tool by hwnd and uId, which stays 0 here, and copies its text to
    // lpszText; wParam limits the copy to the 64 characters of the buffer.
    tool.cbSize = sizeof(tool);
    tool.hwnd = tree.m_hWnd;
    tool.lpszText = buffer;
    ::SendMessageW(tree.TipWindow(), TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::u16string(buffer), u"Included");
}
