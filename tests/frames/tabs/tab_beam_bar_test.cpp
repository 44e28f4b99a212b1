// The tab beam bar in a routine frame: its layout (the minimum pane width, a stored place out of
// range, the scroll bar ending early), splitter drags clamped at both ends with the profile
// written at each move, right-click menus and the scroll bar's messages reaching the current
// tab's AF_CTabExtra, the data objects deleted once, and the splitter's look.
#include "frames/tabs/tab_beam_bar.h"

#include <gmock/gmock.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "qvtest/input.h"
#include "qvtest/menus.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/focus.h"
#include "win32/system_metrics.h"

namespace {

using ::testing::ElementsAre;

// Shared log of the tests' data objects. Each RecordingExtra holds a reference to it, so the
// journal has to outlive the objects that write to it, including those the bar deletes in its
// destructor.
struct Journal {
    std::vector<std::string> events;
    int deletions = 0;
};

// Test double for a tab's data object. Each callback adds a line starting with the object's name,
// so one ElementsAre check proves which tab was told, what it was told and in which order. The
// destructor counts itself, which would reveal an object deleted twice or left behind.
class RecordingExtra : public AF_CTabExtra {
public:
    RecordingExtra(std::string name, Journal& journal, bool withSubmenu = true)
        : m_name(std::move(name)), m_journal(journal), m_withSubmenu(withSubmenu) {}
    ~RecordingExtra() override { ++m_journal.deletions; }
    void ScrollbarActivated() override { m_journal.events.push_back(m_name + " activated"); }
    void GetPopupMenu(CMenu& menu) override {
        m_journal.events.push_back(m_name + " menu");
        // The menu is filled inside the caller's CMenu, which the bar destroys after showing it.
        // With a submenu, item 0 is a popup; without one, item 0 is a plain command, so asking for
        // the first submenu yields nothing to show.
        menu.CreateMenu();
        if (m_withSubmenu) {
            CMenu popup;
            popup.CreatePopupMenu();
            popup.AppendMenu(MF_STRING, 100, u"Open Routine");
            popup.AppendMenu(MF_STRING, 101, u"Properties...");
            // Detach takes the handle from the local CMenu, whose destructor would otherwise
            // destroy the popup at the end of this block. Once appended, the popup belongs to the
            // parent menu and is destroyed with it.
            submenu = popup.Detach();
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), u"Tab");
        } else {
            menu.AppendMenu(MF_STRING, 100, u"Open Routine");
        }
        // Keeps the raw handle so a test can ask IsMenu later, when the CMenu that held it is
        // gone.
        handed = menu.m_hMenu;
    }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override {
        m_journal.events.push_back(m_name + " hscroll " + std::to_string(code) + " " + std::to_string(pos));
        // Stores the pointer the bar passes, so a test can check that it is the bar's own scroll
        // bar and not null or a temporary.
        scrollBar = bar;
    }
    HMENU handed = nullptr;
    HMENU submenu = nullptr;
    CScrollBar* scrollBar = nullptr;

private:
    std::string m_name;
    Journal& m_journal;
    bool m_withSubmenu;
};

// Opens the bar's inner windows and height to the tests and makes switching during a drag a switch
// of its own. The switch starts off, the same answer as the base class gives.
class TestBar : public AF_CTabBeamBar {
public:
    AF_CTabBar& TabBar() { return m_wndTabBar; }
    AF_CTabBeamSplitter& Splitter() { return m_wndSplitter; }
    int Height() const { return m_nBarHeight; }
    bool allowSwitching = false;
    bool IsTabSwitchingOnDragAllowed() override { return allowSwitching; }
};

// A CObject that is not a tab extra.
class OtherData : public CObject {};

// The frame is a borderless popup away from the screen's origin, so its client area is the full
// 600 by 300 and a mix-up of screen and client coordinates shows as an error of 50 or 80 pixels.
constexpr int kFrameX = 50;
constexpr int kFrameY = 80;
constexpr int kFrameWidth = 600;
constexpr int kFrameHeight = 300;
constexpr int kBarHeight = 20;

// Fixture with a live frame as the application's main window. The bar is not created here: a test
// calls MakeBar, after writing a profile value if it needs one, and AddTabs needs the bar's
// windows to exist.
class TabBeamBarTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        app.SetRegistryKey(u"QvTest");
        ASSERT_TRUE(frame.Create(nullptr, u"Conveyor - MainRoutine", WS_POPUP | WS_VISIBLE,
                                 CRect(kFrameX, kFrameY, kFrameX + kFrameWidth, kFrameY + kFrameHeight)));
        ::SetActiveWindow(frame.m_hWnd);
        app.m_pMainWnd = &frame;
    }
    void TearDown() override {
        // The installed responder captures locals of the test body by reference, so it must be
        // dropped before anything else can open a menu.
        qvtest::RespondToPopupMenus(nullptr);
        // The application must not keep pointing at a main window that is about to go. The handle
        // check below covers a frame whose creation failed in SetUp.
        app.m_pMainWnd = nullptr;
        if (frame.m_hWnd) frame.DestroyWindow();
        PlatformTest::TearDown();
    }

    void MakeBar(DWORD style = 0) {
        ASSERT_TRUE(bar.Create(style, CRect(0, 0, kFrameWidth, kBarHeight), &frame, AFX_IDW_CONTROLBAR_FIRST + 4));
        // Create alone does not give the final places; the frame's layout docks the bar, and the
        // assertions on the children's rectangles rely on it.
        frame.RecalcLayout();
        qvtest::PumpUntilIdle();
    }
    // Three tabs whose data objects the bar deletes.
    void AddTabs() {
        a = new RecordingExtra("A", journal);
        b = new RecordingExtra("B", journal);
        // The third object gets no submenu, for the right click that must show nothing.
        c = new RecordingExtra("C", journal, false);
        bar.InsertTab(FALSE, u"MainRoutine", a, FALSE, -1, nullptr, nullptr);
        bar.InsertTab(FALSE, u"Jam_Detection", b, FALSE, -1, nullptr, nullptr);
        bar.InsertTab(FALSE, u"Speed_Control", c, FALSE, -1, nullptr, nullptr);
        // Starts from a known selection, so a later change to tab 1 or 2 can be put down to the
        // click or drag under test.
        bar.SetCurSel(0);
        qvtest::PumpUntilIdle();
    }
    int StoredPos() {
        // INT_MIN is the default returned for a missing entry, so it reads as "nothing stored".
        // The cast brings negative places back from the unsigned return value.
        return static_cast<int>(app.GetProfileInt(QV_TABBAR_PROFILE_SECTION, QV_TABBAR_PROFILE_ENTRY, INT_MIN));
    }
    // A child's rectangle in the bar's client coordinates.
    static CRect Placed(const CWnd& w) {
        // Maps both corners through the window's own parent. For the bar's children that is the
        // bar; for the bar itself it is the frame, so its rectangle comes out in frame
        // coordinates.
        CRect r;
        ::GetWindowRect(w.m_hWnd, &r);
        ::MapWindowPoints(nullptr, ::GetParent(w.m_hWnd), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    CPoint BarToScreen(int x, int y) {
        CPoint p(x, y);
        bar.ClientToScreen(&p);
        return p;
    }
    // The screen point in the middle of a tab.
    CPoint OnTab(int tab) {
        // CalcTabMidpoint gives a client x of the tab window, and 8 is a row inside the 20-pixel
        // bar.
        CPoint p(bar.TabBar().CalcTabMidpoint(tab) + 7, 8);
        bar.TabBar().ClientToScreen(&p);
        return p;
    }

    static int M() { return AF_CTabBeamSplitter::ms_nMinimumPaneWidth; }

    // Declared first, so that the data objects the bar deletes can still tell it.
    Journal journal;
    // Members are destroyed in reverse order: the bar first, then the frame, then the application,
    // and the journal last.
    CWinApp app{u"Tab Bar Test"};
    CFrameWnd frame;
    TestBar bar;
    RecordingExtra* a = nullptr;
    RecordingExtra* b = nullptr;
    RecordingExtra* c = nullptr;
};

TEST_F(TabBeamBarTest, DockedAtTheBottomWithTheSplitterAtHalfTheWidthWithoutAProfile) {
    // Ties the minimum to the system's thumb width: with 16-pixel thumbs it is 4 * 16 + 20 = 84.
    EXPECT_EQ(M(), 4 * ::GetSystemMetrics(SM_CXHTHUMB) + 20);
    MakeBar(0x0003);
    EXPECT_EQ(bar.GetStyle() & 0x0003u, 0u) << "the two low style bits are cleared";
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(bar.m_dwStyle, CBRS_ALIGN_BOTTOM);
    CString text;
    bar.GetWindowText(text);
    EXPECT_EQ(text, CString(u" "));
    EXPECT_EQ(Placed(bar), CRect(0, kFrameHeight - kBarHeight, kFrameWidth, kFrameHeight));
    // Half of the created width, which is two pixels wider than asked.
    EXPECT_EQ(bar.Splitter().GetSplitterPos(), (kFrameWidth + 2) / 2);
    // The splitter is 10 pixels wide, from 301 to 311. The tab window ends exactly at its left
    // edge, and the scroll bar starts 12 pixels after that edge, at 313, which leaves a 2-pixel
    // gap.
    EXPECT_EQ(Placed(bar.Splitter()), CRect(301, 0, 311, kBarHeight));
    EXPECT_EQ(Placed(bar.TabBar()).left, 0);
    EXPECT_EQ(Placed(bar.TabBar()).right, 301);
    EXPECT_EQ(Placed(bar.GetHScrollBar()),
              CRect(313, 0, kFrameWidth - (::GetSystemMetrics(SM_CXVSCROLL) - 2), kBarHeight));
    EXPECT_EQ(bar.GetHScrollBar().GetDlgCtrlID(), 2);
    EXPECT_EQ(bar.TabBar().GetDlgCtrlID(), 1);
    EXPECT_EQ(bar.Splitter().GetDlgCtrlID(), 257);
    EXPECT_EQ(StoredPos(), INT_MIN) << "reading the place stores nothing";
    // The fixed layout asks for one pixel more than the frame's width, while the docked window
    // checked above is exactly as wide as the frame.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(kFrameWidth + 1, kBarHeight));

    // The frame grows: the bar follows, the splitter keeps its place, the scroll bar its gap.
    frame.SetWindowPos(nullptr, 0, 0, 800, kFrameHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Placed(bar).Width(), 800);
    // The half-width rule applies to the first placement alone: at 800 pixels the splitter stays
    // at 301 and does not move to the new middle.
    EXPECT_EQ(Placed(bar.Splitter()).left, 301);
    EXPECT_EQ(Placed(bar.GetHScrollBar()).right, 800 - (::GetSystemMetrics(SM_CXVSCROLL) - 2));
}

TEST_F(TabBeamBarTest, AStoredPlaceIsUsedAndOneOutOfRangeIsBounded) {
    struct Case {
        int stored;
        int left;  // after the layout
    };
    const int W = kFrameWidth;
    // Negative places give the minimum, but 0 is kept as it is, leaving the tab window no width.
    // The two extremes check that the arithmetic does not overflow: INT_MAX has to end at the
    // right limit, W - M().
    for (Case k : {Case{200, 200}, Case{-40, M()}, Case{INT_MIN, M()}, Case{INT_MAX, W - M()}, Case{0, 0}}) {
        SCOPED_TRACE(k.stored);
        ASSERT_TRUE(app.WriteProfileInt(QV_TABBAR_PROFILE_SECTION, QV_TABBAR_PROFILE_ENTRY, k.stored));
        // A new bar for each case, created after the write, so that it picks up the value just
        // stored. It is destroyed at the end of the pass, or the next bar would share the frame
        // and the control ID with it.
        TestBar local;
        ASSERT_TRUE(local.Create(0, CRect(0, 0, W, kBarHeight), &frame, AFX_IDW_CONTROLBAR_FIRST + 5));
        frame.RecalcLayout();
        EXPECT_EQ(Placed(local.Splitter()).left, k.left);
        EXPECT_EQ(Placed(local.TabBar()).right, k.left);
        EXPECT_EQ(Placed(local.GetHScrollBar()).left, k.left + 12);
        local.DestroyWindow();
    }
}

TEST_F(TabBeamBarTest, DraggingTheSplitterStopsAtBothEndsAndStoresEachMove) {
    MakeBar();
    for (const char16_t* t : {u"Conveyor.MainRoutine", u"Conveyor.Jam_Detection", u"Conveyor.Speed_Control",
                              u"Conveyor.Merge_Sequencer", u"Palletizer.MainRoutine"})
        bar.InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
    qvtest::PumpUntilIdle();
    // Grips the splitter 5 pixels from its left edge at 301. That offset holds for the whole drag,
    // so the left edge is the pointer's client x less 5.
    CPoint grip = BarToScreen(301 + 5, 10);
    qvtest::MovePointer(grip.x, grip.y);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    // Capture is what lets the splitter follow the pointer outside its own 10 pixels, as the far
    // steps below need.
    EXPECT_EQ(::GetCapture(), bar.Splitter().m_hWnd);

    struct Step {
        int screenX;
        int left;
    };
    const int W = kFrameWidth;
    const int start = BarToScreen(0, 0).x;
    std::map<int, int> shownChars;  // the characters the tabs show, by splitter place
    // The first step moves 56 left: 301 - 56 = 245. Screen 0 is far past the left end and stops at
    // M(). One pixel inside that limit the splitter follows again at M() + 1, so clamping does not
    // lose the grip's offset.
    for (Step s : {Step{grip.x - 56, 245}, Step{0, M()}, Step{start + M() + 5 + 1, M() + 1}, Step{1200, W - M()},
                   Step{start + W - M() - 5 + 1, W - M()}, Step{start + 500 + 5, 500}}) {
        SCOPED_TRACE(s.screenX);
        qvtest::MovePointer(s.screenX, grip.y);
        qvtest::PumpUntilIdle();
        EXPECT_EQ(bar.Splitter().GetSplitterPos(), s.left);
        EXPECT_EQ(StoredPos(), s.left) << "written at every move";
        EXPECT_EQ(Placed(bar.Splitter()), CRect(s.left, 0, s.left + 10, kBarHeight));
        EXPECT_EQ(Placed(bar.TabBar()).right, s.left);
        EXPECT_EQ(Placed(bar.GetHScrollBar()).left, s.left + 12);
        int shown = 0;
        // Adds up the lengths of the fitted texts, not the full ones. The step list reaches W -
        // M() twice, and the later total replaces the earlier one under the same key.
        for (int t = 0; t < bar.GetCount(); ++t) shown += bar.TabBar().GetTab(t)->m_strFirstLine.GetLength();
        shownChars[s.left] = shown;
    }
    // The texts are fitted again at each move: shortened where the beam is wide enough for
    // that to help, in full where even the shortest texts would not fit.
    EXPECT_GT(shownChars[W - M()], shownChars[500]);
    EXPECT_NE(shownChars[245], shownChars[W - M()]);
    // Both places are too narrow for even the shortest texts, so the tabs hold the same full texts
    // and the totals match.
    EXPECT_EQ(shownChars[M()], shownChars[245]);
    // At the right limit its right edge passes width - minimum.
    qvtest::MovePointer(1200, grip.y);
    qvtest::PumpUntilIdle();
    EXPECT_GT(Placed(bar.Splitter()).right, W - M());
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr);
    // Releasing the button keeps the last place, both on screen and in the profile.
    EXPECT_EQ(StoredPos(), W - M());
    // Moves without the button change nothing.
    qvtest::MovePointer(BarToScreen(W - M() + 5, 10).x - 100, grip.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(bar.Splitter().GetSplitterPos(), W - M());
}

TEST_F(TabBeamBarTest, ARightClickOnATabShowsItsMenusFirstSubmenuAtThePoint) {
    MakeBar();
    AddTabs();
    HMENU shown = nullptr;
    RECT menuRect{};
    // Runs while the menu is open, the one moment when its window has a rectangle to read.
    qvtest::RespondToPopupMenus([&](HWND window, HMENU menu) {
        shown = menu;
        ::GetWindowRect(window, &menuRect);
    });
    CPoint p = OnTab(1);
    qvtest::ClickAt(p.x, p.y, qvtest::Button::Right);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(bar.GetCurSel(), 1) << "the press selects the tab first";
    EXPECT_EQ(bar.GetMenuTabIndex(), 1);
    // Taking the count also resets it, which is why the later checks can expect 0 rather than 1.
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 1);
    ASSERT_NE(b->submenu, nullptr);
    EXPECT_EQ(shown, b->submenu);
    EXPECT_EQ(menuRect.left, p.x);
    EXPECT_EQ(menuRect.top, p.y);
    // Destroying a menu destroys its submenus too, so b->submenu is by now just a value to compare
    // with, not a usable handle.
    EXPECT_FALSE(::IsMenu(b->handed)) << "the menu is destroyed afterwards";
    EXPECT_THAT(journal.events, ElementsAre("B menu"));

    // Outside every tab: no menu asked for, the index is -1.
    journal.events.clear();
    // x 290 is still inside the tab window, which ends at 301, but to the right of the three tabs.
    CPoint beyond = BarToScreen(290, 8);
    qvtest::ClickAt(beyond.x, beyond.y, qvtest::Button::Right);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(bar.GetMenuTabIndex(), -1);
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 0);
    EXPECT_TRUE(journal.events.empty());

    // A menu with no first submenu shows nothing and is still destroyed.
    p = OnTab(2);
    qvtest::ClickAt(p.x, p.y, qvtest::Button::Right);
    qvtest::PumpUntilIdle();
    EXPECT_THAT(journal.events, ElementsAre("C menu"));
    EXPECT_EQ(bar.GetMenuTabIndex(), 2);
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 0);
    ASSERT_NE(c->handed, nullptr);
    EXPECT_FALSE(::IsMenu(c->handed));
}

TEST_F(TabBeamBarTest, TheScrollBarsActivationAndMessagesGoToTheCurrentTabsExtra) {
    MakeBar();
    AddTabs();
    // Gives the control a range to scroll in. Position 0 is also the position expected in the
    // logged messages.
    bar.SetHScrollInfo(0, 100, 0, TRUE);
    CRect sb = Placed(bar.GetHScrollBar());
    const int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    // Half an arrow's width in from the right end is the middle of the right arrow.
    CPoint right = BarToScreen(sb.right - arrow / 2, 10);

    // Another window is active: the click activates the frame through the scroll bar.
    CWnd other;
    // Placed clear of the frame, which covers 50 to 650 by 80 to 380 on the screen, so it can take
    // the activation without covering the scroll bar.
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), u"Other", WS_POPUP | WS_VISIBLE, CRect(700, 600, 800, 700),
                               nullptr, 0));
    ::SetActiveWindow(other.m_hWnd);
    qvtest::ClickAt(right.x, right.y);
    qvtest::PumpUntilIdle();
    // The activation has to arrive before the scrolling, so the extra can prepare. Code 1 is
    // SB_LINERIGHT and 8 is SB_ENDSCROLL; for these codes the position is 0.
    EXPECT_THAT(journal.events, ElementsAre("A activated", "A hscroll 1 0", "A hscroll 8 0"));
    EXPECT_EQ(a->scrollBar, &bar.GetHScrollBar());
    EXPECT_EQ(::GetActiveWindow(), frame.m_hWnd);

    // Another current tab gets them; the thumb's drag ends with its position.
    journal.events.clear();
    bar.SetCurSel(1);
    ::SetActiveWindow(other.m_hWnd);
    CPoint left = BarToScreen(sb.left + arrow / 2, 10);
    qvtest::ClickAt(left.x, left.y);
    qvtest::PumpUntilIdle();
    // The left arrow sends code 0, SB_LINELEFT, then the end of scrolling. Tab A gets nothing, so
    // the receiver is looked up at each message and not kept from the first click.
    EXPECT_THAT(journal.events, ElementsAre("B activated", "B hscroll 0 0", "B hscroll 8 0"));
    other.DestroyWindow();

    // Without data on the current tab nothing is told.
    journal.events.clear();
    bar.InsertTab(FALSE, u"Faults", nullptr, FALSE, -1, nullptr, nullptr);
    bar.SetCurSel(3);
    qvtest::ClickAt(right.x, right.y);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(TabBeamBarTest, TheScrollFiguresAreThoseOfTheControl) {
    // -7 is a value none of the later ranges can produce, so an output that was written to would
    // show.
    int lo = -7, hi = -7, pos = -7;
    // Before the bar has windows every query fails and leaves its outputs alone.
    bar.GetHScrollInfo(&lo, &hi, &pos);
    bar.GetHScrollRange(&lo, &hi);
    EXPECT_EQ(lo, -7);
    EXPECT_EQ(hi, -7);
    EXPECT_EQ(pos, -7);
    MakeBar();
    bar.SetHScrollInfo(10, 60, 25, TRUE);
    bar.GetHScrollInfo(&lo, &hi, &pos);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 60);
    EXPECT_EQ(pos, 25);
    // Returns the position before the call, 25. The request for 70 is cut to the range's upper
    // end, 60.
    EXPECT_EQ(bar.SetHScrollPos(70, FALSE), 25);
    EXPECT_EQ(bar.GetHScrollPos(), 60) << "clamped to the range";
    bar.SetHScrollRange(0, 30, TRUE);
    bar.GetHScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 30);
    // Narrowing the range to 0..30 pulls the position down from 60 to 30.
    EXPECT_EQ(bar.GetHScrollPos(), 30);
}

TEST_F(TabBeamBarTest, TabDataAndTheHostsDefaults) {
    MakeBar();
    AddTabs();
    auto* other = new OtherData;
    bar.InsertTab(FALSE, u"Faults", nullptr, FALSE, -1, nullptr, nullptr);
    // Set directly on the tab, because this object is a CObject but not an AF_CTabExtra. The
    // lookup has to check the type and return null rather than cast blindly.
    bar.TabBar().GetTab(3)->m_pData = other;  // not an extra: not taken for one
    EXPECT_EQ(bar.GetTabExtraData(0), a);
    EXPECT_EQ(bar.GetTabExtraData(2), c);
    EXPECT_EQ(bar.GetTabExtraData(3), nullptr);
    EXPECT_EQ(bar.GetTabExtraData(4), nullptr);
    EXPECT_EQ(bar.GetTabExtraData(1000), nullptr);
    bool thrown = false;
    try {
        // An index past the end gives null, but a negative one throws. MFC exceptions are thrown
        // by pointer and freed with Delete.
        bar.GetTabExtraData(-1);
    } catch (CInvalidArgException* e) {
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    for (int tab : {-1, 0, 1, 2, 3}) EXPECT_EQ(bar.GetRoutineUID(tab), 0xFFFFFFFFu);
    // The qualified call skips TestBar's override and asks the base class for its own default.
    EXPECT_FALSE(bar.AF_CTabBeamBar::IsTabSwitchingOnDragAllowed());
    EXPECT_EQ(bar.ShrinkTextForTab(u"Main\nConveyor", 0), CString(u"Main"));
    // Tab 0 was inserted as "MainRoutine". ShrinkTextForTab returns the part before the line break
    // and is also expected to leave the full text it was given as the tab's text.
    EXPECT_EQ(bar.GetTabText(0), CString(u"Main\nConveyor"));
}

TEST_F(TabBeamBarTest, AForeignDragSwitchesTabsOnlyWhenTheBarAllowsIt) {
    MakeBar();
    AddTabs();
    const CPoint overThird(bar.TabBar().CalcTabMidpoint(2) + 7, 8);
    // The handler is called directly with a null data object, as a drag the beam did not start.
    // The point is in the tab window's client coordinates. Over tab 2 the drag is refused and the
    // selection stays at 0.
    EXPECT_EQ(bar.TabBar().OnDragEnter(&bar.TabBar(), nullptr, 0, overThird), DROPEFFECT_NONE);
    EXPECT_EQ(bar.GetCurSel(), 0);
    bar.allowSwitching = true;
    bar.TabBar().OnDragOver(&bar.TabBar(), nullptr, 0, overThird);
    EXPECT_EQ(bar.GetCurSel(), 2);
}

// Done without the fixture because the order of destruction is what is tested: the frame's windows
// go first, then the heap-allocated bar, with the journal outside the block so that it survives
// both.
TEST(TabBeamBarDataTest, EachDataObjectIsDeletedOnceWhetherTheTabOwnsItOrNot) {
    qvtest::ResetPlatform();
    Journal journal;
    {
        CFrameWnd frame;
        ASSERT_TRUE(frame.Create(nullptr, u"Routine", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 200)));
        auto* bar = new AF_CTabBeamBar;
        ASSERT_TRUE(bar->Create(0, CRect(0, 0, 500, 20), &frame, AFX_IDW_CONTROLBAR_FIRST + 4));
        bar->InsertTab(FALSE, u"Owned", new RecordingExtra("owned", journal), TRUE, -1, nullptr, nullptr);
        bar->InsertTab(FALSE, u"Plain", new RecordingExtra("plain", journal), FALSE, -1, nullptr, nullptr);
        auto* kept = new RecordingExtra("kept", journal);
        bar->InsertTab(FALSE, u"Kept", kept, FALSE, -1, nullptr, nullptr);
        // A deleted tab's data object stays the host's.
        bar->DeleteTab(2);
        // Removing the tab deletes nothing, so from here on the test must free "kept" itself.
        EXPECT_EQ(journal.deletions, 0);
        frame.DestroyWindow();
        delete bar;
        // "Owned" and "plain" are each gone once. A count of 3 would mean that one was deleted
        // twice or that the bar had also deleted "kept".
        EXPECT_EQ(journal.deletions, 2);
        delete kept;
    }
    EXPECT_EQ(journal.deletions, 3);
    qvtest::ResetPlatform();
}

TEST_F(TabBeamBarTest, TheSplitterIsARaisedBarInItsMiddleHalf) {
    MakeBar();
    qvtest::PumpUntilIdle();
    // The splitter is 10 pixels wide, and the raised part covers columns 2 to 7 with two grey
    // columns on either side.
    qvtest::Image shot = qvtest::CaptureWindow(bar.Splitter().m_hWnd, true);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF grey = RGB(192, 192, 192);
    for (int y = 0; y < kBarHeight; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(shot.At(0, y), grey);
        EXPECT_EQ(shot.At(1, y), grey);
        // The bottom edge takes the corner: column 2 is light down to row 18 and shadow in row 19.
        // At the top right corner, column 7 is shadow from row 0 on.
        EXPECT_EQ(shot.At(2, y), y == kBarHeight - 1 ? shadow : light);
        EXPECT_EQ(shot.At(7, y), shadow);
        EXPECT_EQ(shot.At(8, y), grey);
        EXPECT_EQ(shot.At(9, y), grey);
    }
    EXPECT_EQ(shot.At(4, 0), light);
    EXPECT_EQ(shot.At(4, kBarHeight - 1), shadow);
    EXPECT_EQ(shot.At(4, kBarHeight / 2), grey);
}

}  // namespace
