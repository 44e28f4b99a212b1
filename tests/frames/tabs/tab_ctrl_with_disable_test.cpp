// AF_CTabCtrlWithDisable: the dialog's tab control made owner-drawn, captions embossed pixel for
// pixel for the tabs the host's hook disables or for all of them, the control disabled with
// them, disabled tabs still selectable, captions cut at 127 characters, and a tab whose caption
// cannot be fetched drawing none.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frames/tabs/tab_ctrl_with_disable.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/bitmaps.h"
#include "win32/device_context.h"
#include "win32/window_dcs.h"

namespace {

using ::testing::ElementsAre;

// The raw control is created with this child ID, and SubclassDlgItem looks it up by the same ID.
constexpr UINT kTabId = 1020;
// The parent is a borderless popup at this screen position with the control at its client origin,
// so control coordinates plus kLeft and kTop give screen coordinates for clicks.
constexpr int kLeft = 60;
constexpr int kTop = 60;

// Records what reaches the two drawing overrides, then forwards to the real control, so a test can
// check both the calls and the pixels.
class HostTabs : public AF_CTabCtrlWithDisable {
public:
    // -1 matches no tab index, so the hook reports each tab as enabled until a test sets this.
    int disabledTab = -1;
    bool prefill = false;  // paints every tab's inside red before the control draws it
    // Copies of the structures, kept for itemID and rcItem; the hDC in them belongs to the paint
    // that has passed.
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<std::u16string> texts;
    std::vector<BOOL> disabled;

    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawn.push_back(*dis);
        // The red goes down before the base class draws, so it survives wherever the control does
        // not fill.
        if (prefill) {
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            ::FillRect(dis->hDC, &dis->rcItem, red);
            DeleteObject(red);
        }
        AF_CTabCtrlWithDisable::DrawItem(dis);
    }
    // Clears the three records together, so texts[i] and disabled[i] keep describing the same
    // call; disabledTab and prefill stay as set.
    void Forget() {
        drawn.clear();
        texts.clear();
        disabled.clear();
    }

protected:
    BOOL IsTabEnabled_Hook(int tab) override { return tab != disabledTab; }
    void OnDrawText(CDC& dc, CRect rect, CString text, BOOL isDisabled) override {
        texts.emplace_back(static_cast<LPCWSTR>(text));
        disabled.push_back(isDisabled);
        AF_CTabCtrlWithDisable::OnDrawText(dc, rect, text, isDisabled);
    }
};

class TabCtrlWithDisableTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 260, nullptr, nullptr));
        // Created without TCS_OWNERDRAWFIXED, so finding that style later shows that subclassing
        // added it.
        HWND raw = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 360, 220, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabId)), nullptr, nullptr);
        ASSERT_NE(raw, nullptr);
        ::SendMessageW(raw, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // Has to come before the insertions, which go through the handle it attaches.
        ASSERT_TRUE(tabs.SubclassDlgItem(kTabId, &parent));
        for (const char16_t* t : {u"General", u"Connection", u"Safety", u"Advanced"})
            tabs.InsertItem(tabs.GetItemCount(), t);
    }
    void TearDown() override {
        tabs.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Forces a full repaint and returns its pixels, leaving in the records what was drawn from
    // that repaint on.
    qvtest::Image Shot() {
        ::InvalidateRect(tabs.m_hWnd, nullptr, TRUE);
        // InvalidateRect only marks the area; painting waits for the pump, so clearing here drops
        // older records and loses none of the new ones.
        tabs.Forget();
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(tabs.m_hWnd, true);
    }
    // Returns the first record for the tab. The reference points into the vector, so it must not
    // be held across Forget or another Shot; copy the rectangle instead.
    const DRAWITEMSTRUCT& Drawn(UINT tab) const {
        for (const DRAWITEMSTRUCT& d : tabs.drawn)
            if (d.itemID == tab) return d;
        ADD_FAILURE() << "tab " << tab << " not drawn";
        return tabs.drawn.front();
    }
    // The caption as it must look inside the tab: plain in button text, or the highlight copy
    // one pixel down and right under a grey one.
    static void ExpectCaption(const qvtest::Image& img, const RECT& inside, LPCWSTR text, bool embossed) {
        // The bitmap starts at the control's origin rather than the tab's, so one (x, y) addresses
        // the same pixel in both images.
        const int cx = inside.right;
        const int cy = inside.bottom + 8;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would
        // give a bitmap without colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT all{0, 0, cx, cy};
        ::FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        RECT r = inside;
        // For a tab at (10, 2) the text rectangle starts at (11, 6); when embossed, the grey copy
        // then starts at (10, 5).
        OffsetRect(&r, 1, 4);
        SetTextColor(dc, GetSysColor(embossed ? COLOR_BTNHIGHLIGHT : COLOR_BTNTEXT));
        DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER);
        // Grey is drawn second, so it covers the highlight where they overlap and leaves it
        // showing only at the lower right.
        if (embossed) {
            OffsetRect(&r, -1, -1);
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER);
        }
        int differing = 0;
        // Counts expected pixels that are not background; without it, a blank caption compared
        // with a blank image would pass.
        int ink = 0;
        // Clear of the tab's corner and of a selected neighbour drawn over its edge.
        for (LONG y = inside.top + 2; y < inside.bottom; ++y)
            for (LONG x = inside.left + 2; x < inside.right - 2; ++x) {
                const COLORREF want = GetPixel(dc, static_cast<int>(x), static_cast<int>(y));
                differing += img.At(static_cast<int>(x), static_cast<int>(y)) != want;
                ink += want != GetSysColor(COLOR_BTNFACE);
            }
        EXPECT_EQ(differing, 0) << "caption " << std::string(text, text + std::char_traits<char16_t>::length(text));
        EXPECT_GT(ink, 20);
        // The original objects go back first, since a bitmap still selected into a DC cannot be
        // deleted.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }

    CWnd parent;
    HostTabs tabs;
};

TEST_F(TabCtrlWithDisableTest, SubclassingMakesTheControlOwnerDrawn) {
    EXPECT_TRUE(tabs.GetStyle() & TCS_OWNERDRAWFIXED);
    HostTabs missing;
    EXPECT_FALSE(missing.SubclassDlgItem(4711, &parent));
    EXPECT_EQ(missing.m_hWnd, nullptr);
}

TEST_F(TabCtrlWithDisableTest, TheHooksDisabledTabIsEmbossedAndCanStillBeSelected) {
    tabs.disabledTab = 2;
    const qvtest::Image img = Shot();
    // Tab 0 is selected and is drawn last, so the order is 1, 2, 3, 0; the single TRUE in second
    // place below is therefore tab 2.
    EXPECT_THAT(tabs.texts, ElementsAre(u"Connection", u"Safety", u"Advanced", u"General"));
    EXPECT_THAT(tabs.disabled, ElementsAre(FALSE, TRUE, FALSE, FALSE));
    ExpectCaption(img, Drawn(2).rcItem, u"Safety", true);
    ExpectCaption(img, Drawn(1).rcItem, u"Connection", false);
    ExpectCaption(img, Drawn(0).rcItem, u"General", false);

    CRect r;
    ASSERT_TRUE(tabs.GetItemRect(2, &r));
    qvtest::ClickAt(kLeft + r.CenterPoint().x, kTop + r.CenterPoint().y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(tabs.IsWindowEnabled());
}

TEST_F(TabCtrlWithDisableTest, DisablingAllTabsRepaintsAtOnceAndDisablesTheControl) {
    // Uses up the paint still pending from SetUp, so the draws recorded later come from
    // DisableAllTabs alone.
    Shot();
    EXPECT_FALSE(tabs.AreAllTabsDisabled());
    tabs.Forget();
    tabs.DisableAllTabs(TRUE);
    // Drawn before any message is pumped.
    EXPECT_THAT(tabs.disabled, ElementsAre(TRUE, TRUE, TRUE, TRUE));
    EXPECT_FALSE(tabs.IsWindowEnabled());
    EXPECT_TRUE(tabs.AreAllTabsDisabled());
    // The hook still allows tab 1 here, so the refusal comes from the switch for all tabs.
    EXPECT_FALSE(tabs.IsTabEnabled(1));
    const qvtest::Image img = Shot();
    ExpectCaption(img, Drawn(0).rcItem, u"General", true);
    ExpectCaption(img, Drawn(3).rcItem, u"Advanced", true);

    tabs.Forget();
    tabs.DisableAllTabs(FALSE);
    EXPECT_THAT(tabs.disabled, ElementsAre(FALSE, FALSE, FALSE, FALSE));
    EXPECT_TRUE(tabs.IsWindowEnabled());
    EXPECT_TRUE(tabs.IsTabEnabled(1));
}

TEST_F(TabCtrlWithDisableTest, OnlyTheSelectedTabIsFilledWithTheButtonFace) {
    tabs.prefill = true;
    tabs.SetCurSel(1);
    const qvtest::Image img = Shot();
    const RECT selected = Drawn(1).rcItem;
    // Tab 3 is not a neighbour of selected tab 1, so the selected tab's overlap cannot reach the
    // sampled pixel.
    const RECT other = Drawn(3).rcItem;
    EXPECT_EQ(img.At(selected.left + 1, selected.top + 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(img.At(other.left + 1, other.top + 1), RGB(255, 0, 0));
}

TEST_F(TabCtrlWithDisableTest, CaptionsAreCutAt127Characters) {
    const std::u16string longCaption(200, u'x');
    tabs.InsertItem(4, longCaption.c_str());
    Shot();
    ASSERT_EQ(tabs.texts.size(), 5u);
    // The new tab has index 4; with selected tab 0 drawn last the order is 1, 2, 3, 4, 0, which
    // puts it at position 3.
    EXPECT_EQ(tabs.texts[3], std::u16string(127, u'x'));
}

TEST_F(TabCtrlWithDisableTest, ATabWhoseCaptionCannotBeFetchedDrawsNone) {
    // DrawItem is called directly on a memory bitmap, with no window painting involved, so each
    // changed pixel would be its doing.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 30);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 80, 30};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    ::FillRect(dc, &all, blue);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_TAB;
    dis.itemID = 9;  // no such tab
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = tabs.m_hWnd;
    dis.hDC = dc;
    // Ten rows shorter than the bitmap, so the scan below also catches drawing beneath the tab.
    dis.rcItem = RECT{0, 0, 80, 20};
    tabs.DrawItem(&dis);
    // OnDrawText is still called once, with an empty string, rather than being skipped.
    ASSERT_EQ(tabs.texts.size(), 1u);
    EXPECT_EQ(tabs.texts[0], u"");
    int changed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) changed += GetPixel(dc, x, y) != RGB(0, 0, 200);
    EXPECT_EQ(changed, 0);
    SelectObject(dc, old);
    DeleteObject(blue);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace
