// CWnd::SetOwner: the owner the framework records for a window, which GetOwner answers
// before the window manager's owner and the parent; the window manager is not told.
#include <gtest/gtest.h>

#include "mfc/afxwin.h"
#include "support/platform_test.h"

namespace {

using WndOwnerTest = PlatformTest;

TEST_F(WndOwnerTest, TheRecordedOwnerComesFirstAndTheWindowManagerKeepsItsOwn) {
    CWnd control, dialog, frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(control.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD, 0, 0, 50, 20, frame.m_hWnd, nullptr));
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 50, 50, frame.m_hWnd, nullptr));
    // Without a recorded owner: the window manager's owner.
    EXPECT_EQ(dialog.GetOwner(), &frame);
    EXPECT_EQ(control.GetOwner(), &frame);  // a child: its parent

    // A child can be the recorded owner of a pop-up, which the window manager never allows.
    dialog.SetOwner(&control);
    EXPECT_EQ(dialog.GetOwner(), &control);
    EXPECT_EQ(::GetWindow(dialog.m_hWnd, GW_OWNER), frame.m_hWnd);
    EXPECT_EQ(dialog.m_hWndOwner, control.m_hWnd);

    dialog.SetOwner(nullptr);
    EXPECT_EQ(dialog.GetOwner(), &frame);
    dialog.DestroyWindow();
    control.DestroyWindow();
    frame.DestroyWindow();
}

}  // namespace
