// SysTreeView32: items and their walks, the notifications around selection, expansion and
// deletion in the original's order, focus, keys, clicks and scrolling, the tree's own tooltip
// with info tips cut to their buffer, and the classic look on the captured screen.
#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/controls/button/button_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/screen.h"
#include "win32/commctrl.h"
#include "win32/focus.h"
#include "win32/scroll_bars.h"
#include "win32/virtual_keys.h"
#include "win32/window_styles.h"

namespace {

using ::testing::ElementsAre;

// One notification as the parent saw it, reduced to plain values so that a test can compare a
// whole sequence with ElementsAre. TreeParentProc appends these, Notes() and Codes() read them
// back, and Forget() clears them between steps. The action field doubles as the virtual key for
// TVN_KEYDOWN, and a deleted item appears in oldItem. The defaults let a bare code such as
// Note{NM_SETFOCUS} stand for a notification without items.
struct Note {
    UINT code;
    UINT action = 0;
    HTREEITEM oldItem = nullptr;
    HTREEITEM newItem = nullptr;
    bool operator==(const Note&) const = default;
};

// Carries data both ways between a test and the window procedure: the tests set the two refusals
// and infoTip, and the procedure fills notes and infoTipRoom. It outlives a single test, so SetUp
// and TearDown both replace it with a fresh value.
struct TreeParent {
    std::vector<Note> notes;
    bool refuseSelection = false;
    bool refuseExpansion = false;
    std::u16string infoTip;
    int infoTipRoom = 0;
};

// A window procedure is a plain function with no fixture pointer, so it reaches its state through
// this one static object.
TreeParent& TheTreeParent() {
    static TreeParent p;
    return p;
}

// Answers as a scripted parent. Each notification it recognises is noted before the answer is
// chosen, so a refused request still leaves its Note.
LRESULT TreeParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_NOTIFY) return DefWindowProcW(hwnd, msg, wParam, lParam);
    TreeParent& p = TheTreeParent();
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    const UINT code = header->code;
    if (code == TVN_GETINFOTIPW) {
        auto* tip = reinterpret_cast<NMTVGETINFOTIPW*>(lParam);
        p.infoTipRoom = tip->cchTextMax;
        // One place is kept for the terminator: 3000 characters offered to a room of 1024 give n =
        // 1023. The subtraction is unsigned, so cchTextMax must be at least 1.
        const std::size_t n = std::min<std::size_t>(p.infoTip.size(), static_cast<std::size_t>(tip->cchTextMax) - 1);
        p.infoTip.copy(tip->pszText, n);
        // basic_string::copy writes no terminator, so it is added here, at index 1023 at most when
        // the room is 1024.
        tip->pszText[n] = 0;
        p.notes.push_back(Note{code, 0, nullptr, tip->hItem});
        return 0;
    }
    if (code == TVN_SELCHANGINGW || code == TVN_SELCHANGEDW || code == TVN_ITEMEXPANDINGW ||
        code == TVN_ITEMEXPANDEDW || code == TVN_DELETEITEMW) {
        // These five codes all carry an NMTREEVIEWW, which is why one cast serves them. The key
        // and info tip notifications have structures of their own and need separate branches.
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(lParam);
        p.notes.push_back(Note{code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem});
        // A nonzero answer refuses the change. Only the two "-ING" notifications ask a question;
        // the others report something and get 0.
        if (code == TVN_SELCHANGINGW) return p.refuseSelection;
        if (code == TVN_ITEMEXPANDINGW) return p.refuseExpansion;
        return 0;
    }
    if (code == TVN_KEYDOWN) {
        p.notes.push_back(Note{code, reinterpret_cast<NMTVKEYDOWN*>(lParam)->wVKey});
        return 0;
    }
    // The NM_ codes are small negative numbers stored as unsigned, so NM_KILLFOCUS (-8) is the
    // lower end of this range and NM_CLICK (-2) the upper. The range takes in the focus and click
    // codes and leaves out others such as NM_CUSTOMDRAW (-12), which would upset the exact
    // sequences.
    if (header->hwndFrom && code >= NM_KILLFOCUS && code <= NM_CLICK) p.notes.push_back(Note{code});
    return 0;
}

// The parent is a borderless popup at this point and the tree fills it from (0, 0), so adding
// these to the tree's client coordinates gives screen coordinates for the pointer.
constexpr int kLeft = 100;
constexpr int kTop = 100;
// The default style of Tree(). TVS_LINESATROOT gives root items a button column too, and
// TVS_SHOWSELALWAYS keeps the selection drawn without the focus; the drawing test relies on both.
constexpr DWORD kClassic = TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

class TreeViewTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Reset before the parent window exists, so that nothing left from an earlier test can
        // answer its messages.
        TheTreeParent() = TreeParent{};
        // Double-click spacing and tooltip delays now depend on AdvanceClock and not on how fast
        // the test runs.
        qvtest::InstallManualClock(1000);
        qvtest::SetWheelScrollLines(3);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &TreeParentProc;
        wc.lpszClassName = u"QvTreeParent";
        ASSERT_NE(RegisterClassW(&wc), 0);
        parent = CreateWindowExW(0, u"QvTreeParent", u"", WS_POPUP | WS_VISIBLE, kLeft, kTop, 300, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        SetActiveWindow(parent);
    }
    void TearDown() override {
        TheTreeParent() = TreeParent{};
        PlatformTest::TearDown();
    }
    // Creates the control and stores it in tree, the window every helper below sends to. A test
    // that wants a second tree destroys the first one and calls this again; handles from the old
    // tree mean nothing to the new one.
    HWND Tree(DWORD style = kClassic, int cx = 200, int cy = 160) {
        tree = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, cx, cy, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(5)), nullptr, nullptr);
        EXPECT_NE(tree, nullptr);
        // Label widths and rectangles depend on the font, so it is set before any item is added.
        // No redraw is asked for, as there is nothing to draw yet.
        SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return tree;
    }
    // Inserts through the message and returns the new handle, or null when the tree refuses the
    // parent given. The const_cast is needed because TVITEMW has a single non-const text pointer
    // for both reading and writing; an insertion only reads it.
    HTREEITEM Add(LPCWSTR text, HTREEITEM under = TVI_ROOT, HTREEITEM after = TVI_LAST, LPARAM data = 0) {
        TVINSERTSTRUCTW ins{};
        ins.hParent = under;
        ins.hInsertAfter = after;
        ins.item.mask = TVIF_TEXT | TVIF_PARAM;
        ins.item.pszText = const_cast<LPWSTR>(text);
        ins.item.lParam = data;
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    }
    // Walks from item in the direction given by a TVGN_ code. The item stays null for codes that
    // have no starting point, such as TVGN_ROOT, TVGN_CARET and TVGN_FIRSTVISIBLE.
    HTREEITEM Next(UINT code, HTREEITEM item = nullptr) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    // Reads a label into a buffer with one guard character more than the tree is told about. With
    // room 3, "Alpha" must leave 'A', 'l', a terminator and the untouched '#'.
    std::u16string Text(HTREEITEM item, int room = 64) {
        std::vector<WCHAR> buffer(static_cast<std::size_t>(room) + 1, u'#');
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buffer.data();
        tv.cchTextMax = room;
        // A marker instead of an empty string keeps a refused handle apart from an item with an
        // empty label.
        if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv))) return u"<failed>";
        EXPECT_EQ(buffer[static_cast<std::size_t>(room)], u'#');  // nothing past the room given
        return std::u16string(buffer.data());
    }
    // Returns FALSE when the parent refuses, and TRUE both for a change and for an item that was
    // already selected.
    BOOL Select(HTREEITEM item) { return static_cast<BOOL>(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item))); }
    BOOL Expand(HTREEITEM item, UINT code = TVE_EXPAND) {
        return static_cast<BOOL>(SendMessageW(tree, TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
    }
    RECT ItemRect(HTREEITEM item, BOOL label = TRUE) {
        RECT r{};
        // TVM_GETITEMRECT takes the item handle from the first bytes of the same RECT it then
        // fills. Copying the bytes puts the handle there without treating the RECT as another
        // type.
        std::memcpy(&r, &item, sizeof item);
        // The message succeeds only for an item that has a row, so an item under a collapsed
        // parent fails here. One that is merely scrolled off still passes.
        EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&r)));
        return r;
    }
    // A point of the item's label on the screen.
    POINT OnLabel(HTREEITEM item) {
        RECT r = ItemRect(item);
        // Three pixels in from the left edge and halfway down keeps the point inside even a short
        // label.
        return POINT{kLeft + r.left + 3, kTop + (r.top + r.bottom) / 2};
    }
    std::vector<Note>& Notes() { return TheTreeParent().notes; }
    // For checks where the order of notifications matters but their items and actions do not.
    std::vector<UINT> Codes() {
        std::vector<UINT> out;
        for (const Note& n : Notes()) out.push_back(n.code);
        return out;
    }
    // Pending messages are handled before the list is cleared; otherwise a late notification would
    // be counted against the next step.
    void Forget() {
        qvtest::PumpUntilIdle();
        Notes().clear();
    }

    HWND parent = nullptr;
    HWND tree = nullptr;
};

// Builds Alpha with Zero, One and Two below it, then Beta and Mid at the root, and walks the links
// in each direction. It ends by deleting Beta and using its handle again.
TEST_F(TreeViewTest, ItemsGoLastUnderTheirParentAndTheWalksFindThem) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM b = Add(u"Beta");
    HTREEITEM a1 = Add(u"One", a);
    HTREEITEM a2 = Add(u"Two", a);
    // Inserted last but placed first, so the children read Zero, One, Two whatever the order of
    // creation.
    HTREEITEM a0 = Add(u"Zero", a, TVI_FIRST);
    HTREEITEM m = Add(u"Mid", TVI_ROOT, TVI_SORT);
    ASSERT_TRUE(a && b && a1 && a2 && a0 && m);
    // Items under collapsed parents count too: three roots and three children.
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(Next(TVGN_ROOT), a);
    EXPECT_EQ(Next(TVGN_NEXT, a), b);
    EXPECT_EQ(Next(TVGN_NEXT, b), m);  // sorted after both by its text
    EXPECT_EQ(Next(TVGN_NEXT, m), nullptr);
    EXPECT_EQ(Next(TVGN_CHILD, a), a0);
    EXPECT_EQ(Next(TVGN_NEXT, a0), a1);
    EXPECT_EQ(Next(TVGN_NEXT, a1), a2);
    EXPECT_EQ(Next(TVGN_PREVIOUS, a1), a0);
    EXPECT_EQ(Next(TVGN_PARENT, a2), a);
    EXPECT_EQ(Next(TVGN_PARENT, a), nullptr);
    // TVI_ROOT is not a real item, yet it is accepted as the parent of the root items.
    EXPECT_EQ(Next(TVGN_CHILD, TVI_ROOT), a);
    // Collapsed, the children are not visible rows.
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a), Next(TVGN_NEXT, a));
    // One has a sibling after it, but it has no visible row itself while Alpha is collapsed, so
    // the visible walk gives nothing.
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a1), nullptr);
    // Text is cut to the buffer, terminator included; children are reported.
    EXPECT_EQ(Text(a), u"Alpha");
    EXPECT_EQ(Text(a, 3), u"Al");
    TVITEMW tv{};
    tv.mask = TVIF_CHILDREN | TVIF_PARAM;
    tv.hItem = b;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)));
    EXPECT_EQ(tv.cChildren, 0);
    tv.hItem = a;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)));
    // cChildren is a flag and not a count: Alpha has three children and still reports 1.
    EXPECT_EQ(tv.cChildren, 1);
    // A stale or foreign handle is refused.
    ASSERT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(b)));
    EXPECT_EQ(Text(b), u"<failed>");
    // The handle must be checked as a parent as well as an item; otherwise the new item would hang
    // from a deleted one.
    EXPECT_EQ(Add(u"orphan", b), nullptr);
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(b)));
    EXPECT_EQ(Next(TVGN_NEXT, b), nullptr);
}

// The first two items are appended already in order, then the sorted ones must find their places
// among them. Comparing raw characters would put "Charlie" before "beta", because 'C' (67) is less
// than 'b' (98).
TEST_F(TreeViewTest, SortedInsertionPlacesByTextWithoutCase) {
    Tree();
    Add(u"beta");
    Add(u"Delta");
    Add(u"alpha", TVI_ROOT, TVI_SORT);
    Add(u"Charlie", TVI_ROOT, TVI_SORT);
    std::vector<std::u16string> order;
    for (HTREEITEM i = Next(TVGN_ROOT); i; i = Next(TVGN_NEXT, i)) order.push_back(Text(i));
    EXPECT_THAT(order, ElementsAre(u"alpha", u"beta", u"Charlie", u"Delta"));
}

// Follows one selection through a change, a repeat, a refusal, a hidden target and a collapse. The
// refusals are switched on the shared parent between the steps.
TEST_F(TreeViewTest, SelectionNotifiesBeforeAndAfterAndCanBeRefused) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM b = Add(u"Beta");
    HTREEITEM b1 = Add(u"Inner", b);
    Forget();
    ASSERT_TRUE(Select(a));
    // A selection made by message reports TVC_UNKNOWN; the key and mouse tests expect
    // TVC_BYKEYBOARD and TVC_BYMOUSE in the same place.
    EXPECT_THAT(Notes(), ElementsAre(Note{TVN_SELCHANGINGW, TVC_UNKNOWN, nullptr, a},
                                     Note{TVN_SELCHANGEDW, TVC_UNKNOWN, nullptr, a}));
    EXPECT_EQ(Next(TVGN_CARET), a);
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_SELECTED), TVIS_SELECTED);
    Forget();
    ASSERT_TRUE(Select(a));  // already selected: nothing to tell
    EXPECT_TRUE(Notes().empty());

    TheTreeParent().refuseSelection = true;
    EXPECT_FALSE(Select(b));
    EXPECT_EQ(Next(TVGN_CARET), a);
    TheTreeParent().refuseSelection = false;
    // The refused attempt has already left a TVN_SELCHANGINGW, which must go before the next
    // sequence is compared.
    Forget();

    // Selecting a hidden item expands its parent first, which the parent hears of.
    ASSERT_TRUE(Select(b1));
    // The parent is asked about the selection before anything expands, and the change is confirmed
    // only once the item has a row.
    EXPECT_THAT(Codes(), ElementsAre(TVN_SELCHANGINGW, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, TVN_SELCHANGEDW));
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), TVIS_EXPANDED), TVIS_EXPANDED);
    Forget();
    // Collapsing over the selection moves it to the collapsed item.
    ASSERT_TRUE(Expand(b, TVE_COLLAPSE));
    EXPECT_EQ(Next(TVGN_CARET), b);
    // No expansion codes appear here, because Beta has been expanded once already and the tree no
    // longer notifies for it. Only the move of the selection is told.
    EXPECT_THAT(Codes(), ElementsAre(TVN_SELCHANGINGW, TVN_SELCHANGEDW));
}

// The tree notifies of expansion by message only until an item has been expanded once. Later
// collapses and toggles by message are silent, so each notifying case needs an item that has never
// been open.
TEST_F(TreeViewTest, ExpandByMessageNotifiesOnlyUntilExpandedOnce) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM leaf = Add(u"Leaf");
    Add(u"Child", a);
    Forget();
    // Neither of these two failures may notify: the list is not cleared before the exact
    // comparison below, so a stray note would show there.
    EXPECT_FALSE(Expand(leaf));  // no children
    EXPECT_FALSE(Expand(a, TVE_COLLAPSE));  // already collapsed
    ASSERT_TRUE(Expand(a));
    EXPECT_THAT(Notes(), ElementsAre(Note{TVN_ITEMEXPANDINGW, TVE_EXPAND, nullptr, a},
                                     Note{TVN_ITEMEXPANDEDW, TVE_EXPAND, nullptr, a}));
    EXPECT_TRUE(Expand(a));  // already expanded: success, silently
    Forget();
    ASSERT_TRUE(Expand(a, TVE_COLLAPSE));
    // The toggle opens Alpha again, and even that real expansion tells the parent nothing.
    ASSERT_TRUE(Expand(a, TVE_TOGGLE));
    EXPECT_TRUE(Notes().empty());
    // A parent may refuse the first expansion.
    HTREEITEM b = Add(u"Beta");
    Add(u"Child", b);
    TheTreeParent().refuseExpansion = true;
    // Alpha would no longer ask, so a fresh item is used for the refusal. It must leave Beta
    // collapsed as well as return FALSE.
    EXPECT_FALSE(Expand(b));
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), TVIS_EXPANDED), 0);
}

// The order matters to a parent that frees data per item: the selection leaves the subtree while
// its handles are still valid, then the deletions go from the deepest item up to Alpha.
TEST_F(TreeViewTest, DeletingASubtreeTellsOfEveryItemAndMovesTheSelection) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM a1 = Add(u"One", a);
    HTREEITEM a11 = Add(u"Deep", a1);
    HTREEITEM b = Add(u"Beta");
    // Selecting Deep also opens Alpha and One, whose notifications the following Forget() drops.
    ASSERT_TRUE(Select(a11));
    Forget();
    ASSERT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
    EXPECT_THAT(Notes(), ElementsAre(Note{TVN_SELCHANGINGW, TVC_UNKNOWN, a11, b}, Note{TVN_SELCHANGEDW, TVC_UNKNOWN, a11, b},
                                     Note{TVN_DELETEITEMW, 0, a11, nullptr}, Note{TVN_DELETEITEMW, 0, a1, nullptr},
                                     Note{TVN_DELETEITEMW, 0, a, nullptr}));
    EXPECT_EQ(Next(TVGN_ROOT), b);
    EXPECT_EQ(Next(TVGN_CARET), b);
    Add(u"Gamma");
    Forget();
    ASSERT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    // Beta was selected, but clearing the whole tree leaves nowhere for the selection to go, so
    // only Beta's and Gamma's deletions are told.
    EXPECT_THAT(Codes(), ElementsAre(TVN_DELETEITEMW, TVN_DELETEITEMW));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Next(TVGN_CARET), nullptr);
    // Destroying the tree tells of the items still in it.
    Add(u"Last");
    Forget();
    // The notification is sent while the window is being destroyed, when the parent is still there
    // to receive it.
    DestroyWindow(tree);
    EXPECT_THAT(Codes(), ElementsAre(TVN_DELETEITEMW));
}

TEST_F(TreeViewTest, FocusWithoutASelectionSelectsTheFirstItem) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    Add(u"Beta");
    Forget();
    SetFocus(tree);
    // The selection is made and told before NM_SETFOCUS, so a parent handling the focus already
    // finds a selected item.
    EXPECT_THAT(Notes(), ElementsAre(Note{TVN_SELCHANGINGW, TVC_UNKNOWN, nullptr, a},
                                     Note{TVN_SELCHANGEDW, TVC_UNKNOWN, nullptr, a}, Note{NM_SETFOCUS}));
    // Takes the focus away so that the second SetFocus is a real change. The NM_KILLFOCUS this
    // causes is dropped by Forget().
    SetFocus(parent);
    EXPECT_EQ(Next(TVGN_CARET), a);
    Forget();
    SetFocus(tree);  // a selection is kept
    EXPECT_THAT(Codes(), ElementsAre(NM_SETFOCUS));
    // With these codes a dialog leaves the arrow keys and characters to the tree instead of using
    // them to move between controls.
    EXPECT_EQ(SendMessageW(tree, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(TreeViewTest, KeysMoveTheSelectionAndExpandAfterTellingTheParent) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM a1 = Add(u"One", a);
    HTREEITEM b = Add(u"Beta");
    // Gaining the focus selects Alpha, which is the starting point of the first key.
    SetFocus(tree);
    Forget();
    qvtest::PressKey(VK_DOWN);
    qvtest::PumpUntilIdle();
    // Alpha is collapsed, so the next row down is Beta and not its child One.
    EXPECT_EQ(Next(TVGN_CARET), b);
    EXPECT_THAT(Notes(), ElementsAre(Note{TVN_KEYDOWN, VK_DOWN}, Note{TVN_SELCHANGINGW, TVC_BYKEYBOARD, a, b},
                                     Note{TVN_SELCHANGEDW, TVC_BYKEYBOARD, a, b}));
    struct Step {
        UINT key;
        HTREEITEM caret;
        bool expanded;  // Alpha's state after the key
    };
    // Each step starts where the one before ended. Right first opens Alpha and then enters it;
    // Left first returns to the parent and then closes it. That leaves two rows for End and Home,
    // and the letter key finds Beta by its first character.
    const Step steps[] = {{VK_UP, a, false}, {VK_RIGHT, a, true}, {VK_RIGHT, a1, true},
                          {VK_LEFT, a, true}, {VK_LEFT, a, false}, {VK_END, b, false},
                          {VK_HOME, a, false}, {'B', b, false}};
    for (const Step& st : steps) {
        // Names the key in a failure message, since every step runs the same two checks.
        SCOPED_TRACE(st.key);
        qvtest::PressKey(st.key);
        qvtest::PumpUntilIdle();
        EXPECT_EQ(Next(TVGN_CARET), st.caret);
        EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED) != 0, st.expanded);
    }
}

// One tree takes a click on a label, one on a button and a double click in turn. Each part depends
// on the selection and expansion left by the one before.
TEST_F(TreeViewTest, ClicksSelectLabelsToggleButtonsAndDoubleClicksExpand) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM a1 = Add(u"One", a);
    HTREEITEM b = Add(u"Beta");
    Forget();
    const POINT onB = OnLabel(b);
    qvtest::ClickAt(onB.x, onB.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), tree);
    EXPECT_EQ(Next(TVGN_CARET), b);
    // The focus first selects the first item, then the press selects the one under it.
    EXPECT_THAT(Notes(), ElementsAre(Note{TVN_SELCHANGINGW, TVC_UNKNOWN, nullptr, a},
                                     Note{TVN_SELCHANGEDW, TVC_UNKNOWN, nullptr, a}, Note{NM_SETFOCUS},
                                     Note{TVN_SELCHANGINGW, TVC_BYMOUSE, a, b}, Note{TVN_SELCHANGEDW, TVC_BYMOUSE, a, b},
                                     Note{NM_CLICK}));
    // The button sits in the item's own indent column, left of its label.
    const RECT label = ItemRect(a);
    const int indent = static_cast<int>(SendMessageW(tree, TVM_GETINDENT, 0, 0));
    TVHITTESTINFO hit{};
    // The column is one indent wide and ends where the label starts, so half an indent back is its
    // middle. An indent of 20 puts the point 10 pixels left of the label.
    hit.pt = POINT{label.left - indent / 2, (label.top + label.bottom) / 2};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), a);
    EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
    // Lets the double-click time run out, so the next press counts as a new single click.
    qvtest::AdvanceClock(2000);
    Forget();
    qvtest::ClickAt(kLeft + hit.pt.x, kTop + hit.pt.y);
    qvtest::PumpUntilIdle();
    // Alpha's next visible row is now its child, which shows that the click on the button opened
    // it.
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a), a1);
    EXPECT_THAT(Codes(), ElementsAre(TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, NM_CLICK));
    EXPECT_EQ(Next(TVGN_CARET), b);  // the button does not select

    qvtest::AdvanceClock(2000);
    const POINT onA = OnLabel(a);
    qvtest::ClickAt(onA.x, onA.y);
    qvtest::AdvanceClock(50);
    // Only 50 ms after the first click and at the same place, so the pair is a double click. The
    // first click selects Alpha; the second collapses it, because the button had opened it before.
    qvtest::Click();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Next(TVGN_CARET), a);
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED), 0);
    // Below the last row is nowhere.
    hit.pt = POINT{10, 150};
    EXPECT_EQ(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
    EXPECT_EQ(hit.flags, TVHT_NOWHERE);
}

TEST_F(TreeViewTest, EnsureVisibleScrollsAndTheScrollBarFollows) {
    Tree(kClassic | WS_VSCROLL, 200, 100);
    std::vector<HTREEITEM> items;
    // The letters start again after 26 items, so "Item A" occurs twice and the checks compare
    // handles instead of text. The temporary string lives until Add returns.
    for (int i = 0; i < 30; ++i) items.push_back(Add((u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26))).c_str()));
    qvtest::PumpUntilIdle();
    const int rows = static_cast<int>(SendMessageW(tree, TVM_GETVISIBLECOUNT, 0, 0));
    // The arithmetic below needs a page larger than two rows and a list longer than one page;
    // otherwise nothing would scroll.
    ASSERT_GT(rows, 2);
    ASSERT_LT(rows, 30);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[0]);
    EXPECT_TRUE(SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(items[29])));
    // Scrolling goes just far enough to put the last item on the bottom row. With 6 full rows the
    // first visible item would be number 24.
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[static_cast<std::size_t>(30 - rows)]);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &si));
    // The range counts items from 0, so its end is the last index. With a page of rows, the
    // furthest position is 29 - rows + 1, which is the 30 - rows expected below.
    EXPECT_EQ(si.nMax, 29);
    EXPECT_EQ(si.nPage, static_cast<UINT>(rows));
    EXPECT_EQ(si.nPos, 30 - rows);
    // Already in view: no scrolling, FALSE.
    EXPECT_FALSE(SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(items[29])));
    SendMessageW(tree, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[0]);
    SendMessageW(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[1]);
    SetFocus(tree);  // the wheel goes to the focus; the first item, now selected, is scrolled into view
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[0]);
    qvtest::MovePointer(kLeft + 20, kTop + 20);
    // A negative delta scrolls down. The three lines come from the setting made in SetUp.
    qvtest::Wheel(-WHEEL_DELTA);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[3]);  // three lines a notch
    // A row scrolled off still has its place, above the client area.
    EXPECT_LT(ItemRect(items[0]).top, 0);
}

// Adds access to the tooltip window the tree owns. Tips are judged by that window's visibility and
// text, after the hover delay has passed on the manual clock.
class TreeTipTest : public TreeViewTest {
protected:
    HWND TipWindow() { return reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETTOOLTIPS, 0, 0)); }
    std::u16string ShownTip() {
        HWND tip = TipWindow();
        if (!tip || !IsWindowVisible(tip)) return u"<hidden>";
        // Larger than the room the tree offers, so a tip that was not cut to 1023 characters would
        // be seen here as longer.
        WCHAR buffer[2048] = {};
        GetWindowTextW(tip, buffer, 2048);
        return buffer;
    }
    // The move must be handled before the clock advances, because that is what starts the delay.
    // The second pump then lets the expired timer show the tip.
    std::u16string HoverAndWait(HTREEITEM item) {
        const POINT p = OnLabel(item);
        qvtest::MovePointer(p.x, p.y);
        qvtest::PumpUntilIdle();
        qvtest::AdvanceClock(1000);
        qvtest::PumpUntilIdle();
        return ShownTip();
    }
};

TEST_F(TreeTipTest, InfoTipsComeFromTheParentCutToTheirBuffer) {
    Tree(kClassic | TVS_INFOTIP);
    ASSERT_NE(TipWindow(), nullptr);
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM b = Add(u"Beta");
    qvtest::PumpUntilIdle();
    TheTreeParent().infoTip = u"Tip for the first";
    EXPECT_EQ(HoverAndWait(a), u"Tip for the first");
    EXPECT_EQ(TheTreeParent().infoTipRoom, 1024);
    // Asking for a tip may follow other notifications, so only the last one is compared.
    EXPECT_EQ(Notes().back(), (Note{TVN_GETINFOTIPW, 0, nullptr, a}));
    // A text longer than the room is cut by the parent to the room it was given.
    TheTreeParent().infoTip = std::u16string(3000, u'x');
    // Moving on to another item makes the tree ask again; the text set for Alpha is not reused.
    EXPECT_EQ(HoverAndWait(b), std::u16string(1023, u'x'));
}

TEST_F(TreeTipTest, WithoutInfoTipsOnlyClippedLabelsShowTheirText) {
    // Only 90 pixels wide, so the long label is clipped while "Ab" fits and needs no tip.
    Tree(kClassic, 90, 100);
    HTREEITEM shortOne = Add(u"Ab");
    HTREEITEM longOne = Add(u"A label far too long for the tree");
    qvtest::PumpUntilIdle();
    EXPECT_EQ(HoverAndWait(shortOne), u"<hidden>");
    EXPECT_EQ(HoverAndWait(longOne), u"A label far too long for the tree");
    // It lies over the label.
    RECT tipRect{};
    GetWindowRect(TipWindow(), &tipRect);
    const RECT label = ItemRect(longOne);
    // The label is in client coordinates and the tip in screen coordinates. A few pixels are
    // allowed for the tip's own border and margin.
    EXPECT_LE(std::abs(tipRect.top - (kTop + label.top)), 3);
    EXPECT_LE(std::abs(tipRect.left - (kLeft + label.left)), 3);
    // No tooltip at all under TVS_NOTOOLTIPS.
    DestroyWindow(tree);
    Tree(kClassic | TVS_NOTOOLTIPS);
    EXPECT_EQ(TipWindow(), nullptr);
}

// Compares pixels of the captured tree with the system colours, first without the focus, then with
// it, then without TVS_SHOWSELALWAYS. Positions come from item rectangles and the indent, so the
// checks do not depend on the row height.
TEST_F(TreeViewTest, ClassicLookDottedLinesBoxesAndSelectionColours) {
    Tree();
    HTREEITEM a = Add(u"Alpha");
    HTREEITEM a1 = Add(u"One", a);
    HTREEITEM b = Add(u"Beta");
    Expand(a);
    Select(a1);
    qvtest::PumpUntilIdle();
    // Forces a complete repaint, so the capture does not depend on which parts earlier changes had
    // redrawn.
    InvalidateRect(tree, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureWindow(tree, true);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF line = GetSysColor(COLOR_GRAYTEXT);
    // Not focused, TVS_SHOWSELALWAYS: the selected label on the face colour.
    const RECT sel = ItemRect(a1);
    // More than half the area must be background, which leaves room for the pixels of the text
    // itself.
    EXPECT_GT(button_test::Count(shot, sel, face), (sel.right - sel.left) * (sel.bottom - sel.top) / 2);
    EXPECT_EQ(button_test::Count(shot, ItemRect(b), face), 0);

    // Alpha's button: a 9 x 9 box in the shadow colour around a minus (expanded).
    const RECT al = ItemRect(a);
    const int indent = static_cast<int>(SendMessageW(tree, TVM_GETINDENT, 0, 0));
    // The centre of Alpha's button column. With the label at 40 and an indent of 19, this is 40 -
    // 19 + 9 = 30.
    const int cx = al.left - indent + indent / 2;
    const int cy = (al.top + al.bottom) / 2;
    // Four pixels either way from the centre span nine in all, so these two points are opposite
    // corners of the box.
    EXPECT_EQ(shot.At(cx - 4, cy - 4), shadow);
    EXPECT_EQ(shot.At(cx + 4, cy + 4), shadow);
    EXPECT_EQ(shot.At(cx, cy), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(shot.At(cx, cy - 2), window);  // a minus: no upright
    // Beta has no button; its column carries the dotted line from Alpha down to its middle.
    const RECT bl = ItemRect(b);
    const int by = (bl.top + bl.bottom) / 2;
    int dots = 0;
    int gaps = 0;
    // Each row of the column counts as a dot or a gap. Alpha and Beta are both root items, so the
    // same cx serves for both.
    for (int y = bl.top; y <= by; ++y) (shot.At(cx, y) == line ? dots : gaps)++;
    EXPECT_GT(dots, 2);
    // A line that sets every second pixel gives equal counts, or one more of either when the
    // number of rows is odd.
    EXPECT_NEAR(dots, gaps, 1);
    // And the horizontal dotted run towards its label.
    EXPECT_TRUE(shot.At(cx + 2, by) == line || shot.At(cx + 3, by) == line);
    // Exactly one of two neighbouring pixels is set, whichever of them the dotting starts on. A
    // solid line would fail here.
    EXPECT_EQ(shot.At(cx + 2, by) == line, shot.At(cx + 3, by) != line);

    // Focused, the selection is in the highlight colour with a dotted focus frame.
    SetFocus(tree);
    qvtest::PumpUntilIdle();
    shot = qvtest::CaptureWindow(tree, true);
    // Leaves out the outermost pixel on each side, where the dotted focus frame is drawn.
    const RECT inner{sel.left + 1, sel.top + 1, sel.right - 1, sel.bottom - 1};
    EXPECT_GT(button_test::Count(shot, inner, highlight), (inner.right - inner.left) * (inner.bottom - inner.top) / 2);
    // Without TVS_SHOWSELALWAYS an unfocused selection is not shown.
    SetFocus(parent);
    // The cast comes before the complement so that the mask has the full width of LONG_PTR and
    // clears just this one style bit.
    SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) & ~static_cast<LONG_PTR>(TVS_SHOWSELALWAYS));
    InvalidateRect(tree, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    shot = qvtest::CaptureWindow(tree, true);
    // Neither the unfocused nor the focused selection colour may remain, although the item is
    // still selected.
    EXPECT_EQ(button_test::Count(shot, sel, face), 0);
    EXPECT_EQ(button_test::Count(shot, sel, highlight), 0);
}

}  // namespace
