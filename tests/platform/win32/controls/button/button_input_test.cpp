// BUTTON input: the press-and-release cycle under the mouse with its capture and pushed look,
// Space, double clicks by kind, and what an owner-drawn button asks its parent to draw.
#include <gmock/gmock.h>

#include "platform/win32/controls/button/button_test_support.h"
#include "win32/focus.h"
#include "win32/virtual_keys.h"

namespace button_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Draw = std::pair<UINT, UINT>;

class ButtonInputTest : public ControlTest {
protected:
    // The button's client point (x, y) on the screen.
    static void PointAt(int x, int y) { qvtest::MovePointer(kLeft + x, kTop + y); }
    static bool Pushed(HWND b) { return (Send(b, BM_GETSTATE) & BST_PUSHED) != 0; }
};

TEST_F(ButtonInputTest, AReleaseInsideAfterAPressInsideClicks) {
    HWND b = Button(BS_PUSHBUTTON);
    PointAt(10, 10);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_TRUE(Pushed(b));
    EXPECT_THAT(TheParent().Codes(), IsEmpty());
    // Out of the button the push lets go, back in it returns; the capture stays throughout.
    PointAt(200, 10);
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(Pushed(b));
    EXPECT_EQ(GetCapture(), b);
    PointAt(20, 12);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(Pushed(b));
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(Pushed(b));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(BN_CLICKED));
}

TEST_F(ButtonInputTest, AReleaseOutsideClicksNothing) {
    HWND b = Button(BS_AUTOCHECKBOX);
    PointAt(10, 10);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    PointAt(200, 100);
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    EXPECT_THAT(TheParent().Codes(), IsEmpty());
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(GetCapture(), nullptr);
    // A press that starts beside the button is not the button's.
    PointAt(200, 10);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    PointAt(10, 10);
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    EXPECT_THAT(TheParent().Codes(), IsEmpty());
}

TEST_F(ButtonInputTest, SpacePushesOnTheWayDownAndClicksOnTheWayUp) {
    HWND b = Button(BS_AUTOCHECKBOX);
    SetFocus(b);
    qvtest::KeyDown(VK_SPACE);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(Pushed(b));
    EXPECT_THAT(TheParent().Codes(), IsEmpty());
    qvtest::KeyUp(VK_SPACE);
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(Pushed(b));
    EXPECT_THAT(TheParent().Codes(), ElementsAre(BN_CLICKED));
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_CHECKED);
    // Other keys, and a Space whose press the button never saw, do nothing.
    qvtest::PressKey(VK_RETURN);
    qvtest::KeyUp(VK_SPACE);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(TheParent().Codes().size(), 1u);
}

TEST_F(ButtonInputTest, DoubleClicksAreReportedByTheKindsThatReportThem) {
    struct Case {
        const char* name;
        DWORD style;
        std::vector<WORD> codes;
    };
    const Case cases[] = {
        {"push: two clicks", BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}},
        {"push with BS_NOTIFY", BS_PUSHBUTTON | BS_NOTIFY, {BN_SETFOCUS, BN_CLICKED, BN_DOUBLECLICKED}},
        {"owner-drawn", BS_OWNERDRAW, {BN_CLICKED, BN_DOUBLECLICKED}},
        {"radio", BS_RADIOBUTTON, {BN_CLICKED, BN_DOUBLECLICKED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = Button(c.style);
        Forget();
        PointAt(10, 10);
        qvtest::Click();
        qvtest::AdvanceClock(50);
        qvtest::Click();
        qvtest::PumpUntilIdle();
        EXPECT_EQ(TheParent().Codes(), c.codes);
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(b);
        qvtest::AdvanceClock(5000);
    }
}

TEST_F(ButtonInputTest, NotifyButtonsReportTheFocus) {
    HWND b = Button(BS_PUSHBUTTON | BS_NOTIFY);
    SetFocus(b);
    SetFocus(parent);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(BN_SETFOCUS, BN_KILLFOCUS));
    HWND plain = Button(BS_PUSHBUTTON);
    Forget();
    SetFocus(plain);
    SetFocus(parent);
    EXPECT_THAT(TheParent().Codes(), IsEmpty());
}

TEST_F(ButtonInputTest, AnOwnerDrawnButtonIsDrawnByItsParentForEachChange) {
    HWND b = Button(BS_OWNERDRAW, u"owner", 60, 30);
    qvtest::PumpUntilIdle();
    ASSERT_FALSE(TheParent().draws.empty());
    const DRAWITEMSTRUCT first = TheParent().draws.back();
    EXPECT_EQ(first.CtlType, ODT_BUTTON);
    EXPECT_EQ(first.CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(first.itemID, 0u);
    EXPECT_EQ(first.hwndItem, b);
    EXPECT_NE(first.hDC, nullptr);
    EXPECT_EQ(first.rcItem.right, 60);
    EXPECT_EQ(first.rcItem.bottom, 30);
    EXPECT_EQ(Draw(first.itemAction, first.itemState), Draw(ODA_DRAWENTIRE, 0));
    // The parent's colours come before the whole drawing, with the same context.
    ASSERT_GE(TheParent().events.size(), 2u);
    const Event& colour = TheParent().events[TheParent().events.size() - 2];
    EXPECT_EQ(colour.msg, static_cast<UINT>(WM_CTLCOLORBTN));
    EXPECT_EQ(colour.dc, first.hDC);

    // A click: the focus, the push, the release, then the command.
    Forget();
    PointAt(5, 5);
    qvtest::Click();
    qvtest::PumpUntilIdle();
    EXPECT_THAT(TheParent().Draws(), ElementsAre(Draw(ODA_FOCUS, ODS_FOCUS), Draw(ODA_SELECT, ODS_SELECTED | ODS_FOCUS),
                                                 Draw(ODA_SELECT, ODS_FOCUS)));
    EXPECT_EQ(TheParent().events.back().msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(TheParent().events.back().code, BN_CLICKED);

    // BM_SETSTATE draws the selection; the same state twice draws nothing.
    Forget();
    Send(b, BM_SETSTATE, TRUE);
    Send(b, BM_SETSTATE, TRUE);
    SetFocus(parent);
    EXPECT_THAT(TheParent().Draws(), ElementsAre(Draw(ODA_SELECT, ODS_SELECTED | ODS_FOCUS), Draw(ODA_SELECT, 0),
                                                 Draw(ODA_FOCUS, 0)));

    // Disabled, the whole drawing says so.
    Forget();
    EnableWindow(b, FALSE);
    qvtest::PumpUntilIdle();
    EXPECT_THAT(TheParent().Draws(), ElementsAre(Draw(ODA_DRAWENTIRE, ODS_DISABLED)));
}

}  // namespace
}  // namespace button_test
