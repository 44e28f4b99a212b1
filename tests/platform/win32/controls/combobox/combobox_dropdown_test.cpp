// The drop-down of a COMBOBOX through injected input: the notifications in the original's
// order for the mouse and the keyboard, the capture the dropped list holds, where it drops,
// and the colours it asks for as it appears.
#include <gmock/gmock.h>

#include "platform/win32/controls/combobox/combobox_test_support.h"

namespace combo_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every test starts from the same state: a focused drop-down list holding five items, with nothing
// selected. `list` is read once here because the tests look at the list window directly as well as
// through the combo box.
class DropDownTest : public ComboTest {
protected:
    void SetUp() override {
        ComboTest::SetUp();
        cb = Make(CBS_DROPDOWNLIST);
        AddAll(cb, {u"Alpha", u"Bravo", u"Charlie", u"Delta", u"Echo"});
        list = Info(cb).hwndList;
        SetFocus(cb);
        // Taking the focus is itself notified, so the log is emptied last. Otherwise the exact
        // sequences checked with ElementsAre would begin with an entry the test did not cause.
        TheParent().commands.clear();
    }
    HWND cb = nullptr;
    HWND list = nullptr;
};

TEST_F(DropDownTest, AClickOnTheButtonDropsTheListBelowWithTheCapture) {
    ClickAt(ButtonPoint(cb));
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_DROPDOWN));
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), TRUE);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetFocus(), cb);  // the list never takes the focus
    EXPECT_EQ(Info(cb).stateButton, STATE_SYSTEM_PRESSED);
    RECT combo = ScreenRect(cb);
    RECT dropped = ScreenRect(list);
    EXPECT_EQ(dropped.left, combo.left);
    EXPECT_EQ(dropped.top, combo.bottom);
    EXPECT_EQ(dropped.right - dropped.left, 120);
    // Five rows fit in the room the creation height leaves: the list is as tall as its rows.
    LRESULT row = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    // The height is five rows plus the top and bottom border: with 16-pixel rows and a 1-pixel
    // border, 5 * 16 + 2 = 82.
    EXPECT_EQ(dropped.bottom - dropped.top, 5 * row + 2 * GetSystemMetrics(SM_CYBORDER));
    RECT reported{};
    // This rectangle starts at the top of the combo box, not at the top of the list window, so its
    // top differs from `dropped.top` by the closed height.
    Send(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&reported));
    EXPECT_EQ(reported.left, combo.left);
    EXPECT_EQ(reported.top, combo.top);
}

TEST_F(DropDownTest, ChoosingWithTheMouseSendsSelEndOkCloseUpThenSelChange) {
    ClickAt(ButtonPoint(cb));
    TheParent().commands.clear();
    // Moving over the rows highlights without notifying.
    POINT over = RowPoint(cb, 3);
    qvtest::MovePointer(over.x, over.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_THAT(TheParent().commands, IsEmpty());
    // The highlight stands on row 3 but the click lands on row 2, so the result 2 shows that the
    // clicked row decides and not the row last hovered.
    ClickAt(RowPoint(cb, 2));
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE));
    // The list is a window of its own, yet its choices must reach the parent under the combo box's
    // id and handle.
    for (const Command& c : TheParent().commands) {
        EXPECT_EQ(c.id, kComboId);
        EXPECT_EQ(c.from, cb);
    }
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 2);
    EXPECT_EQ(WindowText(cb), u"Charlie");
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
}

TEST_F(DropDownTest, AClickOutsideCancelsAndLeavesTheSelection) {
    // A selection made before the drop gives the cancel something to restore. The pointer then
    // highlights row 4, so a missing restore would show as 4 instead of 1.
    Send(cb, CB_SETCURSEL, 1);
    ClickAt(ButtonPoint(cb));
    POINT over = RowPoint(cb, 4);
    qvtest::MovePointer(over.x, over.y);
    qvtest::PumpUntilIdle();
    TheParent().commands.clear();
    RECT p = ScreenRect(parent);
    // The point lies just inside the parent's bottom right corner, away from both the combo box
    // and the list. The list holds the capture, so it still gets this press and can close.
    ClickAt(POINT{p.right - 5, p.bottom - 5});
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDCANCEL, CBN_CLOSEUP));
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);  // the highlight the pointer moved goes back
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), nullptr);
    // A click on the button of a dropped combo box closes it the same way.
    ClickAt(ButtonPoint(cb));
    TheParent().commands.clear();
    // The second press must close the list without dropping it again. The exact pair of codes
    // proves this, since a reopened list would add CBN_DROPDOWN.
    ClickAt(ButtonPoint(cb));
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDCANCEL, CBN_CLOSEUP));
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
}

TEST_F(DropDownTest, KeyboardInTheDroppedList) {
    Press(VK_F4);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_DROPDOWN));
    TheParent().commands.clear();
    // The selection goes from none to 0 and then to 1. While the list is down a step sends
    // CBN_SELCHANGE alone; CBN_SELENDOK waits until the list is closed.
    Press(VK_DOWN);  // nothing selected: the first item
    Press(VK_DOWN);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELCHANGE, CBN_SELCHANGE));
    TheParent().commands.clear();
    // No CBN_SELCHANGE follows here, because the arrows already reported the change. A choice by
    // mouse differs: its hover is silent, so the change is reported after the close.
    Press(VK_RETURN);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_CLOSEUP));
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
    EXPECT_EQ(WindowText(cb), u"Bravo");
    // Esc cancels; Alt+Down and F4 toggle.
    qvtest::KeyDown(VK_MENU);
    Press(VK_DOWN);
    qvtest::KeyUp(VK_MENU);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), TRUE);
    TheParent().commands.clear();
    Press(VK_ESCAPE);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDCANCEL, CBN_CLOSEUP));
    Press(VK_F4);
    TheParent().commands.clear();
    // Closing with F4 accepts, unlike Esc, so CBN_SELENDOK comes first.
    Press(VK_F4);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_CLOSEUP));
}

TEST_F(DropDownTest, KeysOfTheClosedListChangeTheSelectionAndTypeAhead) {
    // With the list closed a key both moves and commits, so one change sends CBN_SELENDOK followed
    // by CBN_SELCHANGE and no CBN_CLOSEUP.
    Press(VK_DOWN);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 0);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_SELCHANGE));
    // From 0, End goes to 4, Up to 3 and Home back to 0, which leaves the selection at the top for
    // the next check.
    Press(VK_END);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 4);
    Press(VK_UP);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 3);
    Press(VK_HOME);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 0);
    TheParent().commands.clear();
    Press(VK_UP);  // at the top nothing changes and nothing is reported
    EXPECT_THAT(TheParent().commands, IsEmpty());
    // The lower-case letter finds "Charlie" at index 2, so the match ignores case.
    qvtest::TypeText(u"c");
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 2);
    EXPECT_EQ(WindowText(cb), u"Charlie");
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_SELCHANGE));
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
}

TEST_F(DropDownTest, TheExtendedInterfaceOpensWithDownAndIgnoresF4) {
    Send(cb, CB_SETEXTENDEDUI, TRUE);
    Press(VK_F4);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
    Press(VK_DOWN);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), TRUE);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);  // opening moved nothing
    // The log covers both keys: a single CBN_DROPDOWN means that F4 sent nothing and that Down did
    // not also report a selection.
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_DROPDOWN));
}

TEST_F(DropDownTest, ShowDropDownNotifiesAndTheListAsksItsColoursAtOnce) {
    TheParent().ctlColors.clear();
    EXPECT_EQ(Send(cb, CB_SHOWDROPDOWN, TRUE), TRUE);
    // Painted before the message returns: the colours were asked, through the combo box.
    bool listColour = false;
    // The whole log is searched because other colour requests may stand beside the list's. The
    // sender must be the list, even though the combo box passes the message on.
    for (const CtlColor& c : TheParent().ctlColors)
        if (c.msg == WM_CTLCOLORLISTBOX && c.from == list) listColour = true;
    EXPECT_TRUE(listColour);
    EXPECT_EQ(Send(cb, CB_SHOWDROPDOWN, TRUE), TRUE);  // already dropped: nothing more
    EXPECT_EQ(Send(cb, CB_SHOWDROPDOWN, FALSE), TRUE);
    // One sequence checks three calls: the repeated TRUE adds no second CBN_DROPDOWN, and closing
    // by message counts as a cancel.
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DropDownTest, LosingTheFocusOrTheCaptureClosesTheList) {
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    TheParent().commands.clear();
    // The list has to close before the focus loss is reported, hence CBN_KILLFOCUS last.
    SetFocus(parent);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS));
    EXPECT_FALSE(IsWindowVisible(list));
    SetFocus(cb);
    // The log still holds the three earlier codes, so just the newest is compared.
    EXPECT_THAT(TheParent().Codes().back(), CBN_SETFOCUS);
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    TheParent().commands.clear();
    // Here the focus stays where it was, so the same cancel comes without CBN_KILLFOCUS.
    SetCapture(parent);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDCANCEL, CBN_CLOSEUP));
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
}

TEST_F(DropDownTest, TheListDropsAboveWhenThereIsNoRoomBelowAndGrowsWithItsItems) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The parent's top is put 40 pixels above the end of the work area, leaving too little space
    // for the list below the combo box.
    SetWindowPos(parent, nullptr, 100, work.bottom - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    RECT combo = ScreenRect(cb);
    RECT dropped = ScreenRect(list);
    EXPECT_EQ(dropped.bottom, combo.top);
    Send(cb, CB_SHOWDROPDOWN, FALSE);
    // Many items: the drop-down fills its room and scrolls.
    for (int i = 0; i < 30; ++i) Add(cb, u"more");
    SetWindowPos(parent, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Five original items plus thirty make 35, so 34 is the last row and the list must scroll to
    // show it.
    Send(cb, CB_SETCURSEL, 34);
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    dropped = ScreenRect(list);
    combo = ScreenRect(cb);
    LRESULT row = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    // The closed height comes off the 150. If that is 24 and a row is 16, the room is 126 and the
    // list must be over 110 and at most 126 high: as many rows as fit, with less than one row to
    // spare.
    int room = 150 - (combo.bottom - combo.top);
    EXPECT_LE(dropped.bottom - dropped.top, room);
    EXPECT_GT(dropped.bottom - dropped.top, room - row);
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    // The selected row is in view.
    LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_LE(top, 34);
    // The division counts the rows in view: with top 28, height 114 and row 16 it gives 28 + 7 =
    // 35, which is past 34.
    EXPECT_GT(top + (dropped.bottom - dropped.top) / row, 34);
}

}  // namespace
}  // namespace combo_test

namespace combo_test {
namespace {

TEST_F(DropDownTest, TheDroppedListsScrollBarScrollsAndTheListStaysDropped) {
    for (int i = 0; i < 30; ++i) Add(cb, u"more");
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    RECT r = ScreenRect(list);
    // The down arrow at the bottom of the bar.
    POINT arrow{r.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, r.bottom - 1 - GetSystemMetrics(SM_CYVSCROLL) / 2};
    TheParent().commands.clear();
    ClickAt(arrow);
    // One click on the arrow moves the view by one row. Afterwards the capture must be back with
    // the list, or a later click outside could not close it.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), TRUE);
    EXPECT_EQ(GetCapture(), list);
    EXPECT_THAT(TheParent().commands, IsEmpty());
    // A choice afterwards still closes the list.
    ClickAt(RowPoint(cb, 2));
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 2);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
}

}  // namespace
}  // namespace combo_test

namespace combo_test {
namespace {

TEST_F(DropDownTest, TheWheelStepsAClosedListAndScrollsADroppedOne) {
    // A negative turn steps forward: none to 0, then 0 to 1, with one pair of notifications for
    // each notch.
    qvtest::Wheel(-WHEEL_DELTA);
    qvtest::Wheel(-WHEEL_DELTA);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE));
    // Part turns add up: two halves of 60 make the 120 of one notch, and the second half moves the
    // selection from 1 to 0.
    qvtest::Wheel(WHEEL_DELTA / 2);  // half a notch does nothing yet
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    qvtest::Wheel(WHEEL_DELTA / 2);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 0);
    for (int i = 0; i < 30; ++i) Add(cb, u"more");
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    TheParent().commands.clear();
    qvtest::Wheel(-WHEEL_DELTA);
    qvtest::PumpUntilIdle();
    // A dropped list scrolls its view and keeps its selection. The test asks for more than 0
    // because it does not pin how many rows a notch scrolls.
    EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 0);
    EXPECT_THAT(TheParent().commands, IsEmpty());
}

}  // namespace
}  // namespace combo_test
