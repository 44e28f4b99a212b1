// CButton and CStatic: their members over the BUTTON and STATIC messages, the ON_BN_* and
// ON_STN_* entries of the parent's message map, and owner drawing reflected to the button.
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/bitmaps.h"
#include "win32/window_dcs.h"

namespace {

constexpr UINT kButtonId = 11;
constexpr UINT kStaticId = 12;

// Records each notification as a word, so a test can compare both which handlers ran and in what
// order.
class CButtonParent : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnClicked() { calls.push_back("clicked"); }
    afx_msg void OnDoubleClicked() { calls.push_back("doubleclicked"); }
    afx_msg void OnStaticClicked() { calls.push_back("static clicked"); }
    DECLARE_MESSAGE_MAP()
};
// An entry matches on control id and notification code together, so clicks on the button and on
// the static control reach different handlers.
BEGIN_MESSAGE_MAP(CButtonParent, CWnd)
    ON_BN_CLICKED(kButtonId, &CButtonParent::OnClicked)
    ON_BN_DOUBLECLICKED(kButtonId, &CButtonParent::OnDoubleClicked)
    ON_STN_CLICKED(kStaticId, &CButtonParent::OnStaticClicked)
END_MESSAGE_MAP()

class COwnerButton : public CButton {
public:
    std::vector<std::pair<UINT, UINT>> drawn;  // action and state
    // Paints nothing and keeps the action and state of each request, which lets a test check the
    // drawing sequence without pixels.
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.emplace_back(dis->itemAction, dis->itemState); }
};

class ButtonTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A popup without a border has its client area start at (50, 50) on the screen, which is
        // why the clicks add 50 to client coordinates.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 300, nullptr, nullptr));
        SetActiveWindow(parent.m_hWnd);
    }
    void TearDown() override {
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    CButtonParent parent;
};

TEST_F(ButtonTest, CheckStateAndStyleMembersSendTheButtonMessages) {
    CButton check;
    ASSERT_TRUE(check.Create(u"&Ask", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_TOP | BS_MULTILINE,
                             CRect(10, 10, 110, 30), &parent, kButtonId));
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.SetState(TRUE);
    // The pushed highlight is independent of the check mark, so GetState reports both bits
    // together.
    EXPECT_EQ(check.GetState(), static_cast<UINT>(BST_CHECKED | BST_PUSHED));
    check.SetState(FALSE);
    // Returns the button's own style bits, including alignment and multiline, without WS_CHILD or
    // WS_VISIBLE.
    EXPECT_EQ(check.GetButtonStyle(), static_cast<UINT>(BS_AUTOCHECKBOX | BS_TOP | BS_MULTILINE));

    CButton push;
    ASSERT_TRUE(push.Create(u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 40, 85, 63), &parent, 1));
    push.SetButtonStyle(BS_DEFPUSHBUTTON);
    EXPECT_EQ(push.GetButtonStyle(), static_cast<UINT>(BS_DEFPUSHBUTTON));
    // Changing the button style must leave the window style bits alone.
    EXPECT_EQ(push.GetStyle() & WS_VISIBLE, static_cast<DWORD>(WS_VISIBLE));

    CButton iconic;
    ASSERT_TRUE(iconic.Create(u"", WS_CHILD | WS_VISIBLE | BS_ICON, CRect(100, 40, 150, 90), &parent, 2));
    HICON icon = LoadIconW(nullptr, IDI_ASTERISK);
    // The setter answers the image it replaces, which is null the first time.
    EXPECT_EQ(iconic.SetIcon(icon), nullptr);
    EXPECT_EQ(iconic.GetIcon(), icon);
    // The image held is an icon, so asking for a bitmap finds none.
    EXPECT_EQ(iconic.GetBitmap(), nullptr);
}

TEST_F(ButtonTest, ClicksReachTheParentsMessageMap) {
    CButton button;
    ASSERT_TRUE(button.Create(u"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent, kButtonId));
    // BM_CLICK acts like a mouse click, so together with the real click below the parent hears two
    // notifications.
    button.SendMessage(BM_CLICK);
    qvtest::ClickAt(50 + 20, 50 + 20);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"clicked", "clicked"}));
}

TEST_F(ButtonTest, AnOwnerDrawnButtonDrawsItselfThroughReflection) {
    COwnerButton button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 34), &parent, kButtonId));
    // Lets the first paint happen, so that the whole-control drawing can be checked and then
    // cleared away.
    qvtest::PumpUntilIdle();
    ASSERT_FALSE(button.drawn.empty());
    EXPECT_EQ(button.drawn.back(), std::make_pair(ODA_DRAWENTIRE, 0u));
    button.drawn.clear();
    qvtest::ClickAt(50 + 20, 50 + 20);
    // Brings the second click 50 milliseconds after the first at the same spot, close enough to
    // count as a double-click.
    qvtest::AdvanceClock(50);
    qvtest::Click();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"clicked", "doubleclicked"}));
    // Three is a lower bound, as the test fixes the order of the first two requests and leaves the
    // later ones open.
    ASSERT_GE(button.drawn.size(), 3u);
    // The press first moves the focus to the button and then selects it, so the second request
    // carries both state bits.
    EXPECT_EQ(button.drawn[0], std::make_pair(ODA_FOCUS, ODS_FOCUS));
    EXPECT_EQ(button.drawn[1], std::make_pair(ODA_SELECT, ODS_SELECTED | ODS_FOCUS));
}

TEST_F(ButtonTest, StaticImageMembersAnswerThePreviousImage) {
    CStatic icon;
    // Without SS_NOTIFY a static control does not report clicks to its parent.
    ASSERT_TRUE(icon.Create(u"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY, CRect(10, 10, 80, 80), &parent, kStaticId));
    HICON first = LoadIconW(nullptr, IDI_ASTERISK);
    HICON second = LoadIconW(nullptr, IDI_EXCLAMATION);
    EXPECT_EQ(icon.SetIcon(first), nullptr);
    EXPECT_EQ(icon.SetIcon(second), first);
    EXPECT_EQ(icon.GetIcon(), second);
    CRect client;
    icon.GetClientRect(&client);
    // The control was created 70 pixels wide and shrinks to the 32 pixels of its icon.
    EXPECT_EQ(client.Width(), 32);
    // Client point (15, 15) is 5 pixels inside the control, so it still hits after the shrinking.
    qvtest::ClickAt(50 + 15, 50 + 15);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"static clicked"}));

    CStatic picture;
    ASSERT_TRUE(picture.Create(u"", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(100, 10, 180, 80), &parent));
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 8);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(picture.SetBitmap(bitmap), nullptr);
    EXPECT_EQ(picture.GetBitmap(), bitmap);
    // Clearing the image hands the bitmap back to the caller, who deletes it below once the
    // control is gone.
    EXPECT_EQ(picture.SetBitmap(nullptr), bitmap);
    picture.DestroyWindow();
    DeleteObject(bitmap);
}

}  // namespace
