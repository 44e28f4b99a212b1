// SysTabControl32: items with texts fetched into the caller's buffer, the selection by message
// (quiet), by click and by arrow keys (TCN_SELCHANGING, which may refuse, then TCN_SELCHANGE),
// the geometry of the row and the page, the classic look on the captured screen, and owner-drawn
// tabs once TCS_OWNERDRAWFIXED is added after creation.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/commctrl.h"
#include "win32/focus.h"
#include "win32/gdi_objects.h"
#include "win32/owner_draw.h"
#include "win32/system_metrics.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"
#include "win32/window_styles.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a tab control by messages, clicks and keys, and checks both its answers and what its
// parent hears. ParentProc writes each notification into g_parent together with the selection at
// that moment, so tests can compare order as well as content, and it can refuse a change. The
// control sits at the origin of a borderless parent, so a client point plus kLeft and kTop is the
// screen point to click. Tests start a new step by assigning a fresh Parent, and Shot forces a
// repaint before it captures.
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kId = 12;

// Assigning a fresh value empties the records and also sets the answer back to accepting changes.
struct Parent {
    std::vector<UINT> codes;           // WM_NOTIFY codes from the tab control, in order
    std::vector<int> selectionAtCode;  // TCM_GETCURSEL as each arrived
    std::vector<WORD> keys;            // TCN_KEYDOWN keys
    // Copies of structures that were valid during the message. Their plain fields can be compared
    // later, but the device context must not be used.
    std::vector<DRAWITEMSTRUCT> draws;
    bool refuse = false;  // answer TCN_SELCHANGING with TRUE
};
Parent g_parent;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NOTIFY) {
        const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
        g_parent.codes.push_back(nm->code);
        // Asks the control from inside the notification, so the list tells whether the selection
        // had already moved when the parent was told.
        g_parent.selectionAtCode.push_back(static_cast<int>(SendMessageW(nm->hwndFrom, TCM_GETCURSEL, 0, 0)));
        // NMTCKEYDOWN begins with the NMHDR, so the longer structure may be read, but only for
        // this code.
        if (nm->code == TCN_KEYDOWN) g_parent.keys.push_back(reinterpret_cast<const NMTCKEYDOWN*>(lParam)->wVKey);
        // Nonzero for TCN_SELCHANGING refuses the change; the other notifications are answered
        // with 0.
        return nm->code == TCN_SELCHANGING && g_parent.refuse;
    }
    if (msg == WM_DRAWITEM) {
        g_parent.draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        // Claims the item as drawn without painting anything, which is why no caption may appear
        // in the owner-drawn test.
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class TabControlTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_parent = Parent{};
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = u"QvTabParent";
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        // A class name can't be registered twice, so each test has to begin with this one free.
        ASSERT_NE(RegisterClassW(&wc), 0);
        parent = CreateWindowExW(0, u"QvTabParent", u"", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        tab = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 320, 200, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr, nullptr);
        ASSERT_NE(tab, nullptr);
        // Set before any tab is inserted, so the tabs are measured with this font from the start.
        SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    void TearDown() override {
        g_parent = Parent{};
        PlatformTest::TearDown();
    }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(tab, msg, wParam, lParam);
    }
    // The parameter records the index asked for, not the one given: inserting at 50 into two tabs
    // answers 2 but stores 1050. The cast only satisfies the structure's type; the text is not
    // written to.
    int Insert(int at, const char16_t* text) {
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPWSTR>(text);
        item.lParam = 1000 + at;
        return static_cast<int>(Send(TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item)));
    }
    // 99 is past the end each time, so the tabs are appended in this order, and all four carry the
    // parameter 1099.
    void FourTabs() {
        for (const char16_t* t : {u"General", u"Connection", u"Safety", u"Advanced"}) Insert(99, t);
    }
    // A failed query is reported here and gives an empty rectangle.
    RECT ItemRect(int i) const {
        RECT r{};
        EXPECT_TRUE(Send(TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)));
        return r;
    }
    // The capacity includes the terminator, so 4 leaves room for three characters. A failed fetch
    // gives a text that no tab has, which makes a comparison fail visibly.
    std::u16string Text(int i, int capacity = 64) const {
        std::vector<char16_t> buffer(static_cast<size_t>(capacity) + 1, u'#');
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer.data();
        item.cchTextMax = capacity;
        if (!Send(TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) return u"<failed>";
        return std::u16string(buffer.data());
    }
    // Aims at the middle of the tab, away from the edges where a selected neighbour may overlap
    // it.
    void ClickTab(int i) const {
        RECT r = ItemRect(i);
        qvtest::ClickAt(kLeft + (r.left + r.right) / 2, kTop + (r.top + r.bottom) / 2);
        qvtest::PumpUntilIdle();
    }
    qvtest::Image Shot() const {
        // The whole control is invalidated, so the capture shows the present state whatever was
        // painted before.
        InvalidateRect(tab, nullptr, TRUE);
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(tab, true);
    }
    // The first row of the page's frame.
    int PageTop() const {
        // Turns the window rectangle into the display area, whose top lies 4 pixels below the
        // first row of the frame.
        RECT r{0, 0, 320, 200};
        Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
        return r.top - 4;
    }
    // Right and bottom are excluded, so a rectangle from TCM_GETITEMRECT can be passed as it is.
    static int Count(const qvtest::Image& img, RECT r, COLORREF c) {
        int n = 0;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) n += img.At(static_cast<int>(x), static_cast<int>(y)) == c;
        return n;
    }

    HWND parent = nullptr;
    HWND tab = nullptr;
};

TEST_F(TabControlTest, ItemsKeepTheirTextsAndFetchIntoTheCallersBuffer) {
    EXPECT_EQ(Send(TCM_GETCURSEL), -1);
    EXPECT_EQ(Insert(0, u"Safety"), 0);
    EXPECT_EQ(Send(TCM_GETCURSEL), 0) << "the first tab becomes the selection";
    EXPECT_EQ(Insert(0, u"General"), 0);
    EXPECT_EQ(Send(TCM_GETCURSEL), 1) << "inserting before the selection moves it along";
    EXPECT_EQ(Insert(50, u"Advanced"), 2) << "an index past the end appends";
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 3);
    EXPECT_EQ(Text(0), u"General");
    EXPECT_EQ(Text(2), u"Advanced");
    EXPECT_EQ(Text(0, 4), u"Gen") << "cut to the buffer, terminated";

    // A failed fetch leaves the caller's buffer alone.
    char16_t buffer[8] = u"keep";
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 8;
    // There are three items, so 3 is just past the end; -1 becomes a huge unsigned index and fails
    // too.
    EXPECT_FALSE(Send(TCM_GETITEMW, 3, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(Send(TCM_GETITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(buffer), u"keep");

    item.mask = TCIF_PARAM;
    ASSERT_TRUE(Send(TCM_GETITEMW, 2, reinterpret_cast<LPARAM>(&item)));
    // The parameter is still the one given when the tab was inserted at 50, though it stands at 2.
    EXPECT_EQ(item.lParam, 1050);
    TCITEMW rename{};
    rename.mask = TCIF_TEXT;
    rename.pszText = const_cast<LPWSTR>(u"Motion");
    EXPECT_TRUE(Send(TCM_SETITEMW, 2, reinterpret_cast<LPARAM>(&rename)));
    EXPECT_FALSE(Send(TCM_SETITEMW, 3, reinterpret_cast<LPARAM>(&rename)));
    EXPECT_EQ(Text(2), u"Motion");
    EXPECT_TRUE(Send(TCM_DELETEITEM, 0));
    EXPECT_EQ(Text(0), u"Safety");
    // Safety was selected at index 1 and stays selected; its index drops to 0 with the tab removed
    // before it.
    EXPECT_EQ(Send(TCM_GETCURSEL), 0);
}

TEST_F(TabControlTest, SetCurSelIsQuietAndRefusesIndexesOutOfRange) {
    FourTabs();
    // The answer is the previous selection, 0, because the first tab inserted was selected.
    EXPECT_EQ(Send(TCM_SETCURSEL, 2), 0);
    // Four tabs end at index 3. Both bad indexes answer -1 and leave the selection at 2.
    EXPECT_EQ(Send(TCM_SETCURSEL, 4), -1);
    EXPECT_EQ(Send(TCM_SETCURSEL, static_cast<WPARAM>(-1)), -1);
    EXPECT_EQ(Send(TCM_GETCURSEL), 2);
    EXPECT_THAT(g_parent.codes, IsEmpty());
}

TEST_F(TabControlTest, AClickSelectsWithChangingBeforeAndChangeAfter) {
    FourTabs();
    ClickTab(2);
    EXPECT_THAT(g_parent.codes, ElementsAre(TCN_SELCHANGING, TCN_SELCHANGE));
    // The parent still sees the old tab while it is asked and the new one once it is told.
    EXPECT_THAT(g_parent.selectionAtCode, ElementsAre(0, 2));
    EXPECT_EQ(GetFocus(), tab);

    g_parent = Parent{};
    g_parent.refuse = true;
    ClickTab(3);
    EXPECT_THAT(g_parent.codes, ElementsAre(TCN_SELCHANGING)) << "a refused change is not made";
    EXPECT_EQ(Send(TCM_GETCURSEL), 2);

    // The fresh Parent accepts again, so the silence below is due to the tab being selected
    // already, not to a refusal.
    g_parent = Parent{};
    ClickTab(2);
    EXPECT_THAT(g_parent.codes, IsEmpty()) << "the selected tab clicked again";
}

TEST_F(TabControlTest, ArrowKeysStepThroughTheTabsAndStopAtTheEnds) {
    FourTabs();
    // Keys go to the window with the focus.
    SetFocus(tab);
    qvtest::PressKey(VK_RIGHT);
    qvtest::PumpUntilIdle();
    EXPECT_THAT(g_parent.codes, ElementsAre(TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE));
    EXPECT_THAT(g_parent.keys, ElementsAre(VK_RIGHT));
    EXPECT_EQ(Send(TCM_GETCURSEL), 1);
    // Starting from tab 1, the first press reaches tab 0 and the second has nowhere to go. It
    // still brings TCN_KEYDOWN, the last of the seven codes since the start of the test.
    qvtest::PressKey(VK_LEFT);
    qvtest::PressKey(VK_LEFT);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(TCM_GETCURSEL), 0);
    EXPECT_THAT(g_parent.codes, ElementsAre(TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE, TCN_KEYDOWN, TCN_SELCHANGING,
                                            TCN_SELCHANGE, TCN_KEYDOWN))
        << "no step before the first tab";
    // End goes to the last tab, index 3, without stopping at those between.
    qvtest::PressKey(VK_END);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(TCM_GETCURSEL), 3);
}

TEST_F(TabControlTest, TabsSitSideBySideAndTheDisplayAreaRoundTrips) {
    FourTabs();
    RECT previous = ItemRect(0);
    // The row starts 2 pixels in, which leaves room for the selected tab, drawn that much beyond
    // its own rectangle.
    EXPECT_EQ(previous.left, 2);
    for (int i = 1; i < 4; ++i) {
        RECT r = ItemRect(i);
        // Neighbours share an edge: the right of one is the left of the next, with no gap or
        // overlap.
        EXPECT_EQ(r.left, previous.right);
        EXPECT_EQ(r.top, previous.top);
        EXPECT_EQ(r.bottom, previous.bottom);
        previous = r;
    }
    RECT bad{1, 2, 3, 4};
    EXPECT_FALSE(Send(TCM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&bad)));
    // A failed query leaves the caller's rectangle as it was.
    EXPECT_EQ(bad.left, 1);

    RECT r{10, 20, 330, 220};
    Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    // The top gives way to the row of tabs as well as the frame; the other three sides move in by
    // 4, as 10 to 14 and 330 to 326.
    EXPECT_GT(r.top, 20 + ItemRect(0).bottom);
    EXPECT_EQ(r.left, 14);
    EXPECT_EQ(r.right, 326);
    EXPECT_EQ(r.bottom, 216);
    // TRUE goes the other way, from display area to window rectangle, and must restore all four
    // sides exactly.
    Send(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 330);
    EXPECT_EQ(r.bottom, 220);

    TCHITTESTINFO hit{{ItemRect(1).left + 3, ItemRect(1).top + 5}, 0};
    EXPECT_EQ(Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEMLABEL);
    // A point at the height of the row but to the right of the last tab. The flags from the hit
    // before are overwritten.
    hit.pt = POINT{300, 5};
    EXPECT_EQ(Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);
}

TEST_F(TabControlTest, TheSelectedTabRisesAndJoinsThePage) {
    FourTabs();
    // Tab 1 has a neighbour on either side, so its overlap and the page line beside it can both be
    // seen.
    Send(TCM_SETCURSEL, 1);
    const qvtest::Image img = Shot();
    const RECT one = ItemRect(1);
    const RECT two = ItemRect(2);
    const int page = PageTop();
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The page's top edge runs under the other tabs and breaks under the selected one.
    EXPECT_EQ(img.At((two.left + two.right) / 2, page), light);
    EXPECT_EQ(img.At((one.left + one.right) / 2, page), face);
    // The selected tab's top edge is two pixels higher than its neighbours', and wider.
    EXPECT_EQ(img.At((one.left + one.right) / 2, one.top - 2), light);
    EXPECT_EQ(img.At((two.left + two.right) / 2, two.top), light);
    // Two pixels above an unselected tab there is only background, so the raised edge belongs to
    // the selected one.
    EXPECT_EQ(img.At((two.left + two.right) / 2, two.top - 2), face);
    EXPECT_EQ(img.At(one.left - 2, page - 3), light) << "its left edge over the neighbour";
    EXPECT_EQ(img.At(two.right - 1, two.top + 4), GetSysColor(COLOR_3DDKSHADOW));
    // Captions in button text.
    EXPECT_GT(Count(img, one, GetSysColor(COLOR_BTNTEXT)), 10);
}

TEST_F(TabControlTest, FocusIsDottedAndADisabledControlEmbossesItsCaptions) {
    FourTabs();
    const RECT zero = ItemRect(0);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const qvtest::Image unfocused = Shot();
    SetFocus(tab);
    const qvtest::Image focused = Shot();
    // The dotted focus: alternate pixels along its top row inside the selected tab.
    const int y = zero.top - 1 + 2;
    // Comparing the two captures leaves just what the focus added. A tab 56 wide has 50 columns
    // between the margins, so 24 to 26 must differ; the slack of one covers whichever pixel the
    // dots begin with.
    int changed = 0;
    for (LONG x = zero.left + 3; x < zero.right - 3; ++x)
        changed += focused.At(static_cast<int>(x), y) != unfocused.At(static_cast<int>(x), y);
    EXPECT_GE(changed, (zero.right - zero.left - 6) / 2 - 1);
    EXPECT_LE(changed, (zero.right - zero.left - 6) / 2 + 1);

    EnableWindow(tab, FALSE);
    const qvtest::Image disabled = Shot();
    const RECT three = ItemRect(3);
    // Tab 3 is not selected, and no pixel of its caption keeps the normal text colour.
    EXPECT_EQ(Count(disabled, three, text), 0);
    EXPECT_GT(Count(disabled, three, GetSysColor(COLOR_3DSHADOW)), 10);
    // The margins leave out the tab's own highlighted left and top edges, so the highlight counted
    // is that of the embossed caption.
    EXPECT_GT(Count(disabled, RECT{three.left + 2, three.top + 2, three.right - 3, three.bottom},
                    GetSysColor(COLOR_3DHILIGHT)),
              10);
}

TEST_F(TabControlTest, OwnerDrawnOnceTheStyleIsAddedAfterCreation) {
    FourTabs();
    Send(TCM_SETCURSEL, 2);
    Shot();
    // Confirms that the control draws its own tabs until the style is added.
    EXPECT_THAT(g_parent.draws, IsEmpty());
    // The new style is combined with the present one, since writing it alone would drop WS_CHILD
    // and WS_VISIBLE.
    SetWindowLongPtrW(tab, GWL_STYLE, GetWindowLongPtrW(tab, GWL_STYLE) | TCS_OWNERDRAWFIXED);
    const qvtest::Image img = Shot();
    // One request for each of the four tabs.
    ASSERT_EQ(g_parent.draws.size(), 4u);
    std::vector<UINT> ids;
    for (const DRAWITEMSTRUCT& d : g_parent.draws) {
        ids.push_back(d.itemID);
        EXPECT_EQ(d.CtlType, ODT_TAB);
        EXPECT_EQ(d.CtlID, static_cast<UINT>(kId));
        EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(d.hwndItem, tab);
        EXPECT_EQ(d.itemData, 1099u) << "the item's parameter";
        // Masked so that other state bits, such as focus, don't matter.
        EXPECT_EQ(d.itemState & ODS_SELECTED, d.itemID == 2 ? ODS_SELECTED : 0u);
        const RECT item = ItemRect(static_cast<int>(d.itemID));
        // The owner's rectangle may differ a little from the item's: it starts at most one pixel
        // inside the left edge and ends less than four short of the right.
        EXPECT_LE(d.rcItem.left, item.left + 1);
        EXPECT_GT(d.rcItem.right, item.right - 4);
    }
    EXPECT_THAT(ids, ElementsAre(0u, 1u, 3u, 2u)) << "the selected tab last, over its neighbours";
    EXPECT_EQ(Count(img, ItemRect(0), GetSysColor(COLOR_BTNTEXT)), 0) << "the owner draws the captions";
}

}  // namespace
