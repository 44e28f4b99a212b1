// CColorDialog: DoModal on the system colour dialog owned by the parent's top-level window,
// the initial colour (CC_RGBINIT from a non-black one), GetColor, and the custom colours the
// process keeps between dialogs.
#include "mfc/afxdlgs.h"

#include <gtest/gtest.h>

#include "qvtest/dialogs.h"
#include "support/platform_test.h"

namespace {

// Puts a child window inside a top-level frame, so a test can tell the window passed to the dialog
// from the one that ends up owning it.
class ColorDialogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(
            frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, frame.m_hWnd,
                                   nullptr));
    }
    void TearDown() override {
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    CWnd frame;
    CWnd child;
};

TEST_F(ColorDialogTest, OkGivesTheChosenColourAndCancelTheInitialOne) {
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR, &child);
    // The constructor adds CC_RGBINIT to the given flags because the initial colour is not black.
    EXPECT_EQ(dialog.m_cc.Flags, CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT);
    HWND owner = nullptr;
    COLORREF shown = 0;
    bool full = false;
    // Must be set up before DoModal, which does not return until the dialog closes. The references
    // carry out what the dialog showed before a new colour is chosen.
    qvtest::RespondToModalDialogs([&](HWND d) {
        owner = ::GetWindow(d, GW_OWNER);
        shown = qvtest::ColorDialogColor(d);
        full = qvtest::ColorDialogIsFullOpen(d);
        qvtest::ChooseColorInDialog(d, RGB(0, 128, 255));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The dialog was given the child, but its owner is the child's top-level window.
    EXPECT_EQ(owner, frame.m_hWnd);
    EXPECT_EQ(shown, RGB(10, 20, 30));
    EXPECT_TRUE(full);
    EXPECT_EQ(dialog.GetColor(), RGB(0, 128, 255));

    CColorDialog black;
    // Black is the default start, so no initial-colour flag is needed.
    EXPECT_EQ(black.m_cc.Flags & CC_RGBINIT, 0u);
    qvtest::RespondToModalDialogs([](HWND d) { qvtest::CancelColorDialog(d); });
    EXPECT_EQ(black.DoModal(), IDCANCEL);
    EXPECT_EQ(black.GetColor(), RGB(0, 0, 0));
}

TEST_F(ColorDialogTest, CustomColoursAreSharedByEveryDialog) {
    CColorDialog first(0, CC_FULLOPEN, &frame);
    EXPECT_EQ(first.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
    // The array belongs to the process and outlives the dialog, so its first entry is saved here
    // and put back at the end to keep other tests unaffected.
    const COLORREF before = CColorDialog::GetSavedCustomColors()[0];
    qvtest::RespondToModalDialogs([](HWND d) {
        qvtest::AddCustomColorInDialog(d, RGB(7, 8, 9));
        qvtest::CancelColorDialog(d);
    });
    first.DoModal();
    // The added colour stays although the dialog was cancelled, since cancelling gives up the
    // chosen colour and not the custom ones.
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(7, 8, 9));
    CColorDialog::GetSavedCustomColors()[0] = before;
}

}  // namespace
