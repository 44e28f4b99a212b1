// Clicks on the beam through injected input: selection and its notification, Shift and Ctrl
// marking, double clicks, and moving tabs.
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "tab_beam_fixture.h"
#include "win32/virtual_keys.h"

namespace {

using namespace tab_beam_test;

// A parent that records what the beam tells it.
class RecordingParent : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> told;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_QV_TAB_SELCHANGED || message == WM_QV_TAB_DBLCLK || message == WM_QV_TAB_MOVED)
            told.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TabBeamInputTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(5000);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"Parent", WS_POPUP | WS_VISIBLE, 50, 80, 640,
                                    120, nullptr, nullptr));
        ASSERT_TRUE(beam.Create(WS_VISIBLE, CRect(0, 60, 400, 80), &parent, 1));
        for (const char16_t* t : {u"MainRoutine", u"Jam_Detection", u"Speed_Ramp", u"Fault"})
            beam.InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
        qvtest::PumpUntilIdle();
    }
    void TearDown() override {
        beam.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // A screen point in the middle of tab i.
    POINT On(int tab) const {
        POINT p{beam.CalcTabMidpoint(tab) + beam.Slant(), 5};
        ::ClientToScreen(beam.m_hWnd, &p);
        return p;
    }
    void Click(POINT p, qvtest::Button button = qvtest::Button::Left) {
        qvtest::ClickAt(p.x, p.y, button);
        qvtest::PumpUntilIdle();
        qvtest::AdvanceClock(::GetDoubleClickTime() + 1);
    }
    std::vector<bool> Marks() const {
        std::vector<bool> out;
        for (int i = 0; i < beam.GetCount(); ++i) out.push_back(beam.GetTab(i)->m_bMarked != FALSE);
        return out;
    }

    RecordingParent parent;
    TestBeam beam;
};

TEST_F(TabBeamInputTest, AClickSelectsAndTellsTheParent) {
    Click(On(2));
    EXPECT_EQ(beam.GetCurSel(), 2);
    EXPECT_EQ(beam.GetPrevSel(), 0);
    EXPECT_EQ(parent.told, (std::vector<std::pair<UINT, WPARAM>>{{WM_QV_TAB_SELCHANGED, 2}}));
    // The current tab again: nothing told, but previous follows.
    Click(On(2));
    EXPECT_EQ(parent.told.size(), 1u);
    EXPECT_EQ(beam.GetPrevSel(), 2);
    // A notify window takes the parent's place.
    RecordingParent other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    beam.SetNotifyWnd(&other);
    Click(On(1));
    EXPECT_EQ(other.told, (std::vector<std::pair<UINT, WPARAM>>{{WM_QV_TAB_SELCHANGED, 1}}));
    EXPECT_EQ(parent.told.size(), 1u);
    beam.SetNotifyWnd(nullptr);
    other.DestroyWindow();
}

TEST_F(TabBeamInputTest, ClicksJustRightOfTheArrowsAndBeyondTheTabs) {
    // Within the slant right of the arrow area: the tab before the first visible one (0 here).
    beam.SetCurSel(2);
    POINT p{beam.ArrowAreaWidth() + 2, 5};
    ::ClientToScreen(beam.m_hWnd, &p);
    Click(p);
    EXPECT_EQ(beam.GetCurSel(), 0);
    // Right of the last tab: nothing.
    POINT beyond{395, 5};
    ::ClientToScreen(beam.m_hWnd, &beyond);
    Click(beyond);
    EXPECT_EQ(beam.GetCurSel(), 0);
    EXPECT_EQ(parent.told.size(), 1u);
}

TEST_F(TabBeamInputTest, ShiftAndCtrlMarkGroups) {
    qvtest::KeyDown(VK_SHIFT);
    Click(On(3));
    qvtest::KeyUp(VK_SHIFT);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(beam.GetCurSel(), 0);  // marking does not select
    // A click on a marked tab keeps the group.
    Click(On(2));
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, true, true}));
    // Ctrl with the right button toggles one tab; with the left it marks a range like Shift.
    qvtest::KeyDown(VK_CONTROL);
    Click(On(3), qvtest::Button::Right);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, true, false}));
    Click(On(0));
    qvtest::KeyUp(VK_CONTROL);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true, false}));
    // A click on an unmarked tab clears the group.
    Click(On(3));
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(TabBeamInputTest, ADoubleClickIsReportedWithTheCurrentTab) {
    POINT p = On(1);
    qvtest::ClickAt(p.x, p.y);
    qvtest::ClickAt(p.x, p.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(parent.told, (std::vector<std::pair<UINT, WPARAM>>{{WM_QV_TAB_SELCHANGED, 1}, {WM_QV_TAB_DBLCLK, 1}}));
}

TEST_F(TabBeamInputTest, ClicksOnABeamWithoutTabsDoNothing) {
    POINT tab = On(0);
    while (beam.GetCount()) beam.DeleteTab(0);
    Click(tab);
    POINT p{beam.ArrowAreaWidth() + 2, 5};
    ::ClientToScreen(beam.m_hWnd, &p);
    qvtest::ClickAt(p.x, p.y);
    qvtest::ClickAt(p.x, p.y);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(parent.told.empty());
    EXPECT_EQ(beam.GetCurSel(), -1);
}

// As a drop moves a tab: during the beam's own drag.
TEST_F(TabBeamInputTest, MovingATabOntoEitherHalfOfTheLast) {
    struct Case {
        bool rightHalf;
        std::vector<std::u16string> order;
    } cases[] = {
        {true, {u"MainRoutine", u"Speed_Ramp", u"Fault", u"Jam_Detection"}},
        {false, {u"MainRoutine", u"Speed_Ramp", u"Jam_Detection", u"Fault"}},
    };
    for (const Case& c : cases) {
        while (beam.GetCount()) beam.DeleteTab(0);
        for (const char16_t* t : {u"MainRoutine", u"Jam_Detection", u"Speed_Ramp", u"Fault"})
            beam.InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
        int dest = 3;
        int mid = beam.CalcTabMidpoint(3);
        beam.CalcDestTab(1, dest, CPoint(c.rightHalf ? mid + 3 : mid - 3, 5));
        beam.SetOwnDrag(true);
        beam.MoveTab(1, dest);
        beam.SetOwnDrag(false);
        std::vector<std::u16string> order;
        for (int i = 0; i < beam.GetCount(); ++i) order.emplace_back(beam.GetTabText(i).GetString());
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(std::u16string(beam.GetTabText(beam.GetCurSel()).GetString()), u"Jam_Detection");
    }
}

TEST_F(TabBeamInputTest, MovingByTheProgramBringsTheMovedTabIntoView) {
    beam.SetCurSel(0);
    parent.told.clear();
    beam.MoveTab(0, 2);
    EXPECT_EQ(std::u16string(beam.GetTabText(2).GetString()), u"MainRoutine");
    EXPECT_EQ(beam.GetCurSel(), 2);
    EXPECT_TRUE(parent.told.empty());  // it was current already: nothing to tell
}

TEST_F(TabBeamInputTest, ATabAsWideAsTheStripLessTheArrowsEndsTheScrolling) {
    while (beam.GetCount()) beam.DeleteTab(0);
    CRect client;
    beam.GetClientRect(&client);
    beam.InsertTab(FALSE, u"A", nullptr, FALSE, 40, nullptr, nullptr);
    // Exactly the client width less the arrow area: it never fits right of the arrows.
    beam.InsertTab(FALSE, u"Wide", nullptr, FALSE, client.Width() - beam.ArrowAreaWidth(), nullptr, nullptr);
    Click(On(1));
    EXPECT_EQ(beam.GetCurSel(), 1);
    EXPECT_EQ(parent.told.size(), 1u);
}

}  // namespace
