// The list-box text and search messages answered from the nodes, and selecting nodes by
// text or item data.
#include <array>

#include "tree_list_box_input_fixture.h"

namespace tree_input_test {
namespace {

constexpr WORD kSelChange = static_cast<WORD>(LBN_SELCHANGE);

LRESULT Find(CWnd& w, UINT message, const char16_t* text, WPARAM start = static_cast<WPARAM>(-1)) {
    return w.SendMessage(message, start, reinterpret_cast<LPARAM>(text));
}

// Rows: 0 "Tasks" (collapsed: MainTask > MainProgram, Fault), 1 "Conveyor_Line"
// (expanded: 2 "Conveyor\tDINT", 3 "Belt_Speed\tREAL"), 4 separator, 5 "Mixer".
class TreeMessageTest : public TreeInputTest {
protected:
    void SetUp() override {
        TreeInputTest::SetUp();
        MakeTree();
        tasks = Add(u"Tasks", -1, false, 10);
        mainTask = Add(u"MainTask", tasks, false, 11);
        mainProgram = Add(u"MainProgram", mainTask, false, 12);
        Add(u"Fault", tasks, false, 13);
        line = Add(u"Conveyor_Line", -1, false, 20);
        Add(u"Conveyor\tDINT", line, true, 21);
        Add(u"Belt_Speed\tREAL", line, true, 22);
        tree.AddSeparator();
        Add(u"Mixer", -1, false, 30);
        ASSERT_EQ(Rows(), (RowList{u"Tasks", u"Conveyor_Line", u"Conveyor\tDINT", u"Belt_Speed\tREAL", u"", u"Mixer"}));
    }
    int tasks = -1, mainTask = -1, mainProgram = -1, line = -1;
};

TEST_F(TreeMessageTest, TextLengthAndTextAgreeOnEveryRowAndRefuseMissingRows) {
    struct Case {
        WPARAM row;
        LRESULT length;
        const char16_t* text;  // null: nothing written
    } cases[] = {
        {0, 5, u"Tasks"},
        {2, 13, u"Conveyor\tDINT"},
        {4, 0, u""},  // the separator: an empty text, no error
        {6, LB_ERR, nullptr},
        {static_cast<WPARAM>(-1), LB_ERR, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree.SendMessage(LB_GETTEXTLEN, c.row), c.length) << c.row;
        std::array<WCHAR, 32> buffer;
        buffer.fill(u'#');
        EXPECT_EQ(tree.SendMessage(LB_GETTEXT, c.row, reinterpret_cast<LPARAM>(buffer.data())), c.length) << c.row;
        if (c.text) {
            EXPECT_EQ(std::u16string(buffer.data()), c.text) << c.row;
            EXPECT_EQ(buffer[std::u16string_view(c.text).size() + 1], u'#') << "exactly the text and its NUL";
        } else {
            EXPECT_EQ(buffer[0], u'#') << "nothing written for row " << c.row;
        }
    }
    // The framework's wrapper sizes its buffer the same way.
    CString text;
    tree.GetText(3, text);
    EXPECT_EQ(text, CString(u"Belt_Speed\tREAL"));
}

TEST_F(TreeMessageTest, FindStringAndFindStringExactSearchEveryRowsSubtreeWithoutSelecting) {
    tree.SetCurSel(5);
    struct Case {
        UINT message;
        const char16_t* text;
        LRESULT row;
    } cases[] = {
        {LB_FINDSTRING, u"ta", 0},
        {LB_FINDSTRING, u"CONVEYOR", 1},  // the parent's own text comes first
        {LB_FINDSTRING, u"belt", 3},
        {LB_FINDSTRING, u"Mixer_2", LB_ERR},
        {LB_FINDSTRING, u"", LB_ERR},
        {LB_FINDSTRINGEXACT, u"conveyor", 2},  // the whole first column, ignoring case
        {LB_FINDSTRINGEXACT, u"Belt_Speed\tREAL", LB_ERR},
        {LB_FINDSTRINGEXACT, u"belt_speed", 3},
        {LB_FINDSTRINGEXACT, u"Mix", LB_ERR},
        {LB_FINDSTRINGEXACT, u"TASKS", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find(tree, c.message, c.text), c.row) << std::string(c.text, c.text + std::u16string_view(c.text).size());
        // The start row is not used.
        EXPECT_EQ(Find(tree, c.message, c.text, 4), c.row);
    }
    EXPECT_EQ(tree.GetCurSel(), 5);
    EXPECT_EQ(tree.GetCount(), 6);
    // A null text goes to the list box, which compares item data with it.
    EXPECT_EQ(Find(tree, LB_FINDSTRING, nullptr), LB_ERR);
}

TEST_F(TreeMessageTest, AMatchWithoutARowOpensTheRowSearchedOneLevelOnly) {
    // MainTask is found through row 0, which opens to show it.
    EXPECT_EQ(Find(tree, LB_FINDSTRING, u"maint"), 1);
    EXPECT_EQ(Rows()[1], u"MainTask");
    tree.Collapse(0);
    tree.SetCurSel(4);
    // MainProgram lies two levels below the collapsed row: opening row 0 does not show it,
    // the result is -1 and selecting "it" clears the selection.
    EXPECT_EQ(Find(tree, LB_SELECTSTRING, u"mainp"), LB_ERR);
    EXPECT_EQ(tree.GetCurSel(), LB_ERR);
    EXPECT_EQ(Rows()[1], u"MainTask") << "row 0 was opened one level";
    EXPECT_FALSE(tree.FindNode(mainTask)->IsExpanded());
    // Row 0 finds it first and stays open, so it stays without a row until its parent opens.
    EXPECT_EQ(Find(tree, LB_FINDSTRING, u"mainp"), LB_ERR);
    tree.Expand(1);
    EXPECT_EQ(Find(tree, LB_SELECTSTRING, u"mainp"), 2);
    EXPECT_EQ(tree.GetCurSel(), 2);
}

TEST_F(TreeMessageTest, TheExactSearchStopsAtAParentThatMatchesOnlyAsAPrefix) {
    // "Conveyor_Line" begins with "Conveyor" but is not it: its subtree is not searched, and
    // the child is found only through its own row.
    tree.Collapse(1);
    EXPECT_EQ(Find(tree, LB_FINDSTRINGEXACT, u"Conveyor"), LB_ERR);
    EXPECT_EQ(Find(tree, LB_FINDSTRING, u"Conveyor"), 1);
    tree.Expand(1);
    EXPECT_EQ(Find(tree, LB_FINDSTRINGEXACT, u"Conveyor"), 2);
}

TEST_F(TreeMessageTest, SelectStringSelectsTheRowFound) {
    EXPECT_EQ(Find(tree, LB_SELECTSTRING, u"bel"), 3);
    EXPECT_EQ(tree.GetCurSel(), 3);
    EXPECT_EQ(Find(tree, LB_SELECTSTRING, u"nothing"), LB_ERR);
    EXPECT_EQ(tree.GetCurSel(), 3) << "no match leaves the selection";
    EXPECT_TRUE(owner.commands.empty()) << "messages do not notify";
}

TEST_F(TreeMessageTest, TheHostCanSkipRowsButIsNotAskedAboutParentsWhenOnlyLeavesMatch) {
    tree.skipRow = 0;
    EXPECT_EQ(tree.FindNoCaseChildString(CString(u"Fault"), 5, 1, 0, 0), LB_ERR) << "only row 0 leads to it";
    EXPECT_EQ(tree.askedRows, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    tree.skipRow = 2;
    EXPECT_EQ(tree.FindNoCaseChildString(CString(u"Conveyor"), 8, 1, 1, 0), LB_ERR);
    // Without matching parents, rows with children are searched without asking the host,
    // and only nodes without children are compared.
    tree.askedRows.clear();
    tree.skipRow = -2;
    EXPECT_EQ(tree.FindNoCaseChildString(CString(u"Mix"), 3, 0, 0, 0), 5);
    EXPECT_EQ(tree.askedRows, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(tree.FindNoCaseChildString(CString(u"Conv"), 4, 0, 0, 0), 2) << "the leaf, not its parent";
    EXPECT_EQ(tree.FindNoCaseChildString(CString(u"Tasks"), 5, 0, 0, 0), LB_ERR);
    // The length cuts the text: the prefix is its first units.
    EXPECT_EQ(tree.FindNoCaseChildString(CString(u"Mixerxyz"), 5, 1, 0, 1), 5);
    EXPECT_EQ(tree.GetCurSel(), 5);
}

TEST_F(TreeMessageTest, SelectingByItemDataOpensTheWayAndNotifiesOnRequest) {
    EXPECT_EQ(tree.SelectItemFromItemData(12, true), 2);  // MainProgram, two levels down
    EXPECT_EQ(Rows(), (RowList{u"Tasks", u"MainTask", u"MainProgram", u"Fault", u"Conveyor_Line", u"Conveyor\tDINT",
                               u"Belt_Speed\tREAL", u"", u"Mixer"}));
    EXPECT_EQ(tree.GetCurSel(), 2);
    ASSERT_EQ(owner.Count(kSelChange), 1);
    EXPECT_EQ(owner.commands[0].id, kTreeId);
    EXPECT_EQ(owner.commands[0].from, tree.m_hWnd);

    EXPECT_EQ(tree.SelectItemFromItemData(30, false), 8);
    EXPECT_EQ(owner.Count(kSelChange), 1);
    EXPECT_EQ(tree.SelectItemFromItemData(99, true), -1);
    EXPECT_EQ(tree.GetCurSel(), 8) << "no such data: nothing changes";
    EXPECT_EQ(owner.Count(kSelChange), 1);
    // A node with children is opened too.
    tree.CollapseAllBranches();
    EXPECT_EQ(tree.SelectItemFromItemData(11, false), 1);
    EXPECT_TRUE(tree.FindNode(mainTask)->IsExpanded());
}

TEST_F(TreeMessageTest, SelectingByStringMatchesTheWholeFirstColumn) {
    struct Case {
        const char16_t* text;
        int row;
    } cases[] = {
        {u"mainprogram", 2},
        {u"BELT_SPEED", 6},  // rows shift as the tree opened for MainProgram
        {u"Belt", -1},
        {u"Belt_Speed\tREAL", -1},
        {u"Conveyor", -1},  // its parent matches only as a prefix and ends the search
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.SelectItemFromString(CString(c.text), false), c.row)
            << std::string(c.text, c.text + std::u16string_view(c.text).size());
    EXPECT_EQ(tree.GetCurSel(), 6);
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(tree.SelectItemFromString(CString(u"fault"), true), 3);
    EXPECT_EQ(owner.Count(kSelChange), 1);
}

// The search leaves out subtrees already searched inside a parent's; on trees whose names
// share prefixes at every level it must answer as searching every row's subtree does.
TEST_F(TreeInputTest, SearchingAnswersAsSearchingEveryRowsSubtree) {
    MakeTree();
    const char16_t* names[] = {u"Motor", u"Motor_1", u"motor", u"Mo", u"Motor\tINT", u"Pump"};
    std::vector<int> handles;
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 60; ++i) {
        int parent = handles.empty() || next() % 4 == 0 ? -1 : handles[next() % handles.size()];
        handles.push_back(Add(names[next() % std::size(names)], parent, next() % 3 == 0));
    }
    auto reference = [this](const CString& text, int matchParents, int whole) {
        for (int row = 0; row < tree.GetCount(); ++row) {
            auto* node = reinterpret_cast<CTreeNode*>(tree.GetItemDataPtr(row));
            int handle = node->FindNoCaseChildString(text, matchParents != 0, text.GetLength(), whole);
            if (handle != -1) return std::pair{row, handle};
        }
        return std::pair{-1, -1};
    };
    for (const char16_t* text : {u"Motor", u"mo", u"Motor_1", u"MOTOR\tint", u"Pump", u"x"}) {
        for (int matchParents : {0, 1}) {
            for (int whole : {0, 1}) {
                auto [row, handle] = reference(CString(text), matchParents, whole);
                int expected = tree.GetListboxIndex(handle);
                if (handle != -1 && expected == -1) continue;  // opens a row: checked elsewhere
                EXPECT_EQ(tree.FindNoCaseChildString(CString(text), static_cast<int>(std::u16string_view(text).size()),
                                                     matchParents, whole, 0),
                          expected)
                    << "row " << row << " parents " << matchParents << " whole " << whole;
            }
        }
    }
}

}  // namespace
}  // namespace tree_input_test
