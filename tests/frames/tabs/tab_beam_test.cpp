// The beam's model through its window: insertion and deletion rules, selection, the window
// class, scrolling with its repaint, fitting on selection and resizing.
#include "mfc/exceptions.h"
#include "mfc/extension_module.h"
#include "qvtest/input.h"
#include "tab_beam_fixture.h"

namespace {

using namespace tab_beam_test;

class TabBeamTest : public TabBeamFixture {
protected:
    // The three indices that inserting, deleting, selecting and scrolling move, compared in one go
    // so that a test also notices a change in one it did not expect to move.
    struct State {
        int current, previous, first;
        bool operator==(const State&) const = default;
    };
    State Now() const { return {beam.GetCurSel(), beam.GetPrevSel(), beam.GetFirstVisibleTab()}; }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> out;
        for (int i = 0; i < beam.GetCount(); ++i) {
            CString s = beam.GetTabText(i);
            out.emplace_back(s.GetString(), static_cast<size_t>(s.GetLength()));
        }
        return out;
    }
    // MFC throws its exceptions as pointers, so the handler frees the object with Delete. An
    // exception of another type passes through and fails the test.
    static bool ThrowsInvalidArgument(const std::function<void()>& f) {
        try {
            f();
        } catch (CInvalidArgException* e) {
            e->Delete();
            return true;
        }
        return false;
    }
};

TEST_F(TabBeamTest, InsertingAtTheCurrentTabOrAtTheEnd) {
    MakeBeam();
    Add({u"A"});
    EXPECT_EQ(Now(), (State{0, 0, 0}));  // the first tab becomes current and previous
    beam.InsertTab(FALSE, u"B", nullptr, FALSE, -1, nullptr, nullptr);
    // TRUE inserts at the current tab, here index 0, so X lands before A. The current index stays
    // 0 and thereby passes from A to X.
    beam.InsertTab(TRUE, u"X", nullptr, FALSE, 33, nullptr, nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"X", u"A", u"B"}));
    EXPECT_EQ(beam.GetCurSel(), 0);               // names the new tab
    EXPECT_EQ(beam.GetTab(0)->m_nWidth, 33);      // a given width is kept
    EXPECT_GT(beam.GetTab(1)->m_nWidth, 10 + 7);  // a negative one is measured
    CScrollBar* bar = beam.ArrowBar();
    int lo = -1, hi = -1;
    bar->GetScrollRange(&lo, &hi);
    // The upper end of the scroll range equals the number of tabs, three here.
    EXPECT_EQ(hi, 3);
    EXPECT_TRUE(::IsWindowEnabled(bar->m_hWnd));
}

TEST_F(TabBeamTest, DeletingMovesCurrentFirstVisibleAndPrevious) {
    // The first three fields are the state to set up, then comes the tab to remove, then the state
    // and the texts expected afterwards.
    struct Case {
        int current, previous, first, remove;
        State after;
        std::vector<std::u16string> left;
    } cases[] = {
        {1, 0, 0, 1, {2 - 1, 0, 1}, {u"A", u"C", u"D"}},  // B current: C follows and is shown first
        {3, 1, 0, 3, {0, 1, 0}, {u"A", u"B", u"C"}},      // the current last tab: the first one
        {2, 1, 0, 0, {1, 0, 0}, {u"B", u"C", u"D"}},      // left of current: both move down
        {2, 3, 0, 3, {2, 2, 0}, {u"A", u"B", u"C"}},      // previous removed: it becomes current
    };
    for (const Case& c : cases) {
        MakeBeam();
        Add({u"A", u"B", u"C", u"D"});
        // Selecting the wanted previous tab first and the current one second produces both
        // indices: for current 2 and previous 3, select 3, then 2.
        beam.SetCurSel(c.previous);
        beam.SetCurSel(c.current);
        ASSERT_EQ(Now(), (State{c.current, c.previous, c.first}));
        beam.DeleteTab(c.remove);
        EXPECT_EQ(Now(), c.after) << "removing " << c.remove;
        EXPECT_EQ(Texts(), c.left);
        // The next case creates the same beam object again, so its window has to go and any tabs
        // it still holds must be removed, or Add would append to the old ones.
        beam.DestroyWindow();
        while (beam.GetCount()) beam.DeleteTab(0);
    }
    MakeBeam();
    Add({u"Only"});
    beam.DeleteTab(0);
    // With no tab left, current and previous become -1, while the first visible index returns to 0
    // and not to -1.
    EXPECT_EQ(Now(), (State{-1, -1, 0}));
    EXPECT_FALSE(::IsWindowEnabled(beam.ArrowBar()->m_hWnd));
}

TEST_F(TabBeamTest, BadIndicesAreCheckedBeforeAnythingChanges) {
    MakeBeam();
    Add({u"A", u"B", u"C"});
    beam.SetCurSel(2);
    const State before = Now();
    // With three tabs the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_TRUE(ThrowsInvalidArgument([&] { beam.DeleteTab(3); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { beam.DeleteTab(-1); }));
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(beam.GetCount(), 3);
    // SetCurSel treats its two bad ends differently: an index past the end is ignored without an
    // exception, a negative one throws. The state stays as it was in both cases.
    beam.SetCurSel(3);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(ThrowsInvalidArgument([&] { beam.SetCurSel(-1); }));
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(ThrowsInvalidArgument([&] { beam.GetTabText(7); }));
    EXPECT_EQ(beam.FindTab(reinterpret_cast<CObject*>(0x10)), -1);
}

TEST_F(TabBeamTest, SelectionMarksItsTabAndKeepsAMarkedGroup) {
    MakeBeam();
    Add({u"A", u"B", u"C"});
    beam.SetCurSel(1);
    EXPECT_TRUE(beam.GetTab(1)->m_bMarked);
    // Marks a second tab directly, without selecting it, so that tabs 1 and 2 form a group before
    // tab 2 is selected.
    beam.GetTab(2)->m_bMarked = TRUE;
    beam.SetCurSel(2);  // marked already: the group stays
    EXPECT_TRUE(beam.GetTab(1)->m_bMarked);
    beam.SetCurSel(0);  // unmarked: the group goes
    EXPECT_FALSE(beam.GetTab(1)->m_bMarked);
    EXPECT_FALSE(beam.GetTab(2)->m_bMarked);
    EXPECT_TRUE(beam.GetTab(0)->m_bMarked);
    EXPECT_EQ(beam.GetPrevSel(), 2);
}

TEST_F(TabBeamTest, ABeamWithoutTabsHitsNothingAndDoesNotScroll) {
    MakeBeam();
    EXPECT_EQ(beam.CalcTabFromOffset(60), -1);
    EXPECT_EQ(beam.CalcLastVisibleTab(), -1);
    // Codes 0 to 3 go to the first tab, one tab back, one tab on and to the end. Without tabs
    // there is nothing to index, and the first visible tab has to stay 0.
    for (int code = 0; code < 4; ++code) beam.Scroll(code);
    beam.ScrollActiveTabIntoView();
    beam.ShortenLongestTab();
    beam.DetermineTextForTabs();
    EXPECT_EQ(beam.GetFirstVisibleTab(), 0);
    EXPECT_EQ(beam.GetCount(), 0);
}

TEST_F(TabBeamTest, TheWindowClassMakesABeamThatPaintsLikeOneMadeByCreate) {
    ASSERT_EQ(Qv_CTabBeam::RegisterClassW(), std::u16string_view(u"Qv_CTabBeam"));
    EXPECT_EQ(Qv_CTabBeam::RegisterClassW(), std::u16string_view(u"Qv_CTabBeam"));  // once is enough
    MakeBeam(300);
    // Made by the plain Windows call, so the window class has to supply the C++ object itself. It
    // lies at y 20 to 40, clear of the other beam at y 60.
    HWND made = ::CreateWindowExW(0, u"Qv_CTabBeam", u"", WS_CHILD | WS_VISIBLE, 0, 20, 300, 20, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(5), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(made, nullptr);
    auto* classBeam = dynamic_cast<Qv_CTabBeam*>(CWnd::FromHandlePermanent(made));
    ASSERT_NE(classBeam, nullptr);
    // Two beams exist, but the map counts just the one made through the window class; the one made
    // by Create is not entered.
    EXPECT_EQ(Qv_CTabBeam::_qvregmap.GetCount(), 1);
    EXPECT_EQ(classBeam->GetTabHeight(), beam.GetTabHeight());
    EXPECT_NE(::GetDlgItem(made, 100), nullptr);  // the arrow bar
    for (Qv_CTabBeam* b : {static_cast<Qv_CTabBeam*>(&beam), classBeam})
        for (const char16_t* t : {u"MainRoutine", u"Speed_Ramp", u"Fault"})
            b->InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
    qvtest::PumpUntilIdle();
    qvtest::Image a = qvtest::CaptureWindow(beam.m_hWnd, true), b = qvtest::CaptureWindow(made, true);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_EQ(a.pixels, b.pixels);
    ::DestroyWindow(made);  // the beam deletes itself
    EXPECT_EQ(Qv_CTabBeam::_qvregmap.GetCount(), 0);
    // Windows refuses to unregister a class that still has windows, so this comes after the
    // class-made beam is destroyed.
    Qv_CTabBeam::UnregisterClassW();
}

// Ten tabs of which about four fit a 300-pixel beam.
class TabBeamScrollTest : public TabBeamTest {
protected:
    // The base SetUp must run first, because MakeBeam needs the parent window. No tab is selected
    // here, so tab 0 stays current and first visible.
    void SetUp() override {
        TabBeamTest::SetUp();
        MakeBeam(300);
        for (int i = 0; i < 10; ++i) {
            CString text;
            text.Format(u"Routine_%d", i);
            beam.InsertTab(FALSE, text, nullptr, FALSE, -1, nullptr, nullptr);
        }
    }
};

TEST_F(TabBeamScrollTest, ScrollCodes) {
    beam.Scroll(1);
    EXPECT_EQ(beam.GetFirstVisibleTab(), 0);  // nothing left of tab 0
    beam.Scroll(2);
    beam.Scroll(2);
    EXPECT_EQ(beam.GetFirstVisibleTab(), 2);
    beam.Scroll(3);
    const int limit = beam.GetFirstVisibleTab();
    EXPECT_GT(limit, 2);
    // From the limit the last tab fits, from one further left it does not.
    CRect client;
    beam.GetClientRect(&client);
    const int width = client.Width() - (beam.ArrowAreaWidth() + 1), s = beam.Slant();
    // Each tab starts its width plus one slant after the one before, and the last reaches two
    // slants past its width. Two tabs of 50 with a slant of 7 give run = 14 + 57 + 57 = 128, and
    // they cover 57 + 50 + 14 = 121 pixels, which is run - s.
    int run = 2 * s;
    for (int k = limit; k < 10; ++k) run += beam.GetTab(k)->m_nWidth + s;
    EXPECT_LE(run - s, width);
    // One more tab on the left would add its width and a slant to run - s, which makes run plus
    // that width. Equality is accepted here as well as above, so the test does not settle an exact
    // fit.
    EXPECT_GE(run + beam.GetTab(limit - 1)->m_nWidth, width);
    beam.Scroll(2);
    EXPECT_EQ(beam.GetFirstVisibleTab(), limit);  // all the rest already fits
    beam.Scroll(0);
    EXPECT_EQ(beam.GetFirstVisibleTab(), 0);
    // A code outside 0 to 3 does not move the view.
    beam.Scroll(9);
    EXPECT_EQ(beam.GetFirstVisibleTab(), 0);
}

TEST_F(TabBeamScrollTest, ScrollingBackRepaintsWhatItUncovers) {
    const qvtest::Image start = Shot();
    beam.Scroll(2);
    const qvtest::Image scrolled = Shot();
    // Without this check the last comparison would also hold if Scroll changed nothing on the
    // screen.
    EXPECT_NE(scrolled.pixels, start.pixels);
    // Tab 1 now begins where tab 0 began.
    EXPECT_EQ(beam.CalcTabOffset(1), beam.ArrowAreaWidth() + 1);
    beam.Scroll(1);
    EXPECT_EQ(Shot().pixels, start.pixels);
}

TEST_F(TabBeamScrollTest, TheArrowButtonsScrollOneTab) {
    qvtest::PumpUntilIdle();
    RECT bar;
    ::GetWindowRect(beam.ArrowBar()->m_hWnd, &bar);
    // The arrow bar is clicked in screen coordinates, four pixels in from its right end to go on
    // and from its left end to go back.
    qvtest::ClickAt(bar.right - 4, (bar.top + bar.bottom) / 2);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(beam.GetFirstVisibleTab(), 1);
    qvtest::ClickAt(bar.left + 4, (bar.top + bar.bottom) / 2);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(beam.GetFirstVisibleTab(), 0);
}

TEST_F(TabBeamScrollTest, TheCurrentTabIsScrolledIntoView) {
    beam.SetCurSel(9);
    EXPECT_GT(beam.GetFirstVisibleTab(), 0);
    CRect client;
    beam.GetClientRect(&client);
    EXPECT_LE(beam.CalcTabOffset(9) + beam.GetTab(9)->m_nWidth, client.right);
    // Scrolls the view away while tab 9 stays current, so that the next call has something to
    // bring back.
    beam.Scroll(0);
    beam.ScrollActiveTabIntoView();
    EXPECT_LE(beam.CalcTabOffset(9) + beam.GetTab(9)->m_nWidth, client.right);
    EXPECT_GT(beam.GetFirstVisibleTab(), 0);
}

TEST_F(TabBeamTest, ResizeTabsShortensTheLongestAndTheCurrentTabKeepsItsBoldWidth) {
    MakeBeam(260);
    beam.SetResizeTabs(TRUE);
    Add({u"Conveyor_MainRoutine", u"Speed_Ramp", u"Safety_Monitor"});
    EXPECT_TRUE(beam.AreTextsShortened());
    // The tabs may use the beam's width less the arrow area and one more pixel, which is where tab
    // 0 starts.
    EXPECT_LE(beam.CalcTotalTabWidth(), 260 - (beam.ArrowAreaWidth() + 1));
    std::vector<std::u16string> lines = FirstLines();
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), u"...");
    // Selecting re-fits from the full texts: the same as a fresh fit with that tab current.
    beam.SetCurSel(1);
    TestBeam other;
    other.SetResizeTabs(TRUE);
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(0, 0, 260, 20), &parent, 3));
    other.InsertTab(FALSE, u"Speed_Ramp", nullptr, FALSE, -1, nullptr, nullptr);
    // TRUE puts this tab before Speed_Ramp and makes it current, so Speed_Ramp, now at index 1, is
    // selected again. The third text then arrives with the same tab current as in the first beam,
    // and the order of the tabs matches too.
    other.InsertTab(TRUE, u"Conveyor_MainRoutine", nullptr, FALSE, -1, nullptr, nullptr);
    other.SetCurSel(1);
    other.InsertTab(FALSE, u"Safety_Monitor", nullptr, FALSE, -1, nullptr, nullptr);
    std::vector<std::u16string> otherLines;
    for (int i = 0; i < other.GetCount(); ++i)
        otherLines.emplace_back(other.GetTab(i)->m_strFirstLine.GetString(),
                                static_cast<size_t>(other.GetTab(i)->m_strFirstLine.GetLength()));
    EXPECT_EQ(FirstLines(), otherLines);
    other.DestroyWindow();
}

TEST_F(TabBeamTest, GrowingBy14KeepsShortenedTextsBy15TriesTheFullTexts) {
    MakeBeam(300);
    beam.SetResizeTabs(TRUE);
    Add({u"Conveyor_MainRoutine", u"Speed_Ramp_Routine", u"Safety_Monitor_Main"});
    ASSERT_TRUE(beam.AreTextsShortened());
    const int start = beam.ArrowAreaWidth() + 1;
    // Takes the width wanted for the tabs alone and adds the arrow part to get the window's width.
    // The fitting routine is then called directly, so the texts are settled when the lambda
    // returns.
    auto resize = [&](int available) {
        ::SetWindowPos(beam.m_hWnd, nullptr, 0, 0, available + start, beam.GetTabHeight(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        beam.DetermineTextForResizeRoutine();
    };
    // A strip exactly as wide as the shortened tabs.
    const int fitted = beam.CalcTotalTabWidth();
    resize(fitted);
    const std::vector<std::u16string> shortened = FirstLines();
    // Up to 14 spare pixels the shortened texts stay as they are; from 15 they are fitted anew. If
    // the shortened tabs took 200 pixels, a strip of 214 would keep them and one of 215 would not.
    resize(fitted + 14);
    EXPECT_EQ(FirstLines(), shortened);
    resize(fitted + 15);
    // The lengths are added up over the tabs, because the test leaves open which of them gets the
    // extra room.
    size_t before = 0, after = 0;
    for (const std::u16string& l : shortened) before += l.size();
    for (const std::u16string& l : FirstLines()) after += l.size();
    EXPECT_GT(after, before);  // fitted again from the full texts, with more room
    // Room for everything: the full texts and the flag cleared.
    resize(2000);
    EXPECT_EQ(FirstLines(), Texts());
}

TEST_F(TabBeamTest, TooManyTabsForTheStripShowTheirFullTexts) {
    MakeBeam(120);
    beam.SetResizeTabs(TRUE);
    Add({u"Alpha", u"Beta*", u"Gamma", u"Delta", u"Epsilon"});
    // When shortening cannot make the tabs fit, the beam gives it up: the texts stay whole, the
    // flag stays clear, and the tabs run past the strip.
    EXPECT_FALSE(beam.AreTextsShortened());
    EXPECT_EQ(FirstLines(), Texts());
}

TEST_F(TabBeamTest, ANewFullTextIsFittedAndItsFirstLineAnswered) {
    MakeBeam(200);
    beam.SetResizeTabs(TRUE);
    Add({u"A", u"B"});
    // Replaces the full text of tab 1, fits the tabs again and returns the first line as now
    // shown. The full text keeps both lines uncut, while the returned line may be shortened.
    CString first = beam.DetermineTextForTabs(u"Conveyor_MainRoutine_Long\nsecond", 1);
    EXPECT_EQ(beam.GetTabText(1), CString(u"Conveyor_MainRoutine_Long\nsecond"));
    EXPECT_EQ(first, beam.GetTab(1)->m_strFirstLine);
    EXPECT_TRUE(beam.AreTextsShortened());
    EXPECT_LE(beam.CalcTotalTabWidth(), 200 - (beam.ArrowAreaWidth() + 1));
}

}  // namespace
