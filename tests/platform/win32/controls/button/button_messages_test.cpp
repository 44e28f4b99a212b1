// BUTTON messages: creation by name and atom, the dialog codes, check and push states,
// BM_SETSTYLE's default look and redraw flag, BM_CLICK, fonts and radio groups.
#include <gmock/gmock.h>

#include "platform/win32/controls/button/button_test_support.h"
#include "win32/dialog_codes.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/virtual_keys.h"
#include "win32/window_styles.h"

namespace button_test {
namespace {

using ::testing::ElementsAre;

// Drives BUTTON controls mostly through sent messages and compares their answers, their style bits
// and what the parent recorded. SendMessageW returns only when the control has handled the
// message, so state can be read on the next line; only checks of painting or of real mouse input
// pump the queue. ParentProc logs a click's WM_COMMAND and asks the sender for its check state
// inside that call, which lets a test see the order of change and notification.
class ButtonMessagesTest : public ControlTest {};

TEST_F(ButtonMessagesTest, TheClassIsFoundByNameAndByItsAtom) {
    HWND byName = Button(BS_PUSHBUTTON);
    // The atom travels in the low word of the class-name pointer, so this argument is not a string
    // and must not be read as one. Make hands it to CreateWindowExW as it is.
    HWND byAtom = Make(MAKEINTRESOURCEW(0x0080), BS_PUSHBUTTON, u"x");
    ASSERT_NE(byAtom, nullptr);
    WCHAR name[16]{};
    GetClassNameW(byAtom, name, 16);
    EXPECT_EQ(std::u16string(name), u"Button");
    // The window created by name reports the same atom that created the other one, so both routes
    // lead to one class.
    EXPECT_EQ(GetClassLongPtrW(byName, GCW_ATOM), 0x0080u);
    // Without CS_DBLCLKS the system sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
    EXPECT_TRUE(GetClassLongPtrW(byName, GCL_STYLE) & CS_DBLCLKS);
}

struct CodeCase {
    const char* name;
    DWORD style;
    LRESULT code;
};

TEST_F(ButtonMessagesTest, EachKindAnswersItsDialogCode) {
    const CodeCase cases[] = {
        {"push", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"default push", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"check box", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"radio", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"auto radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"group box", BS_GROUPBOX, DLGC_STATIC},
        {"owner-drawn", BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = Button(c.style);
        // The whole code is compared, so a stray bit fails too: a check box that also claimed
        // DLGC_UNDEFPUSHBUTTON would not pass.
        EXPECT_EQ(Send(b, WM_GETDLGCODE), c.code);
        DestroyWindow(b);
    }
}

TEST_F(ButtonMessagesTest, ChecksAreKeptByTheKindsThatHaveThem) {
    struct Case {
        const char* name;
        DWORD style;
        WPARAM set;
        LRESULT got;
    };
    const Case cases[] = {
        {"push ignores it", BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
        {"check box", BS_CHECKBOX, BST_CHECKED, BST_CHECKED},
        {"two-state takes indeterminate as checked", BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},
        {"three-state", BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {"radio", BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {"unknown values clear", BS_AUTOCHECKBOX, 7, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = Button(c.style);
        // Starting from checked tells clearing apart from ignoring: the value 7 has to take the
        // box from BST_CHECKED to BST_UNCHECKED, not merely leave it untouched.
        Send(b, BM_SETCHECK, BST_CHECKED);
        Send(b, BM_SETCHECK, c.set);
        EXPECT_EQ(Send(b, BM_GETCHECK), c.got);
        // BM_GETSTATE repeats the check in its low two bits; the mask drops push and focus, so
        // both messages must agree.
        EXPECT_EQ(Send(b, BM_GETSTATE) & (BST_CHECKED | BST_INDETERMINATE), c.got);
        DestroyWindow(b);
    }
}

TEST_F(ButtonMessagesTest, TheStateHoldsPushAndFocus) {
    HWND b = Button(BS_AUTOCHECKBOX);
    EXPECT_EQ(Send(b, BM_GETSTATE), 0);
    Send(b, BM_SETSTATE, TRUE);
    EXPECT_EQ(Send(b, BM_GETSTATE), BST_PUSHED);
    SetFocus(b);
    Send(b, BM_SETCHECK, BST_CHECKED);
    // The bits add up independently: 4 for the push, 8 for the focus and 1 for the check give 13,
    // and lifting the push below leaves 9.
    EXPECT_EQ(Send(b, BM_GETSTATE), BST_PUSHED | BST_FOCUS | BST_CHECKED);
    Send(b, BM_SETSTATE, FALSE);
    EXPECT_EQ(Send(b, BM_GETSTATE), BST_FOCUS | BST_CHECKED);
    // Losing the focus lets go of a push.
    Send(b, BM_SETSTATE, TRUE);
    SetFocus(parent);
    EXPECT_EQ(Send(b, BM_GETSTATE), BST_CHECKED);
    EXPECT_TRUE(TheParent().Codes().empty());  // states alone click nothing
}

TEST_F(ButtonMessagesTest, SetStyleMovesTheDefaultLookAndRedrawsOnlyWhenAsked) {
    HWND b = Button(BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP);
    // Creation leaves the button waiting to be painted. Unless that is pumped away first,
    // NeedsPaint would be true below whatever BM_SETSTYLE did.
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(b, BM_SETSTYLE, BS_DEFPUSHBUTTON | BS_MULTILINE, FALSE), 0);
    // The new style replaces the BS_ bits in the low word, which is why BS_MULTILINE is passed
    // again; the WS_ bits in the high word have to survive.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(b, GWL_STYLE)),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | BS_MULTILINE);
    EXPECT_EQ(Send(b, WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_FALSE(NeedsPaint(b));
    // The redraw flag is the low word of lParam.
    Send(b, BM_SETSTYLE, BS_PUSHBUTTON, MAKELPARAM(TRUE, 0));
    EXPECT_EQ(Send(b, WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(NeedsPaint(b));
    // An owner-drawn button stays owner-drawn when the dialog manager moves the default.
    HWND owner = Button(BS_OWNERDRAW);
    Send(owner, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongPtrW(owner, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
}

TEST_F(ButtonMessagesTest, ClickPressesReleasesAndNotifiesUnlessDisabled) {
    HWND b = Button(BS_AUTOCHECKBOX);
    Send(b, BM_CLICK);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(BN_CLICKED));
    EXPECT_EQ(TheParent().events.back().from, b);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_CHECKED);
    // The recorder reads the check while WM_COMMAND is being handled, so an auto check box has to
    // change its state before it notifies.
    EXPECT_THAT(TheParent().checks, ElementsAre(BST_CHECKED));  // the parent hears of the new state
    EXPECT_EQ(Send(b, BM_GETSTATE) & BST_PUSHED, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), b);
    Send(b, BM_CLICK);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_UNCHECKED);
    EnableWindow(b, FALSE);
    Send(b, BM_CLICK);
    // The two codes are those of the clicks made while enabled; the click on the disabled button
    // adds none.
    EXPECT_EQ(TheParent().Codes().size(), 2u);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(ButtonMessagesTest, AutoThreeStateCyclesThroughIndeterminate) {
    HWND b = Button(BS_AUTO3STATE);
    std::vector<LRESULT> seen;
    for (int i = 0; i < 3; ++i) {
        Send(b, BM_CLICK);
        seen.push_back(Send(b, BM_GETCHECK));
    }
    // Three clicks make one full round, 0 to 1 to 2 and back to 0.
    EXPECT_THAT(seen, ElementsAre(BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED));
}

TEST_F(ButtonMessagesTest, AnAutoRadioButtonClearsTheOthersOfItsGroupOnly) {
    // WS_GROUP starts a group that runs until the next control with WS_GROUP, so a, b and c belong
    // together and the fourth button stands alone.
    HWND a = Make(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, u"a", 80, 20, 1);
    HWND b = Make(u"Button", BS_AUTORADIOBUTTON, u"b", 80, 20, 2);
    HWND c = Make(u"Button", BS_AUTORADIOBUTTON, u"c", 80, 20, 3);
    HWND other = Make(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, u"d", 80, 20, 4);
    // BM_SETCHECK clears no neighbours, so a and the fourth button are both checked when c is
    // clicked, and only a may lose its check.
    Send(a, BM_SETCHECK, BST_CHECKED);
    Send(other, BM_SETCHECK, BST_CHECKED);
    Send(c, BM_CLICK);
    EXPECT_EQ(Send(a, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(c, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(other, BM_GETCHECK), BST_CHECKED);
    // A plain radio button waits for its parent to check it.
    HWND plain = Make(u"Button", BS_RADIOBUTTON | WS_GROUP, u"e", 80, 20, 5);
    Send(plain, BM_CLICK);
    EXPECT_EQ(Send(plain, BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(ButtonMessagesTest, AGroupBoxIsTransparentToTheMouseAndNeverClicks) {
    HWND g = Button(BS_GROUPBOX, u"Group", 150, 80);
    // WM_NCHITTEST takes screen coordinates, so the point is (140, 140), well inside the 150 by 80
    // box.
    EXPECT_EQ(Send(g, WM_NCHITTEST, 0, MAKELPARAM(kLeft + 40, kTop + 40)), HTTRANSPARENT);
    qvtest::ClickAt(kLeft + 40, kTop + 40);
    qvtest::PumpUntilIdle();
    // HTTRANSPARENT sends the search on to the window beneath, so the press reaches the parent.
    EXPECT_THAT(TheParent().mouse, ElementsAre(static_cast<UINT>(WM_LBUTTONDOWN)));
    // Sent straight to the box, these messages skip the hit test, so the box itself has to ignore
    // them.
    Send(g, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Send(g, WM_LBUTTONUP, 0, 0);
    Send(g, WM_KEYDOWN, VK_SPACE, 0);
    Send(g, WM_KEYUP, VK_SPACE, 0);
    EXPECT_THAT(TheParent().Codes(), ::testing::IsEmpty());
    EXPECT_EQ(Send(g, BM_GETSTATE) & BST_PUSHED, 0);
}

TEST_F(ButtonMessagesTest, FontAndTextChangesAskForARepaint) {
    HWND b = Button(BS_PUSHBUTTON);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(Send(b, WM_GETFONT), 0);
    qvtest::PumpUntilIdle();
    // With the redraw flag FALSE the font changes but the update region, emptied by the pump
    // above, must stay empty.
    Send(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(b, WM_GETFONT)), font);
    EXPECT_FALSE(NeedsPaint(b));
    Send(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_TRUE(NeedsPaint(b));
    // Pumping between the steps clears the update region, so the next check answers for the next
    // change alone.
    qvtest::PumpUntilIdle();
    SetWindowTextW(b, u"Cancel");
    EXPECT_TRUE(NeedsPaint(b));
    qvtest::PumpUntilIdle();
    EnableWindow(b, FALSE);
    EXPECT_TRUE(NeedsPaint(b));
}

}  // namespace
}  // namespace button_test
