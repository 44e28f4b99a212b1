// EDIT input: caret keys with Shift and Ctrl, deleting, Tab and Enter, WM_GETDLGCODE, the
// mouse, focus with its caret and notifications, and the context menu.
#include <gmock/gmock.h>

#include <map>

#include "platform/win32/controls/edit/edit_test_support.h"
#include "qvtest/caret.h"
#include "qvtest/clock.h"
#include "qvtest/menus.h"
#include "win32/dialog_codes.h"
#include "win32/menus.h"

namespace edit_test {
namespace {

using ::testing::ElementsAre;

// The words of the text start at 0, 4 and 9, and its length is 14; these are the numbers the steps
// below land on.
TEST_F(EditTest, CaretKeysMoveAndSelectByCharacterAndWord) {
    HWND e = Make(ES_AUTOHSCROLL, u"one two  three");
    Focus(e);
    // The pair in sel is ordered start first, so it does not tell which end is active. Only the
    // effect of the next step shows that.
    struct Step {
        std::initializer_list<UINT> held;
        UINT vk;
        std::pair<int, int> sel;
    };
    // The order matters, since each step starts from the selection the one before left.
    // Ctrl+Shift+Left from 9 keeps 9 as the anchor and moves the active end to 4, and Shift+Left
    // then takes it to 3, giving {3, 9}. Right without Shift drops the selection and lands on 9,
    // not on 4.
    const Step steps[] = {
        {{}, VK_END, {14, 14}},
        {{}, VK_HOME, {0, 0}},
        {{}, VK_RIGHT, {1, 1}},
        {{VK_CONTROL}, VK_RIGHT, {4, 4}},
        {{VK_CONTROL}, VK_RIGHT, {9, 9}},  // over both blanks
        {{VK_CONTROL, VK_SHIFT}, VK_LEFT, {4, 9}},
        {{VK_SHIFT}, VK_LEFT, {3, 9}},
        {{}, VK_RIGHT, {9, 9}},  // an arrow collapses the selection to its side
        {{VK_SHIFT}, VK_HOME, {0, 9}},
        {{}, VK_LEFT, {0, 0}},
        {{}, VK_LEFT, {0, 0}},
        {{}, VK_DOWN, {1, 1}},  // a single line moves along itself
        {{VK_SHIFT}, VK_END, {1, 14}},
    };
    // After the last step the active end is 14, behind the last character, which has no position
    // of its own. The caret check therefore adds the width of character 12 to the position of
    // character 13; this works because both are an "e".
    for (const Step& st : steps) {
        Chord(st.held, st.vk);
        EXPECT_EQ(Sel(e), st.sel) << "key " << st.vk;
    }
    // The caret shows at the active end.
    EXPECT_EQ(qvtest::Caret().position.x, PosOf(e, 13).x + (PosOf(e, 13).x - PosOf(e, 12).x));
}

TEST_F(EditTest, DeleteAndBackspaceRemoveCharactersWordsAndSelections) {
    HWND e = Make(ES_AUTOHSCROLL, u"alpha beta gamma");
    Focus(e);
    // The caret stands before the blank, so Delete joins the words. Backspace then takes the "a"
    // at 4, and Ctrl+Delete removes "beta " from there.
    SetSel(e, 5, 5);
    Press(VK_DELETE);
    EXPECT_EQ(TextOf(e), u"alphabeta gamma");
    Press(VK_BACK);
    EXPECT_EQ(TextOf(e), u"alphbeta gamma");
    Chord({VK_CONTROL}, VK_DELETE);  // to the start of the next word
    EXPECT_EQ(TextOf(e), u"alphgamma");
    // Selects "lp". Backspace removes just the selection and leaves the caret at its start,
    // without taking the "a" before it.
    SetSel(e, 1, 3);
    Press(VK_BACK);
    EXPECT_EQ(TextOf(e), u"ahgamma");
    EXPECT_EQ(Sel(e), std::make_pair(1, 1));
    // A surrogate pair typed unit by unit goes as one.
    SetWindowTextW(e, u"a");
    // The text was just replaced, so the caret is put behind the "a" explicitly before typing.
    SetSel(e, 1, 1);
    // The emoji is two UTF-16 units, so the text becomes four units long. The first Backspace
    // takes the last letter and the second must take both units, or half a pair would remain.
    qvtest::TypeUnicode(u"\U0001F600\u00fc");
    Pump();
    EXPECT_EQ(TextOf(e), u"a\U0001F600\u00fc");
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(TextOf(e), u"a");
}

TEST_F(EditTest, TabAndEnterBelongToTheDialogUnlessMultiLine) {
    HWND single = Make(ES_AUTOHSCROLL, u"x");
    Focus(single);
    SetSel(single, 1, 1);
    Press(VK_TAB);
    Press(VK_RETURN);
    EXPECT_EQ(TextOf(single), u"x");
    EXPECT_EQ(Send(single, WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);

    HWND multi = Make(ES_MULTILINE | ES_WANTRETURN, u"x");
    Focus(multi);
    SetSel(multi, 1, 1);
    Press(VK_TAB);
    Press(VK_RETURN);
    Type(u"y");
    EXPECT_EQ(TextOf(multi), u"x\t\r\ny");
    EXPECT_EQ(Send(multi, EM_GETLINECOUNT), 2);
    Press(VK_BACK);
    Press(VK_BACK);  // "\r\n" goes as one
    EXPECT_EQ(TextOf(multi), u"x\t");

    // The answer when no particular key is asked about. Passing a MSG in lParam narrows the
    // question to that key, and DLGC_WANTALLKEYS then tells whether the control keeps it from the
    // dialog.
    LRESULT all = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    MSG enter{multi, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG tab{multi, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_EQ(Send(multi, WM_GETDLGCODE), all);
    EXPECT_EQ(Send(multi, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), all);
    // Tab is left to the dialog for moving between controls, even though the control inserts a tab
    // when the key does reach it.
    EXPECT_EQ(Send(multi, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&tab)), all & ~DLGC_WANTALLKEYS);
    HWND plain = Make(ES_MULTILINE);
    // Without ES_WANTRETURN, Enter is left to the dialog too, where it can press the default
    // button.
    EXPECT_EQ(Send(plain, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), all & ~DLGC_WANTALLKEYS);
}

TEST_F(EditTest, FocusBringsTheCaretAndTheNotifications) {
    HWND a = Make(ES_AUTOHSCROLL, u"abc");
    // A second EDIT to trade focus with. It is created directly, not through Make, and its own
    // focus notifications are not among the codes expected below.
    HWND other = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 50, 100, 20, parent, nullptr,
                                 nullptr, nullptr);
    SetActiveWindow(parent);
    SetFocus(other);
    ClearEvents();
    SetFocus(a);
    EXPECT_THAT(Codes(), ElementsAre(EN_SETFOCUS));
    qvtest::CaretView caret = qvtest::Caret();
    EXPECT_EQ(caret.owner, a);
    EXPECT_TRUE(caret.Visible());
    EXPECT_EQ(caret.position.x, PosOf(a, 0).x);
    SetSel(a, 2, 2);
    EXPECT_EQ(qvtest::Caret().position.x, PosOf(a, 2).x);
    ClearEvents();
    SetFocus(other);
    EXPECT_THAT(Codes(), ElementsAre(EN_KILLFOCUS));
    // A message queue has a single caret, so the control losing focus must give it up before the
    // other creates its own.
    EXPECT_EQ(qvtest::Caret().owner, other);
}

TEST_F(EditTest, TheMouseClicksDragsAndDoubleClicksSelections) {
    // Time stands still unless the test moves it, so whether two clicks pair up does not depend on
    // how fast the test runs.
    qvtest::InstallManualClock(5000);
    HWND e = Make(ES_AUTOHSCROLL, u"click and drag words");
    Focus(e);
    POINT origin{0, 0};
    ClientToScreen(e, &origin);
    // Gives the screen point at the left edge of a character, where a click puts the caret before
    // it. The 3 pixels move the point down from the top edge into the line.
    auto at = [&](int index) {
        POINT p = PosOf(e, index);
        return POINT{origin.x + p.x, origin.y + p.y + 3};
    };
    POINT p = at(6);
    qvtest::ClickAt(p.x, p.y);
    Pump();
    EXPECT_EQ(Sel(e), std::make_pair(6, 6));
    // Drag from 2 to 8.
    p = at(2);
    // The clock has not moved since the click at 6, so it is the distance to 2 that keeps this
    // press from making a double click.
    qvtest::MovePointer(p.x, p.y);
    qvtest::ButtonDown();
    // The press has to be handled before the capture can be checked; the capture lets the drag go
    // on outside the control.
    Pump();
    EXPECT_EQ(GetCapture(), e);
    p = at(8);
    qvtest::MovePointer(p.x, p.y);
    qvtest::ButtonUp();
    Pump();
    EXPECT_EQ(Sel(e), std::make_pair(2, 8));
    EXPECT_EQ(GetCapture(), nullptr);
    // Shift extends from the anchor.
    qvtest::KeyDown(VK_SHIFT);
    p = at(12);
    qvtest::ClickAt(p.x, p.y);
    // Shift may be released before pumping, because the key state a window sees follows the
    // messages it has taken, and the click comes earlier in the queue. The anchor is still 2 from
    // the drag, hence {2, 12}.
    qvtest::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(Sel(e), std::make_pair(2, 12));
    // A double click selects the word under the pointer.
    qvtest::AdvanceClock(1000);
    p = at(16);
    qvtest::ClickAt(p.x, p.y);
    // The second click falls on the same point at the same clock time, so the two pair up.
    // Character 16 lies inside "words", which spans 15 to 20.
    qvtest::Click();
    Pump();
    EXPECT_EQ(Sel(e), std::make_pair(15, 20));
}

TEST_F(EditTest, TheContextMenuOffersWhatApplies) {
    HWND e = Make(ES_AUTOHSCROLL, u"menu");
    Focus(e);
    // Without a responder the user dismisses the menu.
    Send(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
    EXPECT_EQ(TextOf(e), u"menu");
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 1);

    // The items by command, and whether each can be chosen.
    std::map<UINT, bool> offered;
    // The responder captures choice and byClick by reference, so changing them before the next
    // menu opens steers what it does there.
    UINT choice = WM_PASTE;
    bool byClick = true;
    qvtest::RespondToPopupMenus([&](HWND, HMENU menu) {
        offered.clear();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            UINT id = GetMenuItemID(menu, i);
            // An ID of -1 names no command, so such an item stays out of the map.
            if (id != static_cast<UINT>(-1))
                offered[id] = !(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED);
        }
        if (!byClick) {
            qvtest::ChooseMenuCommand(choice);
            return;
        }
        // MenuItemCenter wants a position, so the command is looked up by its ID first.
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            if (GetMenuItemID(menu, i) == choice) {
                POINT p = qvtest::MenuItemCenter(menu, static_cast<UINT>(i));
                qvtest::ClickAt(p.x, p.y, qvtest::Button::Right);  // the right button chooses too
            }
    });
    ASSERT_TRUE(qvtest::PutClipboardText(u"!"));
    // With the caret at the end and text on the clipboard, paste applies but cut, copy and clear
    // do not, and the "!" is appended.
    SetSel(e, 4, 4);
    // The right button's release opens it.
    POINT p{5, 5};
    ClientToScreen(e, &p);
    qvtest::ClickAt(p.x, p.y, qvtest::Button::Right);
    Pump();
    EXPECT_EQ(TextOf(e), u"menu!");
    EXPECT_EQ(offered, (std::map<UINT, bool>{{WM_UNDO, false},
                                             {WM_CUT, false},  // nothing selected
                                             {WM_COPY, false},
                                             {WM_PASTE, true},
                                             {WM_CLEAR, false},
                                             {EM_SETSEL, true}}));

    choice = EM_SETSEL;
    // An lParam of -1 stands for a request from the keyboard, without a pointer position. The menu
    // has closed and its command has run by the time Send returns.
    Send(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
    EXPECT_EQ(Sel(e), std::make_pair(0, 5));
    EXPECT_TRUE(offered[WM_UNDO]);
    // Cut relies on the selection of the whole text made by the previous choice.
    choice = WM_CUT;
    byClick = false;
    Send(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
    EXPECT_EQ(TextOf(e), u"");
    EXPECT_EQ(qvtest::ClipboardText(), u"menu!");

    // A greyed command cannot be chosen, by a click or by the script.
    Send(e, EM_SETREADONLY, TRUE);
    // The cut left "menu!" on the clipboard, so it is the read-only state that greys paste here,
    // and any text appearing would show that the command ran.
    choice = WM_PASTE;
    for (bool click : {true, false}) {
        byClick = click;
        Send(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
        EXPECT_FALSE(offered[WM_PASTE]);
        EXPECT_EQ(TextOf(e), u"");
    }
}

}  // namespace
}  // namespace edit_test
