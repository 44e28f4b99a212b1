// CTabCtrl: its members over the tab control's messages, ON_NOTIFY entries of the parent for the
// selection notifications, and owner-drawn tabs reflected to DrawItem.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "mfc/afxcmn.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

using ::testing::ElementsAre;

// Drives a tab control through its wrapper and checks the two routes by which it answers.
// Selection notifications go up to the parent, whose message map appends them to a list of calls.
// Draw requests for owner-drawn tabs come back to the control object, which records the tab and
// its state. The fixture makes the parent before each test creates its tabs as children, and what
// a click or a repaint recorded is read after the messages are pumped.
constexpr UINT kTabId = 21;

class CTabParent : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    // A result of zero lets the selection change go ahead; a nonzero one would forbid it, and
    // "change" would not follow.
    afx_msg void OnSelChanging(NMHDR*, LRESULT* result) {
        calls.push_back("changing");
        *result = 0;
    }
    afx_msg void OnSelChange(NMHDR*, LRESULT*) { calls.push_back("change"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTabParent, CWnd)
    ON_NOTIFY(TCN_SELCHANGING, kTabId, &CTabParent::OnSelChanging)
    ON_NOTIFY(TCN_SELCHANGE, kTabId, &CTabParent::OnSelChange)
END_MESSAGE_MAP()

class COwnerTabs : public CTabCtrl {
public:
    std::vector<std::pair<UINT, UINT>> drawn;  // tab and state
    // The state is masked because other bits, such as focus, may be set too and would upset the
    // comparison of pairs.
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.emplace_back(dis->itemID, dis->itemState & ODS_SELECTED); }
};

class TabCtrlTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 300, nullptr, nullptr));
        SetActiveWindow(parent.m_hWnd);
    }
    void TearDown() override {
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    CTabParent parent;
};

TEST_F(TabCtrlTest, MembersDriveTheControlAndTheParentHearsTheSelection) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 200), &parent, kTabId));
    EXPECT_EQ(tabs.InsertItem(0, u"General"), 0);
    EXPECT_EQ(tabs.InsertItem(1, u"Connection"), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    char16_t text[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_EQ(std::u16string(text), u"Connection");
    // The return value is the tab selected before, 0: the first tab inserted had become the
    // selection by itself.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // Selecting by message notifies nobody; the two notifications come from the user's click
    // further down.
    EXPECT_TRUE(parent.calls.empty());

    CRect r;
    ASSERT_TRUE(tabs.GetItemRect(0, &r));
    // The tabs start at the client origin of a borderless pop-up at (50, 50), so adding 50 turns
    // the tab's centre into screen coordinates.
    qvtest::ClickAt(50 + r.CenterPoint().x, 50 + r.CenterPoint().y);
    qvtest::PumpUntilIdle();
    EXPECT_THAT(parent.calls, ElementsAre("changing", "change"));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
}

TEST_F(TabCtrlTest, OwnerDrawnTabsAreReflectedToDrawItem) {
    COwnerTabs tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 200), &parent, kTabId));
    tabs.InsertItem(0, u"One");
    tabs.InsertItem(1, u"Two");
    tabs.ModifyStyle(0, TCS_OWNERDRAWFIXED);
    tabs.SetCurSel(0);
    InvalidateRect(tabs.m_hWnd, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    // The order matters: the selected tab 0 is drawn last, after tab 1, and each is drawn once.
    EXPECT_THAT(tabs.drawn, ElementsAre(std::pair<UINT, UINT>(1, 0), std::pair<UINT, UINT>(0, ODS_SELECTED)));
}

}  // namespace
