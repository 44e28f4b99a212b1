// The tray pane: its icons in one row 2 pixels apart, closing up after a removal that hands
// the icon back, drawing (disabled look too), tips of the icon under the pointer, stepping on
// the bar's tick, and the notifications passed to every icon in order.
#include "frames/statusbar/tray_pane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/library.h"
#include "frames/statusbar/status_bar.h"
#include "mfc/frame_wnd.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "support/platform_test.h"

namespace {

// Framework exceptions are thrown as pointers the catcher deletes.
template <class F>
bool ThrowsInvalidArg(F f) {
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

constexpr UINT kTrayId = IDS_CHECK_INCLUDED;

std::vector<std::string> g_heard;

// An icon that writes down each notification it gets in g_heard. Its two flag sets are kept apart
// by a shift of 8 bits, so flags of 0x4 give 0x400 for the safety side and a mix-up of the two
// would show.
class CListeningIcon : public AF_CTrayPaneSubItem {
public:
    CListeningIcon(UINT id, DWORD flags)
        : AF_CTrayPaneSubItem(id, 0, 0, 0, 0, LOGFONTW{}, IDB_TREE_EXPAND_BOXES, CSize(16, 16)), flags_(flags) {}
    DWORD GetNotificationChangeFlags() override { return flags_; }
    DWORD GetSafetyNotificationChangeFlags() override { return flags_ << 8; }
    long OnControllerJmNotification(AF_CStatusBar&, int pane, UINT code, long data) override {
        g_heard.push_back("controller " + std::to_string(GetIndicatorID()) + " pane " + std::to_string(pane) + " " +
                          std::to_string(code) + "/" + std::to_string(data));
        // The answer is not zero on purpose: the tray itself returns 0, which shows that the
        // icons' answers are not passed on.
        return 77;
    }
    long OnSafetyControllerJmNotification(AF_CStatusBar&, int, UINT code, long) override {
        g_heard.push_back("safety " + std::to_string(GetIndicatorID()) + " " + std::to_string(code));
        return 78;
    }
    void HandleNotification(AF_CStatusBar&, int, const AF_CNotif& notif) override {
        g_heard.push_back("notif " + std::to_string(GetIndicatorID()) + " " + std::to_string(notif.m_nCode));
    }
    // Copying a tray clones its icons through this method. Without the override a copied tray
    // would not get icons of this type, and the flags and the recording would be lost.
    AF_CStatusBarPaneItem* Clone() override { return new CListeningIcon(*this); }

private:
    DWORD flags_;
};

class TrayPaneTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        // The record is global, so it is emptied before each test.
        g_heard.clear();
        qvtest::InstallManualClock(0);
        ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 200)));
        ASSERT_TRUE(bar.CreateEx(&frame));
    }
    void TearDown() override {
        bar.DestroyWindow();
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    // A bar of the message pane and a tray of three icons, the second greyed.
    AF_CStatusBarTrayPane* ShowTray() {
        AF_CStatusBarTrayPane tray(kTrayId);
        tray.AddSubIndicator(11, 0, IDS_CHECK_ALL_CHILDREN, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
        tray.AddSubIndicator(12, 0, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
        tray.AddSubIndicator(13, 0, IDS_CHECK_NO_CHILDREN, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
        // The looks and the animation are set before the tray is cloned, because the bar shows the
        // clone and later changes to the local tray would not reach it. Icon 13 keeps its
        // animation and is the one that steps on a tick.
        tray.GetSubItemByID(12)->SetDisabledLook(TRUE);
        tray.GetSubItemByID(11)->SetAutoAnimated(FALSE);
        tray.GetSubItemByID(12)->SetAutoAnimated(FALSE);
        AF_CPaneItemArray items;
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
        items.AddIndicator(tray.Clone());
        bar.SetIndicators(items);
        // Three icons of 16 pixels with two gaps of 2 take 52 pixels, so 60 is enough to show them
        // all.
        bar.SetPaneWidth(1, 60);
        // The returned tray belongs to the bar. It must not be deleted by the caller or used after
        // the bar's items are replaced.
        return static_cast<AF_CStatusBarTrayPane*>(bar.GetPaneItemArray()[1]);
    }
    CFrameWnd frame;
    AF_CStatusBar bar;
};

TEST_F(TrayPaneTest, IconsSitInOneRowAndCloseUpAfterARemoval) {
    AF_CStatusBarTrayPane tray(kTrayId);
    EXPECT_EQ(tray.AddSubIndicator(1, 0, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16)), 0);
    tray.AddSubIndicator(2, 0, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    tray.AddSubIndicator(3, 0, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    EXPECT_EQ(tray.GetSubItemByIndex(0)->GetRect(), CRect(0, 0, 16, 16));
    // Each icon starts 2 pixels after the end of the one before: 0 + 16 + 2 = 18, then 18 + 16 + 2
    // = 36.
    EXPECT_EQ(tray.GetSubItemByIndex(1)->GetRect(), CRect(18, 0, 34, 16));
    EXPECT_EQ(tray.GetSubItemByIndex(2)->GetRect().left, 36);
    // Removal goes by id and passes the icon to the caller, who must delete it; the unique_ptr
    // takes that over. An id that is not there gives null.
    std::unique_ptr<AF_CTrayPaneSubItem> removed(tray.RemoveSubIndicator(2));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->GetIndicatorID(), 2u);
    EXPECT_EQ(tray.GetSubItemCount(), 2);
    // Icon 3 moves from 36 to 18, into the place of the removed one.
    EXPECT_EQ(tray.GetSubItemByID(3)->GetRect().left, 18);
    EXPECT_EQ(tray.RemoveSubIndicator(99), nullptr);
    EXPECT_FALSE(tray.DoesSubItemExists(2));
    EXPECT_TRUE(tray.DoesSubItemExists(3));
    // Two icons are left, so index 2 is one past the end and is refused with an exception.
    EXPECT_TRUE(ThrowsInvalidArg([&] { tray.GetSubItemByIndex(2); }));
    // Copies clone the icons.
    AF_CStatusBarTrayPane copy(tray);
    EXPECT_EQ(copy.GetSubItemCount(), 2);
    // The copy has icon objects of its own, at the places they had after the row closed up.
    EXPECT_NE(copy.GetSubItemByIndex(0), tray.GetSubItemByIndex(0));
    EXPECT_EQ(copy.GetSubItemByIndex(1)->GetRect().left, 18);
}

TEST_F(TrayPaneTest, IconsAreDrawnInThePaneTheGreyedOneInTheDisabledLook) {
    ShowTray();
    qvtest::PumpUntilIdle();
    // The icon made for each greyed drawing is destroyed again.
    const std::size_t icons = qvtest::LiveIcons();
    // The number of icons was taken after a first complete drawing. An icon left behind by each
    // repaint would raise it by five here.
    for (int i = 0; i < 5; ++i) {
        ::InvalidateRect(bar.m_hWnd, nullptr, TRUE);
        qvtest::PumpUntilIdle();
    }
    EXPECT_EQ(qvtest::LiveIcons(), icons);
    qvtest::Image shot = qvtest::CaptureWindow(bar.m_hWnd, true);
    CRect pane;
    bar.GetItemRect(1, &pane);
    // The plus sign's centre: black in the first icon, not black in the greyed one.
    const int y = pane.top + 1 + 7;
    EXPECT_EQ(shot.At(pane.left + 1 + 7, y), RGB(0, 0, 0));
    EXPECT_NE(shot.At(pane.left + 1 + 18 + 7, y), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(pane.left + 1 + 36 + 7, y), RGB(0, 0, 0));
}

TEST_F(TrayPaneTest, TheTipIsThatOfTheIconUnderThePointer) {
    ShowTray();
    CRect pane;
    bar.GetItemRect(1, &pane);
    auto tipAt = [&](int x) {
        CPoint p(pane.left + x, pane.top + 5);
        bar.ClientToScreen(&p);
        qvtest::MovePointer(p.x, p.y);
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = bar.GetToolTipCtrl()->m_hWnd;
        // Tool 2 is the tray's pane, index 1. The tool is the same for each question, so the
        // pointer's position alone decides which icon answers.
        info.hdr.idFrom = 2;
        info.hdr.code = TTN_NEEDTEXTW;
        bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return info.lpszText ? std::u16string(info.lpszText) : std::u16string();
    };
    EXPECT_EQ(tipAt(5), u"All children are included");
    EXPECT_EQ(tipAt(40), u"No children are included");
    // The first icon covers 0 to 15 and the second starts at 18, so 17 belongs to neither and
    // there is no tip.
    EXPECT_EQ(tipAt(17), u"");  // between the icons
}

TEST_F(TrayPaneTest, AnimatedIconsStepOnTheTick) {
    AF_CStatusBarTrayPane* tray = ShowTray();
    EXPECT_EQ(tray->GetSubItemByID(13)->GetImageIndex(), 0);
    qvtest::AdvanceClock(1000);
    qvtest::PumpUntilIdle();
    // One tick of 1000 milliseconds moves icon 13 to its second image. Icon 11 has the same two
    // images but its animation was switched off, so it stays at 0.
    EXPECT_EQ(tray->GetSubItemByID(13)->GetImageIndex(), 1);
    EXPECT_EQ(tray->GetSubItemByID(11)->GetImageIndex(), 0);
}

TEST_F(TrayPaneTest, NotificationsReachEveryIconInOrder) {
    AF_CStatusBarTrayPane tray(kTrayId);
    tray.AddSubIndicator(new CListeningIcon(21, 0x1));
    tray.AddSubIndicator(new CListeningIcon(22, 0x4));
    // The tray joins its icons' flags bit by bit: 0x1 and 0x4 make 0x5, and the shifted safety
    // flags 0x100 and 0x400 make 0x500.
    EXPECT_EQ(tray.GetNotificationChangeFlags(), 0x5u);
    EXPECT_EQ(tray.GetSafetyNotificationChangeFlags(), 0x500u);
    EXPECT_EQ(tray.OnControllerJmNotification(bar, 1, 40, 7), 0);
    EXPECT_EQ(tray.OnSafetyControllerJmNotification(bar, 1, 41, 0), 0);
    tray.HandleNotification(bar, 1, AF_CNotif(42, 0));
    // One notification goes to both icons, in the order they were added, before the next one is
    // sent. The pane number and the data arrive unchanged.
    const std::vector<std::string> expected = {
        "controller 21 pane 1 40/7", "controller 22 pane 1 40/7", "safety 21 41", "safety 22 41", "notif 21 42",
        "notif 22 42"};
    EXPECT_EQ(g_heard, expected);
    // The library's own icons answer nothing.
    AF_CTrayPaneSubItem plain;
    EXPECT_EQ(plain.GetNotificationChangeFlags(), 0u);
    EXPECT_EQ(plain.OnControllerJmNotification(bar, 0, 1, 1), 0);
}

}  // namespace
