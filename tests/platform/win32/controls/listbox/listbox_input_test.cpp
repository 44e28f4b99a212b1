// LISTBOX keyboard and mouse, and the notifications the user's actions send.
#include <gmock/gmock.h>

#include "platform/win32/controls/listbox/listbox_test_support.h"

namespace listbox_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr WORD kSelChange = static_cast<WORD>(LBN_SELCHANGE);

TEST_F(ListBoxTest, NavigationKeysMoveTheSingleSelectionAndScroll) {
    HWND lb = Make(LBS_NOTIFY);
    AddRows(lb, 30);
    struct Case {
        int vk;
        int selected;
        int top;
    } cases[] = {
        {VK_DOWN, 1, 0},  // from the caret on row 0
        {VK_DOWN, 2, 0},   {VK_UP, 1, 0},     {VK_NEXT, 10, 1},  // a page is the visible rows less one
        {VK_NEXT, 19, 10}, {VK_PRIOR, 10, 10}, {VK_END, 29, 20}, {VK_DOWN, 29, 20},
        {VK_HOME, 0, 0},   {VK_UP, 0, 0},
    };
    for (const Case& c : cases) {
        Key(lb, c.vk);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), c.selected) << c.vk;
        EXPECT_EQ(Send(lb, LB_GETTOPINDEX), c.top) << c.vk;
    }
    // One LBN_SELCHANGE per key that changed the selection (not for Down at the end, Up at the top).
    EXPECT_EQ(TheParent().commands.size(), std::size(cases) - 2);
    ASSERT_FALSE(TheParent().commands.empty());
    EXPECT_EQ(TheParent().commands[0].id, kListId);
    EXPECT_EQ(TheParent().commands[0].code, kSelChange);
    EXPECT_EQ(TheParent().commands[0].from, lb);
}

TEST_F(ListBoxTest, NotificationsNeedLbsNotifyExceptFocusAndErrors) {
    HWND quiet = Make(0);
    AddRows(quiet, 5);
    SetFocus(quiet);  // a click takes the focus, which is always reported
    TheParent().commands.clear();
    Key(quiet, VK_DOWN);
    Click(quiet, 3 * kRowHeight);
    Send(quiet, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(5, 3));
    Send(quiet, WM_LBUTTONUP, 0, Point(5, 3));
    EXPECT_THAT(TheParent().commands, IsEmpty());
    Send(quiet, WM_SETFOCUS);
    Send(quiet, WM_KILLFOCUS);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(LBN_SETFOCUS, LBN_KILLFOCUS));
}

TEST_F(ListBoxTest, MultipleSelectionMovesTheCaretAndTheSpaceBarToggles) {
    HWND lb = Make(LBS_MULTIPLESEL | LBS_NOTIFY);
    AddRows(lb, 5);
    Key(lb, VK_DOWN);
    Key(lb, VK_DOWN);
    EXPECT_THAT(SelectedRows(lb), IsEmpty());
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 2);
    Key(lb, VK_SPACE);
    Send(lb, WM_CHAR, u' ');  // the character that follows is no type-ahead
    Key(lb, VK_UP);
    Key(lb, VK_SPACE);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2));
    Key(lb, VK_SPACE);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(2));
    Key(lb, VK_UP);
    Key(lb, VK_UP);  // at the top: nothing moves, still reported
    // Every key reports, changed or not.
    EXPECT_EQ(TheParent().commands.size(), 8u);
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndControl) {
    HWND lb = Make(LBS_EXTENDEDSEL | LBS_NOTIFY);
    AddRows(lb, 10);
    Key(lb, VK_DOWN);  // plain: only the new row, which becomes the anchor
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1));
    qvtest::HoldListBoxKeys({VK_SHIFT});
    Key(lb, VK_DOWN);
    Key(lb, VK_DOWN);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2, 3));
    Key(lb, VK_UP);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2));
    qvtest::HoldListBoxKeys({VK_CONTROL});
    Key(lb, VK_DOWN);
    Key(lb, VK_DOWN);  // the caret moves alone
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2));
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 4);
    Key(lb, VK_SPACE);  // toggles and anchors
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2, 4));
    qvtest::HoldListBoxKeys({VK_SHIFT, VK_CONTROL});
    Key(lb, VK_DOWN);
    Key(lb, VK_DOWN);  // extends from the new anchor, keeping the rest
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2, 4, 5, 6));
    qvtest::HoldListBoxKeys({});
    Key(lb, VK_HOME);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(0));
    EXPECT_EQ(Send(lb, LB_GETANCHORINDEX), 0);
}

TEST_F(ListBoxTest, TypeAheadFindsTheNextRowStartingWithTheCharacter) {
    HWND lb = Make(LBS_NOTIFY);
    for (LPCWSTR t : {u"bravo", u"alpha", u"Beta", u"charlie", u"bingo"}) Add(lb, t);
    struct Case {
        WCHAR ch;
        int selected;
    } cases[] = {{u'b', 2}, {u'B', 4}, {u'b', 0}, {u'c', 3}, {u'z', 3}, {u'A', 1}};
    for (const Case& c : cases) {
        Send(lb, WM_CHAR, c.ch);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), c.selected) << static_cast<char>(c.ch);
    }
    EXPECT_EQ(TheParent().commands.size(), 5u);  // not for the character that found nothing
}

TEST_F(ListBoxTest, TheOwnerAnswersKeysOfListsThatWantKeyboardInput) {
    HWND lb = Make(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    AddRows(lb, 10);
    Send(lb, LB_SETCURSEL, 2);
    Parent& p = TheParent();

    p.vkeyAnswer = -2;  // handled: nothing more
    Key(lb, VK_DOWN);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    ASSERT_EQ(p.keyQueries.size(), 1u);
    EXPECT_EQ(p.keyQueries[0].first, static_cast<UINT>(WM_VKEYTOITEM));
    EXPECT_EQ(p.keyQueries[0].second, MAKEWPARAM(VK_DOWN, 2));  // the key and the caret

    p.vkeyAnswer = -1;  // the default action
    Key(lb, VK_DOWN);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    p.vkeyAnswer = 6;   // the default action, from row 6
    Key(lb, VK_DOWN);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 7);
    p.vkeyAnswer = -1;
    Key(lb, VK_F1);     // asked about, but no navigation key
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 7);
    EXPECT_EQ(p.keyQueries.size(), 4u);
    // Lists with strings do their own type-ahead without WM_CHARTOITEM.
    Send(lb, WM_CHAR, u'r');
    EXPECT_EQ(p.keyQueries.size(), 4u);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 8);
}

TEST_F(ListBoxTest, OwnerDrawnListsWithoutStringsAskWhichRowACharacterMeans) {
    HWND lb = Make(LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    Parent& p = TheParent();
    Send(lb, WM_CHAR, u'x');
    EXPECT_THAT(p.keyQueries, IsEmpty());  // not while the list is empty
    for (ULONG_PTR v : {1u, 2u, 3u, 4u}) AddData(lb, v);
    p.charAnswer = 3;
    Send(lb, WM_CHAR, u'x');
    ASSERT_EQ(p.keyQueries.size(), 1u);
    EXPECT_EQ(p.keyQueries[0].first, static_cast<UINT>(WM_CHARTOITEM));
    EXPECT_EQ(p.keyQueries[0].second, MAKEWPARAM(u'x', 0));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    for (LRESULT answer : {LRESULT{-1}, LRESULT{-2}}) {
        p.charAnswer = answer;
        Send(lb, WM_CHAR, u'y');
        EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    }
    EXPECT_THAT(p.Codes(), ElementsAre(kSelChange));
}

TEST_F(ListBoxTest, AClickSelectsTheRowAndTheReleaseReports) {
    HWND lb = Make(LBS_NOTIFY);
    AddRows(lb, 20);
    SetFocus(lb);
    TheParent().commands.clear();
    Send(lb, LB_SETTOPINDEX, 5);
    Send(lb, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 2 * kRowHeight + 3));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 7);
    EXPECT_THAT(TheParent().commands, IsEmpty());
    Send(lb, WM_LBUTTONUP, 0, Point(10, 2 * kRowHeight + 3));
    EXPECT_THAT(TheParent().Codes(), ElementsAre(kSelChange));
    Click(lb, 2 * kRowHeight + 3);  // the same row again: still reported
    EXPECT_EQ(TheParent().commands.size(), 2u);
    Send(lb, WM_LBUTTONUP, 0, Point(10, 0));  // a release without a press says nothing
    EXPECT_EQ(TheParent().commands.size(), 2u);

    // The double-click sequence: down, up, double click, up.
    TheParent().commands.clear();
    Send(lb, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 4));
    Send(lb, WM_LBUTTONUP, 0, Point(10, 4));
    Send(lb, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(10, 4));
    Send(lb, WM_LBUTTONUP, 0, Point(10, 4));
    EXPECT_THAT(TheParent().Codes(), ElementsAre(kSelChange, static_cast<WORD>(LBN_DBLCLK), kSelChange));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 5);
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionAndAClickBelowTheRowsTakesTheLast) {
    HWND lb = Make(0);
    AddRows(lb, 4);
    Send(lb, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 1));
    Send(lb, WM_MOUSEMOVE, MK_LBUTTON, Point(5, 2 * kRowHeight + 1));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    Send(lb, WM_LBUTTONUP, 0, Point(5, 2 * kRowHeight + 1));
    Send(lb, WM_MOUSEMOVE, 0, Point(5, 1));  // no button: nothing
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    Click(lb, 8 * kRowHeight);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);

    HWND ext = Make(LBS_EXTENDEDSEL);
    AddRows(ext, 8);
    Send(ext, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 1 * kRowHeight));
    Send(ext, WM_MOUSEMOVE, MK_LBUTTON, Point(5, 4 * kRowHeight));
    EXPECT_THAT(SelectedRows(ext), ElementsAre(1, 2, 3, 4));
    Send(ext, WM_MOUSEMOVE, MK_LBUTTON, Point(5, 2 * kRowHeight));
    EXPECT_THAT(SelectedRows(ext), ElementsAre(1, 2));
    Send(ext, WM_LBUTTONUP, 0, Point(5, 2 * kRowHeight));
}

TEST_F(ListBoxTest, ClicksWithModifiersInMultipleSelectionLists) {
    HWND toggle = Make(LBS_MULTIPLESEL);
    AddRows(toggle, 6);
    Click(toggle, 1 * kRowHeight);
    Click(toggle, 3 * kRowHeight);
    EXPECT_THAT(SelectedRows(toggle), ElementsAre(1, 3));
    Click(toggle, 1 * kRowHeight);
    EXPECT_THAT(SelectedRows(toggle), ElementsAre(3));

    HWND ext = Make(LBS_EXTENDEDSEL);
    AddRows(ext, 8);
    Click(ext, 2 * kRowHeight);
    Click(ext, 5 * kRowHeight, MK_SHIFT);
    EXPECT_THAT(SelectedRows(ext), ElementsAre(2, 3, 4, 5));
    Click(ext, 7 * kRowHeight, MK_CONTROL);
    EXPECT_THAT(SelectedRows(ext), ElementsAre(2, 3, 4, 5, 7));
    Click(ext, 3 * kRowHeight, MK_CONTROL);
    EXPECT_THAT(SelectedRows(ext), ElementsAre(2, 4, 5, 7));
    Click(ext, 1 * kRowHeight, MK_SHIFT);  // from the anchor, row 3
    EXPECT_THAT(SelectedRows(ext), ElementsAre(1, 2, 3));
    Click(ext, 6 * kRowHeight);
    EXPECT_THAT(SelectedRows(ext), ElementsAre(6));
}

}  // namespace
}  // namespace listbox_test
