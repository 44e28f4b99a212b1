/*
 * Checks a tree list box through direct calls and list-box messages, comparing the rows it shows
 * with the nodes and handles behind them. The fixture makes a fresh owner and tree for each test
 * and no message loop runs, so effects must be visible as soon as a call returns. The drawing
 * tests skip painting: DrawRow has the control draw one row into a memory canvas, and the tests
 * then examine the recorded operations or the pixels. Tests that measure text call SetFont first,
 * because DrawRow selects whatever font the control reports.
 */
#include "controls/trees/tree_list_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/gdi.h"
#include "tree_fixture.h"
#include "win32/gdi.h"
#include "win32/listbox.h"

namespace {

// The list box's owner: it reflects owner-draw messages to the control and reads every
// deleted node while its WM_DELETEITEM is delivered.
class OwnerWindow : public CWnd {
public:
    // Texts in the order the deletions were delivered. A test clears it just before the step it
    // wants to observe.
    std::vector<std::u16string> deletedTexts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DELETEITEM) {
            // The node is read before the base class sees the message, so a node freed ahead of
            // its row's deletion would be touched here while already gone.
            auto* info = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
            auto* node = reinterpret_cast<CTreeNode*>(info->itemData);
            // Item data can be null: AListTakenOverIsReadAnew puts two rows without nodes into a
            // list box that has this same owner.
            if (node) deletedTexts.emplace_back(node->GetDisplayText().GetString());
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TreeListBoxTest : public tree_test::OwnedTreeTest<OwnerWindow, QV_CTreeListBox> {
protected:
    void SetFont() {
        LOGFONTW lf{};
        // A negative height asks for a character height of 11 pixels rather than a cell height.
        lf.lfHeight = -11;
        std::u16string face = u"MS Shell Dlg";
        // copy writes no terminator; the zeroed structure supplies it after the 12 units of the
        // name.
        face.copy(lf.lfFaceName, face.size());
        font.CreateFontIndirect(&lf);
        tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    }
    // Returns what AddItem returns, which is a row or a position among hidden children. The node's
    // handle comes back only through the pointer, and it is the handle that later calls take as
    // parent.
    int Add(const char16_t* text, int parent = -1, bool expand = false, int* handle = nullptr) {
        return tree.AddItem(CString(text), 0, 1, 0, parent, handle, expand);
    }
    std::vector<std::u16string> Rows() { return tree_test::DisplayRows(tree); }
    // WM_SETFONT does not hand the font over to the control, so it is a member and outlives the
    // window, which TearDown destroys.
    CFont font;
};

using RowList = std::vector<std::u16string>;
// Differs from kTreeId because the second list box is a child of the same owner.
constexpr UINT kOtherId = 101;

}  // namespace

TEST_F(TreeListBoxTest, RootsGetHandlesInCreationOrderAfterAReset) {
    Add(u"old");
    tree.ResetTreeContents();
    // The node "old" had already used a handle, so getting 1, 2 and 3 below shows that the reset
    // restarts the numbering.
    int h[3] = {};
    EXPECT_EQ(Add(u"Controller", -1, false, &h[0]), 0);
    EXPECT_EQ(Add(u"Tasks", -1, false, &h[1]), 1);
    EXPECT_EQ(Add(u"Programs", -1, false, &h[2]), 2);
    EXPECT_EQ(h[0], 1);
    EXPECT_EQ(h[1], 2);
    EXPECT_EQ(h[2], 3);
    // The two lookups run in opposite directions: row 2 gives handle 3, and handle 2 gives row 1.
    // Handles count from 1 and rows from 0.
    EXPECT_EQ(tree.GetNodeHandle(2), 3);
    EXPECT_EQ(tree.GetListboxIndex(2), 1);
}

TEST_F(TreeListBoxTest, ChildrenUnderCollapsedAndExpandedParents) {
    int program = 0;
    Add(u"MainProgram", -1, false, &program);
    EXPECT_EQ(Add(u"Routine_A", program), 0) << "not shown: its position among the children";
    EXPECT_EQ(Add(u"Routine_B", program), 1);
    EXPECT_EQ(Rows(), RowList{u"MainProgram"});
    // Asked to expand, the collapsed parent shows all three children, the new one at row 3.
    EXPECT_EQ(Add(u"Routine_C", program, true), 3);
    EXPECT_EQ(Rows(), (RowList{u"MainProgram", u"Routine_A", u"Routine_B", u"Routine_C"}));
    EXPECT_TRUE(tree.FindNode(program)->IsExpanded());
    // Under an expanded parent a child is shown whatever the flag says.
    EXPECT_EQ(Add(u"Routine_D", program, false), 4);
    EXPECT_TRUE(tree.FindNode(program)->IsExpanded());
    EXPECT_EQ(tree.GetItemLevel(4), 1);
    EXPECT_EQ(tree.GetNodeCount(), 5);
}

// The index given to InsertItem counts siblings under the parent, not rows, while the result is a
// row. The control has to add up the rows that earlier siblings and their shown descendants
// occupy.
TEST_F(TreeListBoxTest, InsertingPlacesRowsAfterEarlierSiblingsAndTheirRows) {
    int a = 0, b = 0;
    Add(u"A", -1, false, &a);
    Add(u"B", -1, false, &b);
    Add(u"A1", a, true);
    Add(u"A2", a, true);
    EXPECT_EQ(tree.InsertItem(CString(u"Root0"), 0, 0, 0, -1, 0, nullptr, false), 0);
    // The roots are now Root0, A and B, so index 2 means before B. Root0 takes row 0, A row 1 and
    // its children rows 2 and 3, which leaves row 4.
    EXPECT_EQ(tree.InsertItem(CString(u"Between"), 0, 0, 0, -1, 2, nullptr, false), 4) << "after A and its two rows";
    // A stands at row 1 and A1 at row 2, so the second child position is row 3. A is expanded, so
    // the new child gets a row although the flag is false.
    EXPECT_EQ(tree.InsertItem(CString(u"A1.5"), 0, 0, 0, a, 1, nullptr, false), 3);
    EXPECT_EQ(Rows(), (RowList{u"Root0", u"A", u"A1", u"A1.5", u"A2", u"Between", u"B"}));
}

TEST_F(TreeListBoxTest, BadParentsAndIndexesCreateNothing) {
    int root = 0;
    Add(u"Root", -1, false, &root);
    Add(u"Child", root, true);
    // Nodes are counted as well as rows, because a node can exist without a row and the row count
    // alone would miss one left behind by a refused call.
    const int nodes = tree.GetNodeCount();
    EXPECT_EQ(tree.AddItem(CString(u"x"), 0, 0, 0, 999, nullptr, false), -1) << "no node has that handle";
    EXPECT_EQ(tree.AddItemByIndex(CString(u"x"), 0, 0, 0, 7, nullptr, false), -1) << "no such parent row";
    EXPECT_EQ(tree.AddItemByIndex(CString(u"x"), 0, 0, 0, -5, nullptr, false), -1);
    EXPECT_EQ(tree.InsertItem(CString(u"x"), 0, 0, 0, -1, 2, nullptr, false), -1) << "beyond the roots";
    EXPECT_EQ(tree.InsertItem(CString(u"x"), 0, 0, 0, -1, -1, nullptr, false), -1);
    EXPECT_EQ(tree.InsertItem(CString(u"x"), 0, 0, 0, root, 2, nullptr, false), -1) << "beyond the children";
    EXPECT_EQ(tree.InsertItemByIndex(CString(u"x"), 0, 0, 0, 9, 0, nullptr, false), -1);
    CBitmap bitmap;
    bitmap.CreateBitmap(16, 16, 1, 32, nullptr);
    EXPECT_EQ(tree.AddItem(CString(u"x"), &bitmap, nullptr, 0, -1, nullptr, false), -1) << "no image list set";
    EXPECT_EQ(tree.GetNodeCount(), nodes);
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(tree.GetNodeHandle(2), -1) << "a row outside the list";
    EXPECT_EQ(tree.GetNodeHandle(-1), -1);
    // Reading a row that does not exist gives a neutral answer, zero, empty or false, instead of
    // failing.
    EXPECT_EQ(tree.GetItemData(5), 0u);
    EXPECT_TRUE(tree.GetDisplayText(5).IsEmpty());
    EXPECT_FALSE(tree.IsChildNode(5));
}

TEST_F(TreeListBoxTest, HeadersAndSeparators) {
    int root = 0;
    Add(u"Root", -1, false, &root);
    // This child has a node but no row, so the header is the third node yet sits at row 1. Mixing
    // up the two numberings would mark or look up the wrong node.
    Add(u"Hidden", root);
    int header = tree.AddHeader(CString(u"Tags"));
    EXPECT_EQ(header, 1);
    CTreeNode* node = reinterpret_cast<CTreeNode*>(tree.GetItemDataPtr(header));
    EXPECT_TRUE(node->IsHeader()) << "the header row itself is marked";
    EXPECT_FALSE(node->DrawLines());
    EXPECT_FALSE(tree.FindNode(root)->IsHeader());
    int separator = tree.AddSeparator();
    EXPECT_EQ(separator, 2);
    EXPECT_TRUE(reinterpret_cast<CTreeNode*>(tree.GetItemDataPtr(separator))->IsSeparator());
}

TEST_F(TreeListBoxTest, CollapsingCollapsesEveryShownDescendantAndKeepsTheSelectionVisible) {
    int a = 0, a1 = 0;
    Add(u"A", -1, false, &a);
    Add(u"A1", a, true, &a1);
    Add(u"A1x", a1, true);
    Add(u"A2", a, true);
    Add(u"B");
    ASSERT_EQ(Rows(), (RowList{u"A", u"A1", u"A1x", u"A2", u"B"}));
    // Row 3 is the last of the three rows that collapsing A removes, so the selection is tested at
    // the far edge of the removed range.
    tree.SetCurSel(3);  // the last shown descendant
    tree.Collapse(0);
    EXPECT_EQ(Rows(), (RowList{u"A", u"B"}));
    EXPECT_EQ(tree.GetCurSel(), 0) << "the collapsed node takes the selection";
    // A1 lost its own expanded state along with its row. That is why expanding A again shows A1
    // and A2 but not A1x.
    EXPECT_FALSE(tree.FindNode(a1)->IsExpanded());
    tree.Expand(0);
    EXPECT_EQ(Rows(), (RowList{u"A", u"A1", u"A2", u"B"})) << "only the direct children, each collapsed";
    tree.CollapseAllBranches();
    EXPECT_EQ(Rows(), (RowList{u"A", u"B"}));
}

TEST_F(TreeListBoxTest, DeletingARowNeverHandsTheOwnerAFreedNode) {
    int a = 0;
    Add(u"A", -1, false, &a);
    Add(u"A1", a, true);
    Add(u"B");
    EXPECT_FALSE(tree.DeleteItemByIndex(7));
    // Handles start at 1, so 0 names no node.
    EXPECT_FALSE(tree.DeleteItem(0));
    // Drops anything recorded earlier, so the list compared below holds only this deletion.
    owner.deletedTexts.clear();
    EXPECT_TRUE(tree.DeleteItemByIndex(0));
    EXPECT_EQ(Rows(), RowList{u"B"});
    // The owner read each node while its WM_DELETEITEM was delivered (ASan would catch a freed one).
    EXPECT_EQ(owner.deletedTexts, (std::vector<std::u16string>{u"A1", u"A"}));
    EXPECT_EQ(tree.FindNode(a), nullptr);
    EXPECT_EQ(tree.GetNodeCount(), 1);
}

// The tree reads its rows' nodes from its own record of the rows, which follows the rows also
// when they are changed by list-box messages from outside the tree.
TEST_F(TreeListBoxTest, RowsChangedByListMessagesFromOutsideAreFollowed) {
    // A stays collapsed, so A1 starts as a node without a row and the messages below can give it
    // one.
    int a = 0, child = 0;
    Add(u"A", -1, false, &a);
    Add(u"A1", a, false, &child);
    Add(u"B");
    Add(u"C");
    // An owner-drawn list box without LBS_HASSTRINGS stores the pointer passed as the text as the
    // row's item data, so this inserts a row for the existing node.
    tree.SendMessage(LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(tree.FindNode(child)));
    EXPECT_EQ(Rows(), (RowList{u"A", u"A1", u"B", u"C"}));
    EXPECT_EQ(tree.GetListboxIndex(child), 1);
    EXPECT_EQ(tree.GetItemLevel(1), 1);
    tree.SendMessage(LB_DELETESTRING, 2);
    EXPECT_EQ(Rows(), (RowList{u"A", u"A1", u"C"}));
    // Points row 2, which showed C, at A's node. A now has two rows, 0 and 2.
    tree.SendMessage(LB_SETITEMDATA, 2, reinterpret_cast<LPARAM>(tree.FindNode(a)));
    EXPECT_EQ(Rows(), (RowList{u"A", u"A1", u"A"}));
    // Found through A's subtree: A1 has a row of its own, so A stays as it is.
    EXPECT_EQ(tree.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"a1")), 1);
    EXPECT_EQ(Rows(), (RowList{u"A", u"A1", u"A"}));
    // This empties the list box without going through ResetTreeContents. If the record of rows
    // kept its entries, row 0 would still answer as A.
    tree.SendMessage(LB_RESETCONTENT);
    EXPECT_EQ(tree.GetDisplayText(0), CString());
    EXPECT_EQ(tree.GetNodeHandle(0), -1);
    EXPECT_EQ(tree.SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"C")), -1);
}

// A list box that already has rows when the tree takes it over, and whose rows change while
// the tree has let it go, is read anew each time.
TEST_F(TreeListBoxTest, AListTakenOverIsReadAnew) {
    // For a child window the menu argument carries the control's identifier. The list box starts
    // as a plain one, with rows added before any tree is attached to it.
    HWND list = ::CreateWindowExW(0, u"LISTBOX", u"", tree_test::kTreeStyle, 0, 0, 200, 100, owner.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOtherId)), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    ::SendMessageW(list, LB_ADDSTRING, 0, 0);
    ::SendMessageW(list, LB_ADDSTRING, 0, 0);
    {
        // The inner scope ends this object before the list box window is destroyed.
        QV_CTreeListBox other;
        ASSERT_TRUE(other.SubclassWindow(list));
        int handle = -1;
        // The two rows already there count, so the new root lands at row 2.
        EXPECT_EQ(other.AddItem(CString(u"Root"), 0, 1, 0, -1, &handle, false), 2);
        // A row taken over without item data has no node and therefore no handle.
        EXPECT_EQ(other.GetNodeHandle(0), -1);
        EXPECT_EQ(other.GetDisplayText(2), CString(u"Root"));
        // From here the tree sees no messages. The deletion that follows moves Root from row 2 to
        // row 1, and a record kept from before would still say 2.
        other.UnsubclassWindow();
        ::SendMessageW(list, LB_DELETESTRING, 0, 0);
        ASSERT_TRUE(other.SubclassWindow(list));
        EXPECT_EQ(other.GetListboxIndex(handle), 1);
        EXPECT_EQ(other.GetDisplayText(1), CString(u"Root"));
        // The rows go before their nodes do.
        other.SendMessage(LB_RESETCONTENT);
        other.UnsubclassWindow();
    }
    ::DestroyWindow(list);
}

TEST_F(TreeListBoxTest, ScrollingIntoViewMovesByWholePages) {
    for (int i = 0; i < 40; ++i) Add(u"Row");
    // The height is asked for rather than assumed, and asserted positive because it is the divisor
    // below.
    int rowHeight = tree.GetItemHeight(0);
    ASSERT_GT(rowHeight, 0);
    CRect client;
    tree.GetClientRect(&client);
    // Counts the rows that fit whole. With rows of 16 pixels in a client 200 high that would be
    // 12, numbered 0 to 11, making row 12 the first that does not fit.
    int visible = client.Height() / rowHeight;
    tree.ScrollItemIntoView(2);
    EXPECT_EQ(tree.GetTopIndex(), 0) << "a visible row changes nothing";
    tree.ScrollItemIntoView(visible);
    // With row 1 on top, the requested row becomes the last one that fits whole.
    EXPECT_EQ(tree.GetTopIndex(), 1);
    tree.ResetTreeContents();
    tree.ScrollItemIntoView(0);  // no rows: nothing to divide by
    EXPECT_EQ(tree.GetTopIndex(), 0);
}

namespace {

// Draws one row of the control onto a canvas and returns what was recorded.
struct DrawnRow {
    std::vector<qvtest::GdiRecord> records;
    qvtest::Canvas canvas;
};

DrawnRow DrawRow(QV_CTreeListBox& tree, int row, UINT state, int height = 16) {
    DrawnRow out;
    // A background colour unlikely to be drawn by the control lets a test tell untouched pixels
    // from painted ones.
    out.canvas = qvtest::CreateCanvas(300, height, RGB(1, 2, 3));
    // The list box hands its owner a context with its own font selected.
    HFONT font = reinterpret_cast<HFONT>(tree.SendMessage(WM_GETFONT));
    // A control that was never given a font answers null, and the canvas then keeps the font it
    // has.
    if (font) SelectObject(out.canvas.dc, font);
    qvtest::StartRecording(out.canvas.dc);
    // The rectangle matches the canvas, 300 wide and as high as asked. The coordinates the tests
    // expect follow from it: at the default height of 16 the middle of a row is y 8.
    DRAWITEMSTRUCT dis = tree_test::RowDrawItem(out.canvas.dc, row, state, 300, height,
                                                reinterpret_cast<ULONG_PTR>(tree.GetItemDataPtr(row)));
    tree.DrawItem(&dis);
    out.records = qvtest::Recording(out.canvas.dc);
    return out;
}

// Each entry holds start x, start y, end x and end y, in drawing order.
std::vector<std::vector<std::int64_t>> Lines(const DrawnRow& drawn) {
    std::vector<std::vector<std::int64_t>> lines;
    for (const auto& r : drawn.records)
        if (r.operation == "LineTo") lines.push_back(r.args);
    return lines;
}

// Direction matters: a line drawn from bottom to top does not equal the same line drawn from top
// to bottom.
bool HasLine(const DrawnRow& drawn, std::vector<std::int64_t> line) {
    auto lines = Lines(drawn);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(TreeListBoxTest, SeparatorRowsAreTwoGreyLines) {
    Add(u"A");
    tree.AddSeparator();
    DrawnRow drawn = DrawRow(tree, 1, 0);
    // Comparing the complete list also proves that no tree lines are drawn on a separator.
    EXPECT_EQ(Lines(drawn), (std::vector<std::vector<std::int64_t>>{{0, 6, 300, 6}, {0, 8, 300, 8}}));
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    EXPECT_EQ(drawn.canvas.Pixel(10, 6), grey);
    EXPECT_EQ(drawn.canvas.Pixel(10, 8), grey);
    EXPECT_EQ(drawn.canvas.Pixel(10, 7), RGB(1, 2, 3)) << "the background is not filled";
}

TEST_F(TreeListBoxTest, TreeLinesOfParentsAndLeaves) {
    // B is added after A's children so that A is not the last root; its vertical line must then
    // run on past them.
    int a = 0;
    Add(u"A", -1, false, &a);
    Add(u"A1", a, true);
    Add(u"A2", a, true);
    Add(u"B");
    // Row 0: a root with children that is not the last root: the line continues below its box.
    DrawnRow root = DrawRow(tree, 0, 0);
    // The vertical line of level 0 is at x 7 and each level adds 16, which gives 23 for the
    // children below.
    EXPECT_TRUE(HasLine(root, {7, 8, 19, 8}));
    // Drawn upwards, from the row's bottom at 16 to y 12, so the end points are in that order.
    EXPECT_TRUE(HasLine(root, {7, 16, 7, 12})) << "the line below the box";
    EXPECT_FALSE(HasLine(root, {7, 0, 7, 4})) << "nothing above row 0";
    // Row 1: a leaf at level 1 with a sibling below: across, from above, and down; the root's
    // vertical line continues through it.
    DrawnRow leaf = DrawRow(tree, 1, 0);
    EXPECT_TRUE(HasLine(leaf, {23, 8, 35, 8}));
    EXPECT_TRUE(HasLine(leaf, {23, 0, 23, 8}));
    EXPECT_TRUE(HasLine(leaf, {23, 8, 23, 16}));
    EXPECT_TRUE(HasLine(leaf, {7, 0, 7, 16}));
    // Row 2: the last child stops its vertical line at the middle.
    DrawnRow last = DrawRow(tree, 2, 0);
    EXPECT_FALSE(HasLine(last, {23, 8, 23, 16}));
    // The pixel lies in the upper half, so the line coming from above is still there although the
    // lower half is absent.
    EXPECT_EQ(last.canvas.Pixel(23, 4), RGB(128, 128, 128));
}

TEST_F(TreeListBoxTest, SelectedRowsAreHighlightedOnlyWithFocusAndHeadersNever) {
    SetFont();
    Add(u"Tag_1");
    tree.AddHeader(CString(u"Header"));
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    DrawnRow unfocused = DrawRow(tree, 0, ODS_SELECTED);
    // The point is far to the right of the short text and near the top edge, so it shows the row's
    // fill and not a letter.
    EXPECT_NE(unfocused.canvas.Pixel(200, 2), highlight);
    ::SetFocus(tree.m_hWnd);
    // The selected state alone does not highlight a row, so the checks below mean nothing unless
    // the control really has the focus.
    ASSERT_TRUE(tree.HasFocus());
    DrawnRow focused = DrawRow(tree, 0, ODS_SELECTED);
    EXPECT_EQ(focused.canvas.Pixel(200, 2), highlight);
    DrawnRow header = DrawRow(tree, 1, ODS_SELECTED);
    EXPECT_NE(header.canvas.Pixel(200, 2), highlight);
    // The header's text is bold: the same text as a plain row carries more ink.
    Add(u"Header");
    DrawnRow plain = DrawRow(tree, 2, 0);
    DrawnRow bold = DrawRow(tree, 1, 0);
    // Counts only pixels of exactly the window text colour, so the grey tree lines add nothing.
    auto ink = [](const DrawnRow& d) {
        int n = 0;
        for (int y = 0; y < d.canvas.height; ++y)
            for (int x = 0; x < d.canvas.width; ++x) n += d.canvas.Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
        return n;
    };
    EXPECT_GT(ink(bold), ink(plain));
    // Without this, a plain row that drew no text at all would let the comparison above pass.
    EXPECT_GT(ink(plain), 0);
}

// The header's bold font is made once, and again when the control's font changes.
TEST_F(TreeListBoxTest, AHeaderFollowsTheControlsFont) {
    SetFont();
    tree.AddHeader(CString(u"Header"));
    auto inkHeight = [](const DrawnRow& d) {
        // Both limits start outside the canvas. A row without ink gives a negative height, for
        // example -32 on a canvas 32 high.
        int top = d.canvas.height, bottom = -1;
        for (int y = 0; y < d.canvas.height; ++y)
            for (int x = 0; x < d.canvas.width; ++x)
                if (d.canvas.Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    // Drawn 32 high, so that the 22 pixel font used later has room and is not cut off.
    const int small = inkHeight(DrawRow(tree, 0, 0, 32));
    // A second drawing with the font unchanged must look the same as the first.
    EXPECT_EQ(inkHeight(DrawRow(tree, 0, 0, 32)), small);
    LOGFONTW lf{};
    lf.lfHeight = -22;
    std::u16string face = u"MS Shell Dlg";
    face.copy(lf.lfFaceName, face.size());
    CFont large;
    large.CreateFontIndirect(&lf);
    tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(large)), FALSE);
    EXPECT_GT(inkHeight(DrawRow(tree, 0, 0, 32)), small + 4);
    // Besides testing the way back, this stops the control using the large font, which is a local
    // and goes away before TearDown destroys the window.
    tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    EXPECT_EQ(inkHeight(DrawRow(tree, 0, 0, 32)), small);
}

// The header's bold font is the control's font in the bold face at the same height: its "lll"
// stands exactly as tall as a plain row's, with stems of two pixels instead of one.
TEST_F(TreeListBoxTest, HeaderRowsUseTheBoldFaceAtTheSameHeight) {
    SetFont();
    tree.AddHeader(CString(u"lll"));
    Add(u"lll");
    struct Ink {
        // The range is half open: bottom is one past the last row with ink, and -1 means none was
        // found.
        int top = -1, bottom = -1;
        std::vector<std::vector<int>> runs;  // per row with ink, the widths of its runs
    };
    auto ink = [](const DrawnRow& d) {
        Ink out;
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        for (int y = 0; y < d.canvas.height; ++y) {
            std::vector<int> runs;
            for (int x = 0; x < d.canvas.width; ++x) {
                if (d.canvas.Pixel(x, y) != text) continue;
                // A run begins where the left neighbour is not text. Pixels 0 1 1 0 1 1 0
                // therefore give the widths 2 and 2.
                if (x == 0 || d.canvas.Pixel(x - 1, y) != text) runs.push_back(0);
                ++runs.back();
            }
            // Rows without ink are left out, so the width checks at the end meet only rows that
            // cross the letters.
            if (runs.empty()) continue;
            if (out.top < 0) out.top = y;
            out.bottom = y + 1;
            out.runs.push_back(runs);
        }
        return out;
    };
    const Ink header = ink(DrawRow(tree, 0, 0));
    const Ink plain = ink(DrawRow(tree, 1, 0));
    // If nothing were drawn, both tops would be -1 and the loops below would have nothing to
    // check.
    ASSERT_GE(plain.top, 0);
    EXPECT_EQ(header.top, plain.top);
    EXPECT_EQ(header.bottom, plain.bottom);
    for (const auto& row : plain.runs) EXPECT_EQ(row, (std::vector<int>{1, 1, 1}));
    for (const auto& row : header.runs) EXPECT_EQ(row, (std::vector<int>{2, 2, 2}));
}

TEST_F(TreeListBoxTest, ColumnsStartAtTheTabStopsAndAThirdOneOverlapsTheSecond) {
    Add(u"Motor\tDINT\tSpeed");
    DrawnRow drawn = DrawRow(tree, 0, 0);
    std::vector<std::pair<std::u16string, std::int64_t>> texts;
    // Text calls made with the ellipsis string are skipped, so that what remains is one entry per
    // column, with its left edge as the number.
    for (const auto& r : drawn.records)
        if (r.operation == "DrawTextW" && r.text != u" ... ") texts.emplace_back(r.text, r.args[0]);
    ASSERT_EQ(texts.size(), 3u);
    // 19 is also where the horizontal tree line of a root row ends.
    EXPECT_EQ(texts[0].second, 19) << "after the tree lines";
    EXPECT_EQ(texts[0].first, u"Motor");
    EXPECT_EQ(texts[1], (std::pair<std::u16string, std::int64_t>{u"DINT", 33}));
    EXPECT_EQ(texts[2].first, u"Speed");
    EXPECT_EQ(texts[2].second, 33) << "beyond the last tab stop the column is drawn over the last one";
}
