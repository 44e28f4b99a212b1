/*
 * Pins down how CTreeNode stores, searches, walks and frees a tree in which each node is itself
 * the array of its children. Most tests share one six-node tree whose handles deliberately do not
 * follow pre-order, so a search result shows which node was reached first. Linking a child takes
 * two steps, telling it its parent and adding it to the parent's array, after which deleting the
 * parent deletes the child too. The later tests use a recording visitor to observe the order of a
 * walk, and compare the prefix helper of the searches with plain string comparison.
 */
#include "controls/trees/tree_node.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a child with the next handle and links it the way the list box does.
CTreeNode* AddChild(CTreeNode* parent, const CString& text, int handle, DWORD data = 0) {
    // Ownership passes to the parent at Add, so callers keep the returned pointer for access and
    // must not delete it.
    auto* child = new CTreeNode(text, 1, 2, data, handle, parent);
    child->SetLevel(parent->GetLevel() + 1);
    parent->Add(child);
    return child;
}

// Members are initialised in declaration order, so each parent must be declared above its
// children. Pre-order is root, a, a1, a2, a3, b, which gives handles 0, 1, 3, 4, 5, 2. The root is
// held by value and its destructor frees the other five nodes.
struct TreeFixture : ::testing::Test {
    // root
    //   a          (children a1, a2, a3)
    //   b
    CTreeNode root{CString(u"root"), 0, 0, 100, 0, nullptr};
    // The tabs make three columns; the whole-column searches below compare against "Alpha" alone.
    CTreeNode* a = AddChild(&root, u"Alpha\tDINT\tfirst", 1, 101);
    CTreeNode* b = AddChild(&root, u"Beta", 2, 102);
    CTreeNode* a1 = AddChild(a, u"Alpha_1", 3, 103);
    CTreeNode* a2 = AddChild(a, u"alphabet", 4, 104);
    CTreeNode* a3 = AddChild(a, u"Gamma", 5, 105);
};

}  // namespace

TEST(TreeNode, ConstructorsSetTheDocumentedDefaults) {
    CTreeNode plain;
    EXPECT_FALSE(plain.IsExpanded());
    EXPECT_EQ(plain.GetParent(), nullptr);
    EXPECT_EQ(plain.GetTreeNodeItemHandle(), -1);
    EXPECT_EQ(plain.GetImageIndex(0), -1);
    EXPECT_EQ(plain.GetLevel(), 0);
    EXPECT_EQ(plain.GetItemData(), 0u);
    EXPECT_TRUE(plain.DrawLines());
    EXPECT_FALSE(plain.IsSeparator());
    EXPECT_FALSE(plain.IsHeader());

    CTreeNode empty(CString(), 3, 4, 9, 7, nullptr);
    EXPECT_TRUE(empty.IsSeparator()) << "a node built with an empty text is a separator";
    CTreeNode named(CString(u"x"), 3, 4, 9, 7, nullptr);
    EXPECT_FALSE(named.IsSeparator());
    EXPECT_EQ(named.GetTreeNodeItemHandle(), 7);
    EXPECT_EQ(named.GetItemData(), 9u);
}

// Column n takes its normal image from index 2n and its selected image from 2n + 1. With five
// entries, column 1 finds 21 at index 3 and column 2 finds 30 at index 4, while its selected image
// would be index 5, past the end, and gives -1.
TEST(TreeNode, ImageIndicesComeInPairsPerColumn) {
    CTreeNode one(CString(u"x"), 5, 6, 0, 1, nullptr);
    EXPECT_EQ(one.GetImageIndex(0), 5);
    EXPECT_EQ(one.GetSelectedImageIndex(0), 6);
    EXPECT_EQ(one.GetImageIndex(1), -1);
    EXPECT_EQ(one.GetSelectedImageIndex(1), -1);
    EXPECT_EQ(one.GetImageIndex(-1), -1);

    QV_CImageIndexArray images;
    for (int i : {10, 11, 20, 21, 30}) images.Add(i);
    CTreeNode three(CString(u"x"), images, 0, 1, nullptr);
    images.SetAt(0, 99);  // the node holds its own copy
    EXPECT_EQ(three.GetImageIndex(0), 10);
    EXPECT_EQ(three.GetSelectedImageIndex(1), 21);
    EXPECT_EQ(three.GetImageIndex(2), 30);
    EXPECT_EQ(three.GetSelectedImageIndex(2), -1) << "the array is one short of the pair";
}

TEST(TreeNode, ImageIndexArrayCopiesElementByElement) {
    QV_CImageIndexArray a;
    a.Add(1);
    a.Add(2);
    QV_CImageIndexArray b(a);
    QV_CImageIndexArray c;
    c.Add(7);
    // Assignment replaces the old contents: the 7 is gone and the size is 2, not 3.
    c = a;
    a.SetAt(0, 50);
    ASSERT_EQ(b.GetSize(), 2);
    ASSERT_EQ(c.GetSize(), 2);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 2);
}

// Both setters ignore a request to expand b because it has no children; a has three and takes the
// flag.
TEST_F(TreeFixture, ExpandNeverMarksALeafExpanded) {
    b->Expand(TRUE);
    EXPECT_FALSE(b->IsExpanded());
    b->SetExpandFlag(TRUE);
    EXPECT_FALSE(b->IsExpanded());
    a->Expand(TRUE);
    EXPECT_TRUE(a->IsExpanded());
    a->SetExpandFlag(FALSE);
    EXPECT_FALSE(a->IsExpanded());
}

TEST_F(TreeFixture, CountsRowsShownBelowExpandedNodes) {
    // root expanded with two children, one of them expanded with three children: 5 rows.
    root.Expand(TRUE);
    a->Expand(TRUE);
    // The node asked is not counted itself: two children of root plus three below a make 5.
    EXPECT_EQ(root.ComputeNumberOfExpandedNodesShowing(), 5);
    EXPECT_EQ(a->ComputeNumberOfExpandedNodesShowing(), 3);
    root.Expand(FALSE);
    EXPECT_EQ(root.ComputeNumberOfExpandedNodesShowing(), 0) << "collapsed, whatever its children are";
    // Unlike the row count, this one includes the node itself and ignores the expand state: 1 + 2
    // + 3 = 6.
    EXPECT_EQ(root.GetNumberOfNodes(), 6);
    EXPECT_EQ(a->GetNumberOfChildren(), 3);
}

TEST_F(TreeFixture, LastNodeOfParent) {
    // A node without a parent counts as the last one, which is also why a, a child of the root,
    // passes the parent test below.
    EXPECT_TRUE(root.IsLastNodeOfParent());
    EXPECT_TRUE(root.IsParentLastNodeOfParent());
    EXPECT_FALSE(a->IsLastNodeOfParent());
    EXPECT_TRUE(b->IsLastNodeOfParent());
    EXPECT_TRUE(a3->IsLastNodeOfParent());
    EXPECT_FALSE(a3->IsParentLastNodeOfParent());
    EXPECT_TRUE(a->IsParentLastNodeOfParent()) << "a's parent is a root";
    EXPECT_EQ(root.GetNodeIndex(b), 1);
    // The index covers direct children; a1 is a grandchild of root and so is not found.
    EXPECT_EQ(root.GetNodeIndex(a1), -1);
}

TEST_F(TreeFixture, FindsNodesInPreOrder) {
    EXPECT_EQ(root.FindNode(4), a2);
    // The search starts with the node it is called on, before its children.
    EXPECT_EQ(root.FindNode(0), &root);
    EXPECT_EQ(root.FindNode(42), nullptr);
    EXPECT_EQ(root.FindNodeFromItemData(105), a3);
    EXPECT_EQ(root.FindNodeFromItemData(7), nullptr);
    // A duplicate handle deeper in the first subtree wins over a later sibling.
    a1->SetHandle(2);
    EXPECT_EQ(root.FindNode(2), a1);
}

TEST_F(TreeFixture, NoCaseSearchByPrefix) {
    // The result is a handle, or -1 for no match. With matchParents false, nodes that have
    // children are passed over but their subtrees are still searched. A nonzero wholeFirstColumn
    // also requires the matched prefix to end at a tab or at the end of the text.
    struct Case {
        const char16_t* text;
        bool matchParents;
        int length;
        int wholeFirstColumn;
        int expected;
    };
    const Case cases[] = {
        {u"alpha", true, 5, 0, 1},       // the parent matches first
        {u"alpha", false, 5, 0, 3},      // parents skipped: first leaf "Alpha_1"
        {u"ALPHAB", false, 6, 0, 4},     // case ignored
        {u"gam", false, 3, 0, 5},
        {u"delta", true, 5, 0, -1},
        {u"alpha", true, 5, 1, 1},       // whole first column "Alpha" equals "alpha"
        {u"ALPHA", true, 5, 1, 1},       // in other letter case, before a tab and more columns
        {u"alphab", true, 6, 1, -1},     // "alphabet" is the text followed by further letters
        {u"alphabet", true, 8, 1, 4},
        {u"Bet", true, 3, 1, -1},        // "Beta" starts with "Bet" but its first column is longer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root.FindNoCaseChildString(CString(c.text), c.matchParents, c.length, c.wholeFirstColumn), c.expected)
            << CString(c.text).GetLength() << " units, matchParents " << c.matchParents;
    }
}

TEST(TreeNode, WholeColumnMismatchStopsTheSubtree) {
    // "Alpha" matches the prefix "Alph" but not the whole text, so its child "ALPH", which would
    // match both, is not searched; the search goes on with the next sibling.
    CTreeNode root(CString(u"root"), 0, 0, 0, 0, nullptr);
    CTreeNode* alpha = AddChild(&root, u"Alpha", 1);
    AddChild(alpha, u"ALPH	child", 2);
    // The node the search is called on is compared as well, so the mismatch of "Alpha" ends this
    // call at once.
    EXPECT_EQ(alpha->FindNoCaseChildString(CString(u"Alph"), true, 4, 1), -1);
    EXPECT_EQ(root.FindNoCaseChildString(CString(u"Alph"), true, 4, 1), -1);
    AddChild(&root, u"alph", 3);
    EXPECT_EQ(root.FindNoCaseChildString(CString(u"Alph"), true, 4, 1), 3);
    // Without matching parents, "Alpha" is not compared and its child is found.
    EXPECT_EQ(root.FindNoCaseChildString(CString(u"Alph"), false, 4, 1), 2);
}

namespace {

class RecordingVisitor : public QV_ATreeNodeVisitor {
public:
    // The default of -1 can't equal a count of visits, so such a visitor lets the walk run to its
    // end.
    explicit RecordingVisitor(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void Visit(CTreeNodeArray* array) override {
        seen.push_back(array);
        // The array is recorded before the count is tested, so a stopAfter of 1 still records one
        // array.
        if (static_cast<int>(seen.size()) == stopAfter_) SetVisitComplete(true);
    }
    void Visit(CTreeNode*) override { ++nodeVisits; }
    std::vector<CTreeNodeArray*> seen;
    int nodeVisits = 0;

private:
    int stopAfter_;
};

}  // namespace

TEST_F(TreeFixture, VisitorWalksArraysInPreOrderAndStopsWhenComplete) {
    RecordingVisitor all;
    root.Accept(&all);
    // Leaves are visited too, as empty arrays.
    std::vector<CTreeNodeArray*> expected = {&root, a, a1, a2, a3, b};
    EXPECT_EQ(all.seen, expected);
    EXPECT_EQ(all.nodeVisits, 0) << "Accept never calls the node overload";

    RecordingVisitor first(1);
    root.Accept(&first);
    EXPECT_EQ(first.seen.size(), 1u) << "complete after the first call: no further call";

    // The third visit is a1, two levels down. The stop must hold while the walk returns through a
    // and root, or a2, a3 and b would follow.
    RecordingVisitor three(3);
    root.Accept(&three);
    EXPECT_EQ(three.seen.size(), 3u);

    // The flag is checked before the first visit too, so a visitor already marked complete sees
    // nothing.
    RecordingVisitor done;
    done.SetVisitComplete(true);
    root.Accept(&done);
    EXPECT_TRUE(done.seen.empty());
}

TEST(TreeNode, DestructorDeletesTheWholeSubtree) {
    // Static because a local class cannot use the enclosing function's automatic variables.
    static int alive = 0;
    struct Counted : CTreeNode {
        Counted() { ++alive; }
        ~Counted() override { --alive; }
    };
    {
        auto* top = new Counted;
        for (int i = 0; i < 3; ++i) {
            auto* child = new Counted;
            child->SetParent(top);
            top->Add(child);
            auto* grandChild = new Counted;
            grandChild->SetParent(child);
            child->Add(grandChild);
        }
        // One top node, three children and three grandchildren: 1 + 3 + 3.
        EXPECT_EQ(alive, 7);
        delete top;
    }
    EXPECT_EQ(alive, 0);
}

// The prefix test of the searches, without making the prefixes, agrees with comparing them.
TEST(TreeNode, SamePrefixNoCaseAgreesWithComparingTheLeftParts) {
    // The explicit length keeps the null and the two letters after it in the string.
    const CString embedded(u"ab\0cd", 5);
    // The lengths also go past the end of a text and down to zero and below. At 6, "Valve" stays
    // whole and differs from "Valves"; at 9 both texts are compared whole; at 0 and -2 both left
    // parts are empty and so equal.
    const struct {
        CString a, b;
        int length;
    } cases[] = {
        {CString(u"Valve\tBOOL"), CString(u"vAL"), 3}, {CString(u"Valve"), CString(u"Valves"), 6},
        {CString(u"Valve"), CString(u"Valve"), 9},     {CString(u"Tag"), CString(u"Tap"), 3},
        {CString(u"Tag"), CString(u"Tap"), 2},         {CString(u""), CString(u"x"), 1},
        {CString(u"x"), CString(u"y"), 0},             {CString(u"x"), CString(u"y"), -2},
        {CString(u"\u00c4ra"), CString(u"\u00e4ra"), 3}, {embedded, CString(u"ab"), 5},
        {embedded, CString(u"abxyz"), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        // The expected value is computed rather than written in the table, so the helper must
        // follow CompareNoCase even for the accented letters and the embedded null.
        const bool compared = c.a.Left(c.length).CompareNoCase(c.b.Left(c.length)) == 0;
        EXPECT_EQ(qv::detail::SamePrefixNoCase(c.a, c.b, c.length), compared);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(qv::detail::SamePrefixNoCase(c.b, c.a, c.length), compared);
    }
}
