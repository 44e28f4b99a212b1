// Collapsing a dialog around one control: the dialog loses the control's height, its own
// children below move up by that and four dialog units, grandchildren move only with their
// parents, and an unknown id changes nothing.
#include "frames/dialogs/collapse_dialog.h"

#include <gtest/gtest.h>

#include "support/platform_test.h"

namespace {

class CollapseDialogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        dialog = ::CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
        above = Child(dialog, 1, 10, 10, 100, 20);
        collapsed = Child(dialog, 2, 10, 40, 100, 20);
        beside = Child(dialog, 3, 150, 40, 100, 30);  // same top: stays
        below = Child(dialog, 4, 10, 90, 200, 60);
        inner = Child(below, 5, 5, 5, 50, 20);
        wnd.Attach(dialog);
    }
    void TearDown() override {
        wnd.Detach();
        PlatformTest::TearDown();
    }
    static HWND Child(HWND parent, int id, int x, int y, int cx, int cy) {
        return ::CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent,
                                 reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    }
    static CRect Screen(HWND h) {
        CRect r;
        ::GetWindowRect(h, &r);
        return r;
    }
    HWND dialog = nullptr, above = nullptr, collapsed = nullptr, beside = nullptr, below = nullptr, inner = nullptr;
    CWnd wnd;
};

TEST_F(CollapseDialogTest, TheDialogShrinksByTheControlAndWhatLiesBelowMovesUp) {
    // The system font's dialog base unit height is 16: four units are 8 pixels.
    ASSERT_EQ(HIWORD(static_cast<DWORD>(::GetDialogBaseUnits())), 16);
    const CRect dialogBefore = Screen(dialog), aboveBefore = Screen(above), collapsedBefore = Screen(collapsed),
                besideBefore = Screen(beside), belowBefore = Screen(below), innerBefore = Screen(inner);
    AF_BCollapseDialog::CollapseDialogBasedOnControl(&wnd, 2);
    CRect expectedDialog = dialogBefore;
    expectedDialog.bottom -= 20;
    EXPECT_EQ(Screen(dialog), expectedDialog);
    EXPECT_EQ(Screen(above), aboveBefore);
    EXPECT_EQ(Screen(collapsed), collapsedBefore);  // neither moved nor hidden
    EXPECT_TRUE(::IsWindowVisible(collapsed));
    EXPECT_EQ(Screen(beside), besideBefore);
    CRect moved = belowBefore;
    moved.OffsetRect(0, -28);
    EXPECT_EQ(Screen(below), moved);
    // The grandchild moved with its parent, once.
    CRect innerMoved = innerBefore;
    innerMoved.OffsetRect(0, -28);
    EXPECT_EQ(Screen(inner), innerMoved);
}

TEST_F(CollapseDialogTest, AnIdThatNamesNoChildChangesNothing) {
    const CRect dialogBefore = Screen(dialog), belowBefore = Screen(below);
    AF_BCollapseDialog::CollapseDialogBasedOnControl(&wnd, 5);  // a grandchild's id
    AF_BCollapseDialog::CollapseDialogBasedOnControl(&wnd, 77);
    AF_BCollapseDialog::CollapseDialogBasedOnControl(nullptr, 2);
    EXPECT_EQ(Screen(dialog), dialogBefore);
    EXPECT_EQ(Screen(below), belowBefore);
}

}  // namespace
