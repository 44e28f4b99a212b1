// The colour dialog run by a test in the user's place: the initial colour, a colour chosen and
// OK or Cancel, the custom part (open, openable, closed for good), the custom colours written
// back, a click on a basic colour, and the structure errors.
#include "win32/common_dialogs.h"

#include <gtest/gtest.h>

#include <array>

#include "qvtest/dialogs.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/coordinates.h"
#include "win32/dialogs.h"
#include "win32/user.h"
#include "win32/window_position.h"

namespace {

// Holds a valid CHOOSECOLORW that points at the owner window and the custom colour array; a test
// changes only the fields it is about.
class ChooseColorTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        owner = CreateWindowExW(0, u"#32770", u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        // White marks a slot the dialog has not filled, which is how an untouched third slot is
        // recognised later.
        custom.fill(RGB(255, 255, 255));
        cc.lStructSize = sizeof(cc);
        cc.hwndOwner = owner;
        cc.lpCustColors = custom.data();
    }
    void TearDown() override {
        DestroyWindow(owner);
        PlatformTest::TearDown();
    }
    HWND owner = nullptr;
    std::array<COLORREF, 16> custom{};
    CHOOSECOLORW cc{};
};

TEST_F(ChooseColorTest, TheColourChosenWithOkIsTheResult) {
    struct Case {
        DWORD flags;
        COLORREF shownFirst;
    } cases[] = {{CC_RGBINIT, RGB(10, 20, 30)}, {0, RGB(0, 0, 0)}};
    // With CC_RGBINIT the dialog opens on rgbResult. Without it the same rgbResult is ignored and
    // the dialog opens on black.
    for (const Case& c : cases) {
        cc.Flags = c.flags;
        cc.rgbResult = RGB(10, 20, 30);
        // Both start at values that the checks reject, so a responder that never ran cannot pass
        // for one that did.
        COLORREF shown = 1;
        BOOL ownerEnabled = TRUE;
        // The responder must be in place before ChooseColorW, which runs its own modal loop and
        // returns only once the dialog is closed. It leaves what it saw in locals captured by
        // reference, checked after the call.
        qvtest::RespondToModalDialogs([&](HWND dialog) {
            ASSERT_TRUE(qvtest::IsColorDialog(dialog));
            shown = qvtest::ColorDialogColor(dialog);
            ownerEnabled = IsWindowEnabled(owner);
            EXPECT_TRUE(qvtest::ChooseColorInDialog(dialog, RGB(200, 100, 50)));
        });
        EXPECT_TRUE(ChooseColorW(&cc)) << c.flags;
        EXPECT_EQ(shown, c.shownFirst) << c.flags;
        EXPECT_FALSE(ownerEnabled);
        // The owner is disabled while the dialog is up and must be usable again afterwards, or the
        // program's window would stay dead to input.
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(cc.rgbResult, RGB(200, 100, 50));
    }
    EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0);
}

TEST_F(ChooseColorTest, CancelKeepsTheResultAndIsNoError) {
    cc.Flags = CC_RGBINIT;
    cc.rgbResult = RGB(1, 2, 3);
    qvtest::RespondToModalDialogs([&](HWND dialog) {
        // Mixed in the fields, then cancelled.
        qvtest::AddCustomColorInDialog(dialog, RGB(9, 9, 9));
        EXPECT_EQ(qvtest::ColorDialogColor(dialog), RGB(9, 9, 9));
        EXPECT_TRUE(qvtest::CancelColorDialog(dialog));
    });
    EXPECT_FALSE(ChooseColorW(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
    // ChooseColorW returns FALSE for a cancel and for a failure alike; an extended error of 0 is
    // what tells the cancel apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ChooseColorTest, TheCustomPartOpensByFlagOrButtonUnlessPrevented) {
    struct Case {
        DWORD flags;
        bool openAtStart;
        bool openable;
    } cases[] = {{CC_FULLOPEN | CC_ANYCOLOR, true, false}, {0, false, true}, {CC_PREVENTFULLOPEN, false, false}};
    // A dialog that starts fully open has its button disabled, as nothing is left to open.
    // CC_PREVENTFULLOPEN disables the button too, but with the part closed.
    for (const Case& c : cases) {
        cc.Flags = c.flags;
        bool open = false, enabled = false, afterClick = false;
        qvtest::RespondToModalDialogs([&](HWND dialog) {
            open = qvtest::ColorDialogIsFullOpen(dialog);
            HWND define = GetDlgItem(dialog, 1105);
            // A missing button counts as not enabled.
            enabled = define && IsWindowEnabled(define);
            RECT before;
            GetWindowRect(dialog, &before);
            // Sent as a command rather than a mouse click, this reaches the dialog even when the
            // button is disabled, so with CC_PREVENTFULLOPEN the dialog itself has to ignore it.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1105, BN_CLICKED), reinterpret_cast<LPARAM>(define));
            afterClick = qvtest::ColorDialogIsFullOpen(dialog);
            RECT after;
            GetWindowRect(dialog, &after);
            // Opened, the dialog is wider by the custom part.
            if (!open && afterClick) {
                EXPECT_GT(after.right - after.left, before.right - before.left);
            }
            qvtest::CancelColorDialog(dialog);
        });
        ChooseColorW(&cc);
        EXPECT_EQ(open, c.openAtStart) << c.flags;
        EXPECT_EQ(enabled, c.openable) << c.flags;
        EXPECT_EQ(afterClick, c.openAtStart || c.openable) << c.flags;
    }
}

TEST_F(ChooseColorTest, AddedCustomColoursFillTheCallersArrayInTurn) {
    cc.Flags = CC_FULLOPEN;
    qvtest::RespondToModalDialogs([&](HWND dialog) {
        EXPECT_TRUE(qvtest::AddCustomColorInDialog(dialog, RGB(1, 1, 1)));
        EXPECT_TRUE(qvtest::AddCustomColorInDialog(dialog, RGB(2, 2, 2)));
        qvtest::CancelColorDialog(dialog);
    });
    ChooseColorW(&cc);
    // The dialog was cancelled, yet the custom colours are written back: they do not depend on OK
    // as rgbResult does.
    EXPECT_EQ(custom[0], RGB(1, 1, 1));
    EXPECT_EQ(custom[1], RGB(2, 2, 2));
    EXPECT_EQ(custom[2], RGB(255, 255, 255));
}

TEST_F(ChooseColorTest, ClickingABasicColourChoosesIt) {
    COLORREF shown = 0;
    qvtest::RespondToModalDialogs([&](HWND dialog) {
        qvtest::PumpUntilIdle();
        RECT cell{12, 18, 12, 18};  // inside the first basic colour, in dialog units
        // The rectangle has no extent and serves as a point: MapDialogRect turns its left and top
        // from dialog units into client pixels, and ClientToScreen then gives the screen position
        // for the click.
        MapDialogRect(dialog, &cell);
        POINT p{cell.left, cell.top};
        ClientToScreen(dialog, &p);
        qvtest::ClickAt(p.x, p.y);
        qvtest::PumpUntilIdle();
        shown = qvtest::ColorDialogColor(dialog);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_TRUE(ChooseColorW(&cc));
    EXPECT_EQ(shown, RGB(255, 128, 128));
    EXPECT_EQ(cc.rgbResult, RGB(255, 128, 128));
}

TEST_F(ChooseColorTest, ABadStructureFailsWithItsErrorAndAnUnansweredLoopCancels) {
    // Each faulty structure is a fresh copy of the valid one with a single field spoilt, so the
    // error code can only come from that field.
    CHOOSECOLORW wrong = cc;
    wrong.lStructSize = 12;
    EXPECT_FALSE(ChooseColorW(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    EXPECT_FALSE(ChooseColorW(nullptr));
    wrong = cc;
    wrong.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColorW(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    wrong = cc;
    wrong.Flags = CC_ENABLEHOOK;
    EXPECT_FALSE(ChooseColorW(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_NOHOOK);

    // No responder is installed here, so the valid call opens a dialog that nobody answers, and it
    // ends as a cancel.
    EXPECT_FALSE(ChooseColorW(&cc));
    // The count of one also shows that the four faulty calls above failed before starting a modal
    // loop.
    EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 1);
    // The owner has the dialog class #32770 as well, so the helper has to tell a colour dialog by
    // more than its window class.
    EXPECT_FALSE(qvtest::IsColorDialog(owner));
    EXPECT_FALSE(qvtest::ChooseColorInDialog(owner, 0));
}

}  // namespace
