/*
 * Tests a check-box tree whose parents follow their descendants: checking a parent checks its
 * subtree, and a change below is carried up through the ancestors. A parent's stored flag and its
 * check image are read separately, because the image is worked out from the descendants and can
 * differ from the flag when a node is changed directly. Fixed examples cover toggling, searching,
 * reports, input, drawing and tips. A random run of operations then checks after each one that
 * flags and descendants still agree.
 */
#include "controls/trees/ext_check_tree_list_box.h"

#include <random>

#include "check_tree_fixture.h"
#include "win32/virtual_keys.h"

namespace {

using namespace check_tree_test;

// Makes the members that the tests call directly public. The declaration for SetCheck brings in
// its overloads by data, by text and by node together.
class TestExTree : public QV_CExCheckBoxTreeListBox {
public:
    using QV_CExCheckBoxTreeListBox::AreChildrenChecked;
    using QV_CExCheckBoxTreeListBox::CheckAllItem;
    using QV_CExCheckBoxTreeListBox::CheckIdenticalItems;
    using QV_CExCheckBoxTreeListBox::GetParentNode;
    using QV_CExCheckBoxTreeListBox::IsThereNodeSelection;
    using QV_CExCheckBoxTreeListBox::SetCheck;
    using QV_CExCheckBoxTreeListBox::SetCheckWithChildren;
    using QV_CExCheckBoxTreeListBox::UpdateParentCheck;
};

// Short names let the expected images read as a table. A and S occur for nodes with children; U
// serves both an unchecked leaf and a parent with nothing checked below it. The values are also
// the indices in the image list, which the drawing test relies on.
constexpr int A = QV_CExCheckBoxTreeListBox::kAllChecked;
constexpr int S = QV_CExCheckBoxTreeListBox::kSomeChecked;
constexpr int C = QV_CExCheckBoxTreeListBox::kChecked;
constexpr int U = QV_CExCheckBoxTreeListBox::kUnchecked;

class ExCheckTreeTest : public CheckTreeTest<TestExTree> {
protected:
    // Plant(1) { Line1(2) { M1(3), M2(4) }, Line2(5) { M3(6) } }, Shared(7), Shared(8),
    // Other(9) { Shared(10) }; all expanded.
    static constexpr const char16_t* kShown[] = {u"Plant", u"Line1", u"M1", u"M2", u"Line2", u"M3"};
    // Shared stands three times, as the roots with data 7 and 8 and as the child with data 10, to
    // test copying between equal texts. The roots are Plant 0, Shared 1, Shared 2 and Other 3.
    void MakeSample(DWORD style = 0) {
        MakeTree(style);
        int plant = Add(u"Plant", -1, 1);
        int line1 = Add(u"Line1", plant, 2);
        Add(u"M1", line1, 3);
        Add(u"M2", line1, 4);
        int line2 = Add(u"Line2", plant, 5);
        Add(u"M3", line2, 6);
        Add(u"Shared", -1, 7);
        Add(u"Shared", -1, 8);
        int other = Add(u"Other", -1, 9);
        Add(u"Shared", other, 10);
    }
    // For a repeated text this is the first node in pre-order: N(u"Shared") is the root with data
    // 7. The other two have to be reached through GetRoots or GetAt.
    CCheckboxTreeNode* N(const char16_t* text) { return static_cast<CCheckboxTreeNode*>(Node(text)); }
    std::vector<int> Images() {
        std::vector<int> images;
        for (const char16_t* t : kShown) images.push_back(tree.GetCheckImage(N(t)));
        return images;
    }
    std::vector<DWORD> Selected() {
        CArray<DWORD, DWORD> data;
        tree.FillSelNodes(&data);
        return std::vector<DWORD>(data.GetData(), data.GetData() + data.GetSize());
    }
    // Every node with children is checked exactly when all its descendants are.
    static bool Consistent(CTreeNode* node, bool& allBelow) {
        bool all = true;
        for (INT_PTR i = 0; i < node->GetSize(); ++i) {
            bool childAll = true;
            if (!Consistent(node->GetAt(i), childAll)) return false;
            // childAll covers what lies below the child but not the child itself, so its own flag
            // is added here. For a leaf childAll stays true and the flag alone decides.
            all = all && childAll && static_cast<CCheckboxTreeNode*>(node->GetAt(i))->IsChecked();
        }
        bool checked = static_cast<CCheckboxTreeNode*>(node)->IsChecked();
        allBelow = all;
        // A leaf has nothing to agree with and always passes. With M1 checked and M2 not, all is
        // false for Line1, so a checked Line1 fails and ends the whole walk.
        return node->GetSize() == 0 || checked == all;
    }
    bool Consistent() {
        for (INT_PTR i = 0; i < tree.GetRoots().GetSize(); ++i) {
            bool all = true;
            if (!Consistent(tree.GetRoots()[i], all)) return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(ExCheckTreeTest, ImagesSummariseTheDescendantsAsChecksChange) {
    MakeSample();
    struct Step {
        const char16_t* toggle;
        std::vector<int> images;  // Plant, Line1, M1, M2, Line2, M3
    };
    const Step steps[] = {
        {nullptr, {U, U, U, U, U, U}},
        {u"M1", {S, S, C, U, U, U}},
        {u"M2", {S, A, C, C, U, U}},  // the last sibling completes Line1
        {u"M3", {A, A, C, C, A, C}},  // and then Plant
        {u"M2", {S, S, C, U, A, C}},  // one leaf off a full parent
        {u"Plant", {A, A, C, C, A, C}},  // a partly checked node is checked whole
        {u"Line1", {S, U, U, U, A, C}},
        {u"Plant", {A, A, C, C, A, C}},
        {u"Plant", {U, U, U, U, U, U}},
    };
    // The steps build on one another, and the first only looks at the start. A toggle clears a
    // node when everything below it is checked and fills it otherwise: Plant at S goes to A, and
    // only the next toggle takes it from A to U.
    for (const Step& s : steps) {
        if (s.toggle) tree.CheckAllSelectedItems(N(s.toggle));
        EXPECT_EQ(Images(), s.images) << "after step " << (&s - steps);
        EXPECT_TRUE(Consistent()) << "after step " << (&s - steps);
    }
}

TEST_F(ExCheckTreeTest, TogglingCopiesTheStateToRootsOfTheSameText) {
    MakeSample();
    tree.CheckAllSelectedItems(N(u"Shared"));  // the first Shared is a root itself
    // Both roots are already checked by the call above, which left this child alone. If the toggle
    // itself were repeated on them, they would now go off; copying the child's new state keeps
    // them on.
    tree.CheckAllSelectedItems(static_cast<CCheckboxTreeNode*>(N(u"Other")->GetAt(0)));
    // The child went from unchecked to checked, and both roots take that state.
    EXPECT_TRUE(static_cast<CCheckboxTreeNode*>(tree.GetRoots()[1])->IsChecked());
    EXPECT_TRUE(static_cast<CCheckboxTreeNode*>(tree.GetRoots()[2])->IsChecked());
    EXPECT_TRUE(N(u"Other")->IsChecked());
    CArray<CString, CString> names;
    tree.GetCheckedSingleTopLevelItemNames(&names);
    // Other is a checked root too but has a child, and the third Shared is not a root, so two
    // names remain.
    EXPECT_EQ(Texts(names), (TextList{u"Shared", u"Shared"}));
}

TEST_F(ExCheckTreeTest, SetCheckOfADeepLeafRecomputesItsAncestors) {
    MakeSample();
    // DWORD{3} picks the search by item data, here M1; a CString picks the search by text.
    tree.SetCheck(DWORD{3}, true);
    EXPECT_TRUE(N(u"M1")->IsChecked());
    EXPECT_FALSE(N(u"M2")->IsChecked()) << "not the siblings";
    EXPECT_FALSE(N(u"Line1")->IsChecked()) << "a parent is checked only when all below it are";
    EXPECT_FALSE(N(u"Plant")->IsChecked());
    EXPECT_EQ(Selected(), (std::vector<DWORD>{3}));
    tree.SetCheck(CString(u"M2"), true);
    EXPECT_TRUE(N(u"Line1")->IsChecked());
    EXPECT_FALSE(N(u"Plant")->IsChecked());
    // M2 completes Line1, so its 2 joins the list. Plant stays unchecked because Line2 is still
    // clear.
    EXPECT_EQ(Selected(), (std::vector<DWORD>{2, 3, 4}));
    // Checking a node with children takes its subtree along; unchecking clears it.
    tree.SetCheck(DWORD{5}, true);
    EXPECT_TRUE(N(u"M3")->IsChecked());
    EXPECT_TRUE(N(u"Plant")->IsChecked());
    tree.SetCheck(DWORD{2}, false);
    EXPECT_EQ(Selected(), (std::vector<DWORD>{5, 6}));
    EXPECT_FALSE(N(u"Plant")->IsChecked());
    // A root is never found.
    tree.SetCheck(DWORD{1}, true);
    // Had the root Plant been found, its subtree would have been checked, and M1 with it.
    EXPECT_FALSE(N(u"M1")->IsChecked());
    EXPECT_TRUE(Consistent());
}

TEST_F(ExCheckTreeTest, ReportsOfCheckedNodes) {
    MakeSample();
    tree.CheckAllItem();
    EXPECT_EQ(Selected(), (std::vector<DWORD>{2, 3, 4, 5, 6, 10})) << "never a root";
    CArray<CString, CString> leaves;
    tree.GetCheckedLeafItemNames(&leaves);
    // Shared is listed once, for the child of Other; the two roots of that text have no children
    // but are left out as roots.
    EXPECT_EQ(Texts(leaves), (TextList{u"M1", u"M2", u"M3", u"Shared"}));
    EXPECT_TRUE(tree.IsThereNodeSelection());
    EXPECT_TRUE(tree.IsAnyLeafChecked());
    bool all = false;
    EXPECT_TRUE(tree.AreChildrenChecked(N(u"Plant"), all));
    EXPECT_TRUE(all);
    // The variable still holds true from the call before, so the next line also shows that it is
    // written when the answer is false.
    EXPECT_FALSE(tree.AreChildrenChecked(N(u"M1"), all));
    EXPECT_FALSE(all) << "a node without children has no descendants to be all checked";
    CString text;
    EXPECT_EQ(tree.GetParentNode(N(u"M1"), 0, text), N(u"Plant"));
    EXPECT_EQ(text, CString(u"Plant"));
    // Unlike the two-state tree, which returns the node itself when asked for its own level, this
    // one returns null: Line1 is already at level 1.
    EXPECT_EQ(tree.GetParentNode(N(u"Line1"), 1, text), nullptr);
}

TEST_F(ExCheckTreeTest, ClearAllChecksClearsEveryNode) {
    MakeSample();
    tree.CheckAllItem();
    tree.ClearAllChecks();
    EXPECT_TRUE(Selected().empty()) << "nodes with children below the roots are cleared too";
    EXPECT_FALSE(tree.IsThereNodeSelection());
    EXPECT_FALSE(tree.IsAnyLeafChecked());
    EXPECT_EQ(Images(), (std::vector<int>{U, U, U, U, U, U}));
}

TEST_F(ExCheckTreeTest, OnlyARootsOwnFlagMakesAnyLeafChecked) {
    MakeSample();
    // Set on the node directly, so nothing is copied to the other Shared and this childless root
    // is the one checked node.
    static_cast<CCheckboxTreeNode*>(tree.GetRoots()[1])->SetChecked(true);
    EXPECT_TRUE(tree.IsAnyLeafChecked());
    EXPECT_FALSE(tree.IsThereNodeSelection()) << "the roots' own flags are not looked at";
}

TEST_F(ExCheckTreeTest, CheckItemsChecksMatchesAndKeepsParentsInStep) {
    MakeSample();
    CArray<CString, CString> texts;
    for (const char16_t* t : {u"M1", u"m2", u"Line2", u"Plant", u"Shared"}) texts.Add(CString(t));
    tree.CheckItems(&texts);
    // M1 matches but m2 does not, so Line1 is only partly checked. Line2 takes M3 along and is
    // full, which leaves Plant with some of its descendants checked.
    EXPECT_EQ(Images(), (std::vector<int>{S, S, C, U, A, C})) << "Plant has children: not compared itself";
    EXPECT_TRUE(static_cast<CCheckboxTreeNode*>(tree.GetRoots()[1])->IsChecked());
    EXPECT_TRUE(N(u"Other")->IsChecked()) << "its only child matched";
    EXPECT_TRUE(Consistent());
}

TEST_F(ExCheckTreeTest, EveryChangeKeepsParentsCheckedExactlyWhenAllBelowAre) {
    MakeSample();
    // The fixed seed repeats the same operations on each run, so a reported operation number can
    // be reached again.
    std::mt19937 random(7);
    const std::vector<const char16_t*> names = {u"Plant", u"Line1", u"M1", u"M2", u"Line2", u"M3", u"Other"};
    for (int i = 0; i < 300; ++i) {
        CCheckboxTreeNode* node = N(names[random() % names.size()]);
        const bool check = random() % 2 == 0;
        switch (random() % 6) {
        case 0: tree.CheckAllSelectedItems(node); break;
        // For Plant and Other the searches by data and by text find nothing, as both are roots;
        // such a round must simply leave the tree consistent.
        case 1: tree.SetCheck(node->GetItemData(), check); break;
        case 2: tree.SetCheck(node->GetDisplayText(), check); break;
        case 3: tree.SetCheck(node, check, random() % 2 == 0); break;
        case 4: tree.SetCheckWithChildren(node, check); break;
        default: tree.CheckIdenticalItems(N(u"Shared"), check); break;
        }
        // Stops at the first break of the rule, since later operations would start from a tree
        // that is already out of step.
        ASSERT_TRUE(Consistent()) << "after operation " << i;
    }
}

TEST_F(ExCheckTreeTest, ClickInTheGutterTogglesTheSubtree) {
    MakeSample();
    ClickRow(Row(u"Line1"), 5);
    EXPECT_TRUE(N(u"M1")->IsChecked());
    EXPECT_TRUE(N(u"M2")->IsChecked());
    EXPECT_EQ(tree.GetCurSel(), Row(u"Line1"));
    // Without parent checks a parent shows no image, and its gutter still toggles.
    tree.IncludeParentChecks(false);
    // -1 stands for no image. Leaves keep theirs, as M1 shows.
    EXPECT_EQ(tree.GetCheckImage(N(u"Line1")), -1);
    EXPECT_EQ(tree.GetCheckImage(N(u"M1")), C);
    ClickRow(Row(u"Line1"), 5);
    EXPECT_FALSE(N(u"M1")->IsChecked());
    // The expand box right of the gutter still collapses.
    ClickRow(Row(u"Line1"), 16 + 16 + 8);
    EXPECT_EQ(Row(u"M1"), -1);
    EXPECT_FALSE(N(u"M1")->IsChecked());
}

TEST_F(ExCheckTreeTest, SpaceBarTogglesTheFirstSelectedRow) {
    MakeSample(LBS_MULTIPLESEL);
    // The two rows lie in different subtrees, so neither toggle undoes the other. M3 is not
    // selected and is checked through its parent Line2.
    for (const char16_t* t : {u"M1", u"Line2"}) tree.SetSel(Row(t), TRUE);
    Press(VK_SPACE);
    EXPECT_TRUE(N(u"M1")->IsChecked()) << "every selected row is toggled";
    EXPECT_TRUE(N(u"M3")->IsChecked());
    EXPECT_TRUE(Consistent());
    Press('A');
    EXPECT_TRUE(N(u"M1")->IsChecked()) << "other characters do nothing";
}

TEST_F(ExCheckTreeTest, DrawsTheCheckImageAtTheRowsCorner) {
    MakeSample();
    tree.SetCheck(DWORD{3}, true);
    tree.AddHeader(CString(u"Header"));
    tree.AddSeparator();
    auto cornerImages = [&](int row) {
        std::vector<std::int64_t> images;
        // The first argument is the image index, the next two the position. Keeping only what is
        // drawn at 0, 0 leaves out the images the tree draws further right.
        for (const auto& r : DrawRow(row).Find("ImageList_DrawEx"))
            if (r.args[1] == 0 && r.args[2] == 0) images.push_back(r.args[0]);
        return images;
    };
    EXPECT_EQ(cornerImages(Row(u"Line1")), std::vector<std::int64_t>{S});
    EXPECT_EQ(cornerImages(Row(u"M1")), std::vector<std::int64_t>{C});
    EXPECT_EQ(cornerImages(Row(u"M2")), std::vector<std::int64_t>{U});
    EXPECT_TRUE(cornerImages(Row(u"Header")).empty());
    EXPECT_TRUE(cornerImages(tree.GetCount() - 1).empty()) << "the separator";
    // The images of bitmap 3336 are the two-state tree's classic sunken box, drawn on the row's
    // window-coloured background: pixel for pixel what DrawFrameControl draws there.
    auto corner = [&](const DrawnRow& drawn) {
        // Pixels are collected row by row, so the one at x, y has the index y * 16 + x, as in
        // classicBox below. The row must be at least 16 pixels high.
        std::vector<COLORREF> out;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) out.push_back(drawn.canvas.Pixel(x, y));
        return out;
    };
    auto classicBox = [](UINT state) {
        qvtest::Canvas canvas = qvtest::CreateCanvas(16, 16, GetSysColor(COLOR_WINDOW));
        RECT box{0, 0, 16, 16};
        ::DrawFrameControl(canvas.dc, &box, DFC_BUTTON, state);
        std::vector<COLORREF> out;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) out.push_back(canvas.Pixel(x, y));
        // The DC goes first, because a bitmap must not be deleted while it is selected into one.
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        return out;
    };
    EXPECT_EQ(corner(DrawRow(Row(u"M1"))), classicBox(DFCS_BUTTONCHECK | DFCS_CHECKED));
    EXPECT_EQ(corner(DrawRow(Row(u"M2"))), classicBox(DFCS_BUTTONCHECK));
    // Some descendants checked: the undetermined box, a grey mark on the dotted well.
    EXPECT_EQ(corner(DrawRow(Row(u"Line1"))), classicBox(DFCS_BUTTON3STATE | DFCS_CHECKED));
    // All checked: the check mark with a small navy plus below its right arm.
    tree.SetCheck(DWORD{4}, true);
    std::vector<COLORREF> all = corner(DrawRow(Row(u"Line1")));
    std::vector<COLORREF> tick = classicBox(DFCS_BUTTONCHECK | DFCS_CHECKED);
    const COLORREF navy = RGB(0, 0, 128);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A plus of five pixels centred on 12, 12: columns 11 to 13 in row 12 and rows 11 to
            // 13 in column 12. The other pixels must equal the plain tick.
            const bool plus = (y == 12 && x >= 11 && x <= 13) || (x == 12 && y >= 11 && y <= 13);
            EXPECT_EQ(all[y * 16 + x], plus ? navy : tick[y * 16 + x]) << x << "," << y;
        }
}

TEST_F(ExCheckTreeTest, ImagesFollowNodesThatComeAndGo) {
    MakeSample();
    tree.CheckAllSelectedItems(N(u"Line1"));
    ASSERT_EQ(tree.GetCheckImage(N(u"Line1")), A);
    // A new unchecked child: the parent's own flag still says checked, its image does not.
    int line1 = N(u"Line1")->GetTreeNodeItemHandle();
    Add(u"M9", line1, 11);
    EXPECT_EQ(tree.GetCheckImage(N(u"Line1")), S);
    EXPECT_TRUE(tree.DeleteItemByIndex(Row(u"M9")));
    // No check call was made since the child was added, so the image is worked out from the
    // children present and no stale result may be kept.
    EXPECT_EQ(tree.GetCheckImage(N(u"Line1")), A);
    // A flag set on the node directly shows as well; Line2's own flag is a descendant of Plant
    // that stays unchecked until the ancestors are recomputed.
    N(u"M3")->SetChecked(true);
    // Line2 shows all checked although its own flag is off: a node's image looks only below it.
    // Plant counts that flag of Line2 and so stays at S.
    EXPECT_EQ(tree.GetCheckImage(N(u"Line2")), A);
    EXPECT_EQ(tree.GetCheckImage(N(u"Plant")), S);
    // Starting from M3, this sets Line2's flag, the last one missing below Plant.
    tree.UpdateParentCheck(N(u"M3"), true);
    EXPECT_EQ(tree.GetCheckImage(N(u"Plant")), A);
}

TEST_F(ExCheckTreeTest, TheTipOverAnImageSaysWhatIsIncluded) {
    MakeSample();
    // Data 3 is M1, which fills half of Line1; data 6 is M3, the only child of Line2. Other is
    // left with nothing checked, so each wording occurs once.
    tree.SetCheck(DWORD{3}, true);
    tree.SetCheck(DWORD{6}, true);
    const struct {
        const char16_t* row;
        const char16_t* tip;
    } cases[] = {
        {u"M1", u"Included"},
        {u"M2", u"Not included"},
        {u"Line1", u"Some children are included"},
        {u"Line2", u"All children are included"},
        {u"Other", u"No children are included"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tip(Row(c.row), 5), c.tip);
    tree.IncludeParentChecks(false);
    EXPECT_EQ(Tip(Row(u"Line1"), 5), u"Some children are included") << "the tip does not depend on the image";
    // Starts at a value that is no answer, to show that the column is set to -1 even when there is
    // no row.
    int column = 7;
    EXPECT_EQ(tree.GetTextUnderPoint(CPoint(5, 2), -1, column), CString());
    EXPECT_EQ(column, -1);
    EXPECT_EQ(Tip(Row(u"M1"), 120), u"") << "right of the gutter: the tree's own tip, and the text fits";
}
