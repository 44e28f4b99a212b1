// CMenu over the window menu: CWnd::GetSystemMenu's objects, the handle maps, and the item
// wrappers answering as the menu functions do.
#include "mfc/afxwin.h"
#include "support/platform_test.h"

namespace {

// The all-ones answer that the menu functions give in place of an id or a state. The tests meet it
// for a separator's id, a position past the last item, an unknown command and a CMenu without a
// menu.
constexpr UINT kNoItem = static_cast<UINT>(-1);

class MfcMenuTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A failed ASSERT here keeps the test body from running, so the tests can rely on a live
        // window.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"Main", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, nullptr,
                                 nullptr));
    }
    void TearDown() override {
        // The CWnd member outlives TearDown, so its window is destroyed here, before the base
        // fixture's teardown, and not in the member's destructor after it.
        wnd.DestroyWindow();
        PlatformTest::TearDown();
    }
    CWnd wnd;
};

TEST_F(MfcMenuTest, GetSystemMenuWrapsTheWindowsCopyAndItsItems) {
    CMenu* menu = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetSafeHmenu(), ::GetSystemMenu(wnd.m_hWnd, FALSE));
    EXPECT_EQ(wnd.GetSystemMenu(FALSE), menu) << "one temporary object per menu";
    EXPECT_EQ(CMenu::FromHandlePermanent(menu->m_hMenu), nullptr);

    // Move, separator, Close for a caption without boxes or sizing frame.
    ASSERT_EQ(menu->GetMenuItemCount(), 3);
    EXPECT_EQ(menu->GetMenuItemID(0), static_cast<UINT>(SC_MOVE));
    EXPECT_EQ(menu->GetMenuItemID(1), kNoItem);
    EXPECT_EQ(menu->GetMenuItemID(2), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(menu->GetMenuItemID(3), kNoItem);
    EXPECT_EQ(menu->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);

    struct Step {
        UINT item, flags, previous, stateAfter;
    };
    // The first three rows act on the same item and depend on their order: each expects as
    // previous the state that the row before it set, starting from an enabled Close. SC_CLOSE sits
    // at position 2, so the third row reaches it by position.
    const Step steps[] = {
        {static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_GRAYED},
        {static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND | MF_DISABLED, MF_GRAYED, MF_DISABLED},
        {2, MF_BYPOSITION | MF_ENABLED, MF_DISABLED, MF_ENABLED},
        {0x1234, MF_BYCOMMAND | MF_GRAYED, kNoItem, kNoItem},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(menu->EnableMenuItem(s.item, s.flags), s.previous) << s.item;
        EXPECT_EQ(menu->GetMenuState(s.item, s.flags & MF_BYPOSITION), s.stateAfter) << s.item;
    }
}

TEST_F(MfcMenuTest, RevertingAndWindowsWithoutOneGiveNull) {
    CMenu* menu = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    menu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(wnd.GetSystemMenu(TRUE), nullptr);
    // Drops the temporary wrappers, so the old menu pointer must not be used from here on and the
    // next call has to wrap the window's new copy.
    CMenu::DeleteTempMap();
    CMenu* fresh = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetMenuState(SC_CLOSE, MF_BYCOMMAND), MF_ENABLED) << "the default menu again";

    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, u"Plain", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(plain.GetSystemMenu(FALSE), nullptr);
    plain.DestroyWindow();
    EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
    CMenu empty;
    EXPECT_EQ(empty.GetMenuItemCount(), -1);
    EXPECT_EQ(empty.EnableMenuItem(SC_CLOSE, MF_GRAYED), kNoItem);
    EXPECT_FALSE(empty.DestroyMenu());
}

TEST_F(MfcMenuTest, AnAttachedObjectIsTheMenusOwner) {
    HMENU h = ::GetSystemMenu(wnd.m_hWnd, FALSE);
    {
        CMenu owner;
        ASSERT_TRUE(owner.Attach(h));
        EXPECT_EQ(CMenu::FromHandle(h), &owner) << "the permanent object replaces the temporary one";
        EXPECT_EQ(CMenu::FromHandlePermanent(h), &owner);
        CMenu second;
        EXPECT_FALSE(second.Attach(h));
        EXPECT_FALSE(owner.Attach(h)) << "already has a menu";
        EXPECT_EQ(owner.Detach(), h);
        EXPECT_EQ(CMenu::FromHandlePermanent(h), nullptr);
        // Detach gave the handle back without destroying the menu. Attaching again makes the
        // object its owner once more, so the destructor destroys the menu at the end of this
        // block.
        ASSERT_TRUE(owner.Attach(h));
    }
    EXPECT_FALSE(::IsMenu(h)) << "the owner destroyed it";
    EXPECT_NE(::GetSystemMenu(wnd.m_hWnd, FALSE), nullptr) << "the window makes a new copy";
}

}  // namespace
