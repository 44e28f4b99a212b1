// Whole drags of tabs through the drag loop: a tab dropped on either half of another, scrolling
// while the drag hovers over the arrows, Escape, tab 0 refused, and data from outside refused.
#include "mfc/afxole.h"
#include "qvtest/clock.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "tab_beam_fixture.h"
#include "win32/virtual_keys.h"

namespace {

using namespace tab_beam_test;

// Parent window that notes the wParam of each WM_QV_TAB_MOVED, so a test can check both how many
// moves were announced and the index sent with each. The message still goes on to the base class.
class MovesParent : public CWnd {
public:
    std::vector<WPARAM> moved;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_QV_TAB_MOVED) moved.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Fixture for drags that run through the real OLE drag loop. OLE must be initialised before the
// beam is created, and the windows are destroyed before OLE is shut down. The manual clock makes
// the pauses in a gesture exact.
class TabBeamDragTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(AfxOleInit());
        qvtest::InstallManualClock(5000);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"Parent", WS_POPUP | WS_VISIBLE, 50, 80, 640,
                                    120, nullptr, nullptr));
        ::SetActiveWindow(parent.m_hWnd);
        ::SetFocus(parent.m_hWnd);
    }
    void TearDown() override {
        beam.DestroyWindow();
        parent.DestroyWindow();
        AfxOleTerm();
        PlatformTest::TearDown();
    }
    void Make(int width, std::initializer_list<const char16_t*> texts) {
        ASSERT_TRUE(beam.Create(WS_VISIBLE, CRect(0, 60, width, 80), &parent, 1));
        for (const char16_t* t : texts) beam.InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
        // The beam starts a drag only while its parent is the window told about moves, so the
        // tests that drag need this call.
        beam.SetTabMoveNotifyWnd(&parent);
        qvtest::PumpUntilIdle();
    }
    POINT Screen(int x, int y = 5) const {
        POINT p{x, y};
        ::ClientToScreen(beam.m_hWnd, &p);
        return p;
    }
    // The middle of a tab in screen coordinates, shifted by dx pixels.
    POINT On(int tab, int dx = 0) const { return Screen(beam.CalcTabMidpoint(tab) + beam.Slant() + dx); }
    // Presses on `from`, queues the gesture, and moves a pixel so the beam starts its drag.
    void Drag(POINT from, qvtest::DragGesture gesture) {
        qvtest::MovePointer(from.x, from.y);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        // The drag loop is modal: the one-pixel move below does not return until the drag has
        // ended. The steps must therefore be queued beforehand, and after the press has been
        // handled.
        qvtest::QueueDragGesture(std::move(gesture));
        qvtest::MovePointer(from.x + 1, from.y);
        qvtest::PumpUntilIdle();
        // Steps left over would mean that the drag never began or ended early, and the test's
        // later checks would prove nothing.
        EXPECT_EQ(qvtest::PendingDragSteps(), 0u) << "from " << from.x;
        EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
    }
    // After a drag that Escape ended: the key and the button come up.
    void LetGo() {
        // Escape ends the drag loop with the key and the button still down in the simulated input;
        // left so, they would disturb the next press.
        qvtest::KeyUp(VK_ESCAPE);
        qvtest::ButtonUp();
        qvtest::PumpUntilIdle();
    }
    std::vector<std::u16string> Order() const {
        std::vector<std::u16string> out;
        for (int i = 0; i < beam.GetCount(); ++i) out.emplace_back(beam.GetTabText(i).GetString());
        return out;
    }

    MovesParent parent;
    TestBeam beam;
};

TEST_F(TabBeamDragTest, ATabDroppedOnEitherHalfOfAnother) {
    struct Case {
        // Offset from the middle of D, which decides the half. Without B the order is A C D: +3
        // puts B after D, at index 3, and -3 puts it before D, at index 2.
        int dx;
        std::vector<std::u16string> order;
    } cases[] = {
        {+3, {u"A", u"C", u"D", u"B"}},  // the right half of D: after it
        {-3, {u"A", u"C", u"B", u"D"}},  // the left half: before it
    };
    for (const Case& c : cases) {
        Make(400, {u"A", u"B", u"C", u"D"});
        POINT d = Screen(beam.CalcTabMidpoint(3) + c.dx);
        POINT b = On(1);
        // The extra one-pixel move gives the beam another drag-over at the target before the
        // button is released.
        Drag(b, qvtest::DragGesture().MoveTo(b.x + 3, b.y).MoveTo(d.x, d.y).MoveTo(d.x, d.y + 1).Release());
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(std::u16string(beam.GetTabText(beam.GetCurSel()).GetString()), u"B");
        EXPECT_EQ(beam.GetPrevSel(), 1);
        EXPECT_EQ(beam.GetFirstVisibleTab(), 0);
        ASSERT_EQ(parent.moved.size(), 1u);
        // The parent is told the tab's new index, 3 or 2 here, which is also the selected one.
        EXPECT_EQ(parent.moved[0], static_cast<WPARAM>(beam.GetCurSel()));
        parent.moved.clear();
        // The beam object is used again for the second case. Its remaining tabs are removed below,
        // or Make would add four more to them.
        beam.DestroyWindow();
        while (beam.GetCount()) beam.DeleteTab(0);
    }
}

TEST_F(TabBeamDragTest, TabZeroNeverMovesNorTakesATabAndEscapeCancels) {
    Make(400, {u"A", u"B", u"C", u"D"});
    const std::vector<std::u16string> before = Order();
    // Computed once for all three drags, which is sound because none of them may change the order.
    POINT a = On(0), c = On(2), b = On(1);
    Drag(a, qvtest::DragGesture().MoveTo(a.x + 3, a.y).MoveTo(c.x, c.y).Release());
    EXPECT_EQ(Order(), before);
    // The opposite direction: tab 2 dropped on tab 0 is refused too, so the first place stays with
    // A.
    Drag(c, qvtest::DragGesture().MoveTo(c.x + 3, c.y).MoveTo(a.x, a.y).Release());
    EXPECT_EQ(Order(), before);
    Drag(b, qvtest::DragGesture().MoveTo(b.x + 3, b.y).MoveTo(c.x, c.y).KeyDown(VK_ESCAPE));
    LetGo();
    EXPECT_EQ(Order(), before);
    EXPECT_TRUE(parent.moved.empty());
}

TEST_F(TabBeamDragTest, WithoutTheParentAsTabMoveWindowNoDragStarts) {
    Make(400, {u"A", u"B", u"C", u"D"});
    beam.SetTabMoveNotifyWnd(nullptr);
    POINT b = On(1), d = On(3);
    qvtest::MovePointer(b.x, b.y);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(d.x, d.y);
    qvtest::PumpUntilIdle();
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    // No gesture was queued, so a drag loop that did start would be counted here as unanswered.
    EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"A", u"B", u"C", u"D"}));
}

TEST_F(TabBeamDragTest, HoveringOverTheRightArrowScrollsEvery500Ms) {
    // Eight tabs do not fit in 300 pixels, so the arrows are there to hover over.
    Make(300, {u"Routine_0", u"Routine_1", u"Routine_2", u"Routine_3", u"Routine_4", u"Routine_5", u"Routine_6",
               u"Routine_7"});
    RECT bar;
    ::GetWindowRect(beam.ArrowBar()->m_hWnd, &bar);
    const POINT right{bar.right - 3, (bar.top + bar.bottom) / 2};
    POINT b = On(1);
    std::vector<int> firsts;
    // Called from inside the running drag, between the queued steps, to note the first visible tab
    // at that moment.
    auto note = [&] { firsts.push_back(beam.GetFirstVisibleTab()); };
    Drag(b, qvtest::DragGesture()
                .MoveTo(b.x + 3, b.y)
                .MoveTo(right.x, right.y)
                .Then(note)
                .Pause(499)
                .Then(note)
                .Pause(1)
                .Then(note)
                .Pause(500)
                .Then(note)
                .MoveTo(b.x, b.y)  // off the arrows: the scrolling stops
                .Pause(1000)
                .Then(note)
                .KeyDown(VK_ESCAPE));
    LetGo();
    ASSERT_EQ(firsts.size(), 5u);
    EXPECT_EQ(firsts[0], 0);
    EXPECT_EQ(firsts[1], 0);
    EXPECT_EQ(firsts[2], 1);
    // Counting from the arrival on the arrow: 0 at 499 ms, 1 at 500 ms and 2 at 1000 ms. Another
    // second away from the arrows leaves it at 2.
    EXPECT_EQ(firsts[3], 2);
    EXPECT_EQ(firsts[4], 2);
}

TEST_F(TabBeamDragTest, DataFromOutsideInTheTabFormatChangeNothing) {
    Make(400, {u"A", u"B", u"C", u"D"});
    qvtest::TestDataObject* foreign = qvtest::TestDataObject::Create();
    // The number 1 in little-endian bytes, which is tab B's index here. The format and the size
    // look like a drag of the beam's own, so a refusal must rest on where the data came from.
    const BYTE index[4] = {1, 0, 0, 0};
    foreign->SetGlobal(Qv_CTabBeam::ms_cfQVLIBTabIDDrag, index);
    COleDropSource source;
    POINT d = On(3, 4);
    qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(d.x, d.y).MoveTo(d.x, d.y + 1).Release());
    // Screen point (10, 10) lies outside the parent, so the press does not reach the beam and
    // cannot start a drag of its own. The button has to be down for the loop to run until the
    // release.
    qvtest::MovePointer(10, 10);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    DWORD effect = 0;
    ::DoDragDrop(foreign, static_cast<IDropSource*>(source.GetInterface(&IID_IDropSource)), DROPEFFECT_MOVE, &effect);
    // The source offers a move, so NONE shows that the beam turned the drop down.
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"A", u"B", u"C", u"D"}));
    EXPECT_TRUE(parent.moved.empty());
    foreign->Release();
}

}  // namespace
