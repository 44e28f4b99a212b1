// CMenu for popup menus, and the update handlers run over a popup's items when it opens
// (WM_INITMENUPOPUP through CCmdUI), as the frame does; the chosen command then reaches the
// owner's command handler.
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/menus.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

// Each test starts with a visible owner window and a popup of five items, one for each id here, so
// an item's position is its id minus 101. The ids cover an update handler alone, a command handler
// alone, neither, and both. The first test answers the open popup from a callback, records what
// the update handlers left behind, picks an item and then pumps messages so that the command
// arrives. The second changes the menu without opening it.
constexpr UINT kDisabledByHandler = 101, kHandled = 102, kNoHandler = 103, kChecked = 104, kRenamed = 105;

class CMenuOwner : public CWnd {
public:
    // Ids in the order their command handlers ran; it stays empty while a chosen command is still
    // in the queue.
    std::vector<UINT> commands;
    afx_msg void OnDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    afx_msg void OnCheck(CCmdUI* ui) { ui->SetCheck(1); }
    afx_msg void OnRename(CCmdUI* ui) { ui->SetText(u"Renamed"); }
    afx_msg void OnHandled() { commands.push_back(kHandled); }
    afx_msg void OnRenamedCommand() { commands.push_back(kRenamed); }
    afx_msg void OnCheckedCommand() { commands.push_back(kChecked); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
ON_WM_INITMENUPOPUP()
ON_UPDATE_COMMAND_UI(kDisabledByHandler, &CMenuOwner::OnDisabled)
ON_UPDATE_COMMAND_UI(kChecked, &CMenuOwner::OnCheck)
ON_UPDATE_COMMAND_UI(kRenamed, &CMenuOwner::OnRename)
ON_COMMAND(kHandled, &CMenuOwner::OnHandled)
ON_COMMAND(kRenamed, &CMenuOwner::OnRenamedCommand)
ON_COMMAND(kChecked, &CMenuOwner::OnCheckedCommand)
END_MESSAGE_MAP()

class MfcPopupMenuTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(menu.CreatePopupMenu());
        for (UINT id : {kDisabledByHandler, kHandled, kNoHandler, kChecked, kRenamed})
            ASSERT_TRUE(menu.AppendMenu(MF_STRING, id, u"Item"));
    }
    void TearDown() override {
        menu.DestroyMenu();
        owner.DestroyWindow();
        PlatformTest::TearDown();
    }
    CMenuOwner owner;
    CMenu menu;
};

TEST_F(MfcPopupMenuTest, OpeningThePopupRunsTheOwnersUpdateHandlersOverItsItems) {
    std::vector<UINT> states;
    CString renamed;
    // Must be registered before TrackPopupMenu, because the callback runs inside that call, once
    // the update handlers have changed the items.
    qvtest::RespondToPopupMenus([&](HWND, HMENU m) {
        for (int i = 0; i < ::GetMenuItemCount(m); ++i)
            states.push_back(::GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION));
        menu.GetMenuString(kRenamed, renamed, MF_BYCOMMAND);
        qvtest::ChooseMenuCommand(kRenamed);
    });
    ASSERT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
    EXPECT_EQ(states, (std::vector<UINT>{MF_DISABLED | MF_GRAYED,  // the handler disabled it
                                         MF_ENABLED,               // a command handler, no update handler
                                         MF_DISABLED | MF_GRAYED,  // neither: greyed
                                         MF_CHECKED, MF_ENABLED}));
    EXPECT_EQ(renamed, CString(u"Renamed"));
    EXPECT_TRUE(owner.commands.empty());  // posted: it arrives after the call
    qvtest::PumpUntilIdle();
    EXPECT_EQ(owner.commands, std::vector<UINT>{kRenamed});
}

TEST_F(MfcPopupMenuTest, BuildingMembersFailWhileTheObjectHoldsAMenu) {
    EXPECT_FALSE(menu.CreatePopupMenu());
    EXPECT_FALSE(menu.LoadMenu(200u));
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    // Detach gives up the handle without destroying it, so the submenu outlives sub and belongs to
    // the menu it is attached to.
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), u"Sub"));
    // SetUp filled positions 0 to 4, so the submenu sits at 5.
    CMenu* found = menu.GetSubMenu(5);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->AppendMenu(MF_STRING, 7, u"Inner"));
    // A search by command descends into submenus, so id 7 is found from the outer menu. 0 means
    // enabled and unchecked; a missing item would give 0xFFFFFFFF.
    EXPECT_EQ(menu.GetMenuState(7, MF_BYCOMMAND), 0u);
    // The result is the state before the call, so 0 says the item was there and unchecked.
    EXPECT_EQ(menu.CheckMenuItem(7, MF_CHECKED), 0u);
    EXPECT_TRUE(menu.DeleteMenu(5, MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 5);
}

}  // namespace
