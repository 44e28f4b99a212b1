// Right-click menus of panes and tray icons: the first submenu of the item's MENU resource
// pops up at the click, owned by the main window, which gets the chosen command; clicks
// elsewhere pass; a menu that does not load or has no submenu first shows nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../dialogs/page_resources.h"
#include "foundation/library.h"
#include "frames/statusbar/status_bar.h"
#include "frames/statusbar/tray_pane.h"
#include "mfc/frame_wnd.h"
#include "qvtest/menus.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "support/platform_test.h"

namespace {

constexpr UINT kPaneMenu = 500, kPlainMenu = 501, kMissingMenu = 4242;
constexpr UINT kGoOnline = 601, kGoOffline = 602;

// Menu 500 starts with a popup, which is what a pane can show. Menu 501 loads as well, but its
// first entry is a plain item, so there is no submenu to pop up. The ids 601 and 602 must agree
// with kGoOnline and kGoOffline.
const char* const kScript = R"(
500 MENU
BEGIN
  POPUP "Line"
  BEGIN
    MENUITEM "&Go Online", 601
    MENUITEM "Go &Offline", 602
  END
END
501 MENU
BEGIN
  MENUITEM "Plain", 603
END
)";

class CMainFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    // The low word of wParam is the command id; the high word carries the notification code and is
    // left out of the record. The base class still gets the command, so recording does not change
    // its routing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class PaneMenuTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        resources = std::make_unique<page_test::HostResources>(kScript);
        app = std::make_unique<CWinApp>(u"Plant Editor");
        ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 200)));
        // The application holds a bare pointer to a member of the fixture. It is set once the
        // frame window exists, and TearDown clears it before that window goes.
        app->m_pMainWnd = &frame;
        ASSERT_TRUE(bar.CreateEx(&frame));
    }
    void TearDown() override {
        app->m_pMainWnd = nullptr;
        // The bar is a child of the frame, so it is destroyed first, while its parent still
        // exists.
        bar.DestroyWindow();
        frame.DestroyWindow();
        app.reset();
        resources.reset();
        PlatformTest::TearDown();
    }
    void ShowPanes(UINT lineMenu) {
        AF_CPaneItemArray items;
        // Pane 0 is made without a menu and pane 1 gets lineMenu, so one bar offers both a pane
        // that takes the click and one that lets it pass.
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
        items.AddIndicator(IDS_CHECK_INCLUDED, RGB(0, 160, 0), RGB(255, 255, 255), lineMenu, 0, LOGFONTW{}, 0,
                           CSize(0, 0));
        bar.SetIndicators(items);
        bar.SetPaneWidth(1, 150);
    }
    // The bar's handling of a right button message at a point of the bar.
    BOOL RightButton(UINT message, CPoint at) {
        // The pt field of a MSG is in screen coordinates, hence the conversion. lParam stays at 0,
        // 0 for each click, so the tests depend on pt for the position.
        bar.ClientToScreen(&at);
        MSG msg{bar.m_hWnd, message, 0, MAKELPARAM(0, 0), 0, at};
        return bar.PreTranslateMessage(&msg);
    }
    CPoint PaneCentre(int index) {
        CRect r;
        bar.GetItemRect(index, &r);
        return r.CenterPoint();
    }
    std::unique_ptr<page_test::HostResources> resources;
    std::unique_ptr<CWinApp> app;
    CMainFrame frame;
    AF_CStatusBar bar;
};

TEST_F(PaneMenuTest, ARightClickOnThePanePopsUpItsMenuAtTheClick) {
    ShowPanes(kPaneMenu);
    std::vector<UINT> items;
    RECT shown{};
    // The responder has to be in place before the click, because the menu is shown and answered
    // while PreTranslateMessage runs. It notes the items and the window's place, then chooses an
    // item.
    qvtest::RespondToPopupMenus([&](HWND menuWindow, HMENU menu) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) items.push_back(::GetMenuItemID(menu, i));
        ::GetWindowRect(menuWindow, &shown);
        qvtest::ChooseMenuCommand(kGoOffline);
    });
    CPoint at = PaneCentre(1);
    EXPECT_TRUE(RightButton(WM_RBUTTONUP, at));
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 1);
    EXPECT_EQ(items, (std::vector<UINT>{kGoOnline, kGoOffline}));
    // RightButton took its point by value, so at still holds bar coordinates here and must be
    // converted before it can be compared with the menu window's top left corner.
    bar.ClientToScreen(&at);
    EXPECT_EQ(CPoint(shown.left, shown.top), at);
    // The chosen command reaches the frame through the message queue, so the queue is emptied
    // before the record is read.
    qvtest::PumpUntilIdle();
    EXPECT_EQ(frame.commands, std::vector<UINT>{kGoOffline});  // the main window hears it
}

TEST_F(PaneMenuTest, OnlyARightButtonReleaseInsideAPaneWithAMenuIsTaken) {
    ShowPanes(kPaneMenu);
    qvtest::RespondToPopupMenus([](HWND, HMENU) {});
    EXPECT_FALSE(RightButton(WM_RBUTTONDOWN, PaneCentre(1)));
    EXPECT_FALSE(RightButton(WM_RBUTTONUP, PaneCentre(0)));  // the message pane has no menu
    CRect line;
    bar.GetItemRect(1, &line);
    // This point is level with the pane's centre but two pixels beyond its right edge, so it is
    // the horizontal position alone that makes the click pass.
    EXPECT_FALSE(RightButton(WM_RBUTTONUP, CPoint(line.right + 2, line.CenterPoint().y)));
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 0);
}

TEST_F(PaneMenuTest, AMenuThatDoesNotLoadOrHasNoSubmenuFirstShowsNothing) {
    // The two menus fail at different steps: 4242 is not in the script and cannot load, while 501
    // loads but has no popup in first place. The click counts as handled in both cases.
    for (UINT menu : {kMissingMenu, kPlainMenu}) {
        ShowPanes(menu);
        qvtest::RespondToPopupMenus([](HWND, HMENU) { ADD_FAILURE() << "a menu was shown"; });
        EXPECT_TRUE(RightButton(WM_RBUTTONUP, PaneCentre(1))) << menu;  // still the pane's click
        EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 0) << menu;
    }
}

TEST_F(PaneMenuTest, ATrayIconPopsUpItsOwnMenu) {
    AF_CStatusBarTrayPane tray(IDS_CHECK_INCLUDED);
    tray.AddSubIndicator(11, 0, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    tray.AddSubIndicator(12, kPaneMenu, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    tray.AddSubIndicator(13, kMissingMenu, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    AF_CPaneItemArray items;
    items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
    items.AddIndicator(tray.Clone());
    bar.SetIndicators(items);
    bar.SetPaneWidth(1, 60);
    // The bar is given a clone of the tray, so the icons on screen are not those of the local
    // object. Their places are read from the bar's own array.
    auto* shownTray = static_cast<AF_CStatusBarTrayPane*>(bar.GetPaneItemArray()[1]);
    CRect pane;
    bar.GetItemRect(1, &pane);
    auto iconCentre = [&](UINT id) {
        // An icon's rectangle is relative to its pane, so the pane's top left corner is added to
        // get a point of the bar.
        CPoint c = shownTray->GetSubItemByID(id)->GetRect().CenterPoint();
        return c + pane.TopLeft();
    };
    qvtest::RespondToPopupMenus([](HWND, HMENU) { qvtest::ChooseMenuCommand(kGoOnline); });
    EXPECT_FALSE(RightButton(WM_RBUTTONUP, iconCentre(11)));  // no menu of its own
    EXPECT_TRUE(RightButton(WM_RBUTTONUP, iconCentre(12)));
    EXPECT_TRUE(RightButton(WM_RBUTTONUP, iconCentre(13)));  // does not load: nothing shown
    // The count covers all three clicks: icon 11 has no menu, icon 13's menu does not load, and
    // icon 12 accounts for the one that was shown.
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 1);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(frame.commands, std::vector<UINT>{kGoOnline});
}

}  // namespace
