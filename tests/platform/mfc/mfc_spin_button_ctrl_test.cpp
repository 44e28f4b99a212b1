// CSpinButtonCtrl: its members are the up-down control's messages.
#include "mfc/afxcmn.h"
#include "support/platform_test.h"

namespace {

// Builds a parent with an edit control and a spin button beside it, then one test drives the spin
// button through its object and checks the values returned, the values read back and the text
// written to the edit.
class MfcSpinButtonTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 80, 32), &parent, 1));
        ASSERT_TRUE(
            spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, CRect(80, 10, 96, 32), &parent, 2));
    }
    void TearDown() override {
        spin.DestroyWindow();
        buddy.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    CWnd parent;
    CEdit buddy;
    CSpinButtonCtrl spin;
};

TEST_F(MfcSpinButtonTest, MembersSendTheUpDownMessages) {
    // Returns the previous buddy; null, as none was set before.
    EXPECT_EQ(spin.SetBuddy(&buddy), nullptr);
    EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), buddy.GetSafeHwnd());
    spin.SetRange(-5, 50);
    int lo = 0, hi = 0;
    spin.GetRange(lo, hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 50);
    EXPECT_EQ(spin.SetPos(-3), 0);
    CString text;
    // UDS_SETBUDDYINT makes the control write each new position into its buddy as text.
    buddy.GetWindowText(text);
    EXPECT_EQ(text, CString(u"-3"));
    // The position is in the low 16 bits, so -3 arrives as 0xFFFD and needs the cast to short to
    // get its sign back.
    EXPECT_EQ(static_cast<short>(LOWORD(spin.GetPos())), -3);
    spin.SetRange32(0, 100000);
    // The old -3 is below the new minimum, and the previous position is reported as 0. The new
    // one, 70000, does not fit in 16 bits.
    EXPECT_EQ(spin.SetPos32(70000), 0);
    BOOL error = TRUE;
    EXPECT_EQ(spin.GetPos32(&error), 70000);
    EXPECT_FALSE(error);
    EXPECT_EQ(spin.SetBase(16), 10);
    EXPECT_EQ(spin.GetBase(), 16u);
    UDACCEL accel[] = {{0, 3}};
    EXPECT_TRUE(spin.SetAccel(1, accel));
    UDACCEL got[2]{};
    // There is room for two entries, but the count returned is the one that was set.
    EXPECT_EQ(spin.GetAccel(2, got), 1u);
    EXPECT_EQ(got[0].nInc, 3u);
}

}  // namespace
