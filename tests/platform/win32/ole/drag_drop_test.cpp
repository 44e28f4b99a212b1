/*
 * Tests OLE drag and drop: registering windows as targets and the modal loop inside DoDragDrop. A
 * test queues a scripted gesture first, because DoDragDrop does not return until the drag has
 * ended and takes its input from that script. Callbacks placed in the script look at or change the
 * state in the middle of a drag. Recording targets and a recording source keep what they were
 * told, and the tests compare those records, the returned effect and the reference counts
 * afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/win32/user/window_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/drag_drop.h"
#include "support/drop_recorder.h"
#include "win32/clipboard.h"
#include "win32/icons.h"
#include "win32/ole_drag_drop.h"

namespace {

using test_support::DropCall;
using test_support::RecordingDropSource;
using test_support::RecordingDropTarget;
using window_test::TheLog;

// Dispatches what is queued for this thread and returns when nothing is left, without waiting for
// more.
void DrainQueue() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

int Count(HWND hwnd, UINT message) {
    int n = 0;
    // The comparison adds 1 for an entry that matches both window and message, and 0 otherwise.
    for (const window_test::Entry& e : TheLog().entries) n += e.hwnd == hwnd && e.msg == message;
    return n;
}

constexpr DWORD kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
// Seeds the effect argument, so a test can tell an effect that was never written from
// DROPEFFECT_NONE, which is 0.
constexpr DWORD kUntouched = 0xDEAD;

// Two top-level windows side by side with a gap between them; the drag starts in the left one
// with the left button held.
class DragLoop : public window_test::WindowTest {
protected:
    // OLE must be initialised on this thread before any target can be registered. With the manual
    // clock, time moves under the test's control, so timer counts do not depend on the speed of
    // the machine. The windows cover x 0 to 99 and 200 to 299, which leaves x 100 to 199 as the
    // gap.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        qvtest::InstallManualClock(1000);
        left = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        right = Create(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
        ASSERT_TRUE(left && right);
        data = qvtest::TestDataObject::Create();
        const BYTE bytes[] = {1, 2, 3, 4};
        data->SetGlobal(RegisterClipboardFormatW(u"QvTestDrag"), bytes);
    }
    // Undoes SetUp in reverse: the data object goes first, then OLE, then the base fixture with
    // its windows.
    void TearDown() override {
        data->Release();
        OleUninitialize();
        WindowTest::TearDown();
    }

    // Presses the button at the start point and runs the whole drag. The gesture must be queued
    // before this call. The result is DoDragDrop's own, and effect keeps the caller's value when
    // the loop does not write it.
    HRESULT Drag(DWORD ok, DWORD& effect, POINT start = {50, 50}) {
        qvtest::MovePointer(start.x, start.y);
        qvtest::ButtonDown();
        DrainQueue();  // the press is the source's, handled before the drag starts
        return DoDragDrop(data, &source, ok, &effect);
    }

    HWND left = nullptr;
    HWND right = nullptr;
    qvtest::TestDataObject* data = nullptr;
    // The source and targets are plain members and their counts rest at 0, so a count above 0
    // after a test step means that somebody still holds a reference.
    RecordingDropSource source;
    RecordingDropTarget leftTarget;
    RecordingDropTarget rightTarget;
};

TEST_F(DragLoop, RegistrationKeepsOneReferenceUntilRevoked) {
    EXPECT_EQ(RegisterDragDrop(right, nullptr), E_INVALIDARG);
    // The value 0x7777 stands for a handle that belongs to no window.
    EXPECT_EQ(RegisterDragDrop(reinterpret_cast<HWND>(0x7777), &rightTarget), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(RevokeDragDrop(right), DRAGDROP_E_NOTREGISTERED);

    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    EXPECT_EQ(rightTarget.refs, 1u);
    EXPECT_EQ(RegisterDragDrop(right, &leftTarget), DRAGDROP_E_ALREADYREGISTERED);
    // A refused registration must not keep a reference to the target it was offered.
    EXPECT_EQ(leftTarget.refs, 0u);

    EXPECT_EQ(RevokeDragDrop(right), S_OK);
    EXPECT_EQ(rightTarget.refs, 0u);
    EXPECT_EQ(RevokeDragDrop(right), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(RevokeDragDrop(reinterpret_cast<HWND>(0x7777)), DRAGDROP_E_INVALIDHWND);
}

TEST_F(DragLoop, RegistrationNeedsOleOnTheCallingThread) {
    HRESULT other = S_OK;
    // The new thread never initialised OLE, though the test's thread did, so this shows that the
    // state is per thread. The join comes before the result is read, so the two threads do not
    // race on it.
    std::thread([&] { other = RegisterDragDrop(right, &rightTarget); }).join();
    EXPECT_EQ(other, E_OUTOFMEMORY);
    EXPECT_EQ(rightTarget.refs, 0u);
    // Nested initialisation counts.
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    // Ends the nested initialisation only. The one from SetUp still stands, so the registration
    // below must succeed.
    OleUninitialize();
    EXPECT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    EXPECT_EQ(RevokeDragDrop(right), S_OK);
}

TEST_F(DragLoop, WholeDragEntersLeavesAndDropsWithTheKeyStateAndScreenPoint) {
    ASSERT_EQ(RegisterDragDrop(left, &leftTarget), S_OK);
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    HWND captureDuring = nullptr;
    ULONG dataRefsDuring = 0;
    // Control goes down while the pointer is over the right window and comes up after the button,
    // so it is still held at the drop. The callback runs before the release and samples the
    // capture and the data object's count while the loop is active.
    qvtest::QueueDragGesture(qvtest::DragGesture()
                                 .MoveTo(250, 50)
                                 .KeyDown(VK_CONTROL)
                                 .MoveTo(260, 60)
                                 .Then([&] {
                                     captureDuring = GetCapture();
                                     dataRefsDuring = data->References();
                                 })
                                 .Release()
                                 .KeyUp(VK_CONTROL));
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_DROP);
    // Control was held at the drop, which selects copy from the three effects offered.
    EXPECT_EQ(effect, DROPEFFECT_COPY);

    ASSERT_EQ(leftTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Leave}));
    // The first Enter carries the start point (50, 50), so the window under the pointer is entered
    // before the first move.
    EXPECT_EQ(leftTarget.events[0].keys, MK_LBUTTON);
    EXPECT_EQ(leftTarget.events[0].pt.x, 50);
    EXPECT_EQ(leftTarget.events[0].data, data);
    // The calls pair up with the script: the move to 250 enters, the Control press and the move to
    // 260 give one Over each, and the release drops.
    ASSERT_EQ(rightTarget.Calls(),
              (std::vector<DropCall>{DropCall::Enter, DropCall::Over, DropCall::Over, DropCall::Drop}));
    EXPECT_EQ(rightTarget.events[0].keys, MK_LBUTTON);
    EXPECT_EQ(rightTarget.events[0].pt.x, 250);
    EXPECT_EQ(rightTarget.events[0].offered, kAll);
    EXPECT_EQ(rightTarget.events[1].keys, MK_LBUTTON | MK_CONTROL);  // the key alone is news
    EXPECT_EQ(rightTarget.events[2].pt.x, 260);
    EXPECT_EQ(rightTarget.events[2].pt.y, 60);
    const auto& drop = rightTarget.events[3];
    EXPECT_EQ(drop.keys, MK_CONTROL);  // the button is up at the drop
    EXPECT_EQ(drop.pt.x, 260);
    EXPECT_EQ(drop.offered, kAll);
    EXPECT_EQ(drop.data, data);
    EXPECT_EQ(source.feedback.back(), DROPEFFECT_COPY);

    // The loop held the capture in a window of its own and let everything go.
    EXPECT_NE(captureDuring, nullptr);
    EXPECT_NE(captureDuring, left);
    EXPECT_FALSE(IsWindow(captureDuring));
    EXPECT_EQ(GetCapture(), nullptr);
    // More than the fixture's own reference existed during the drag, and the count must be back at
    // 1 afterwards.
    EXPECT_GT(dataRefsDuring, 1u);
    EXPECT_EQ(data->References(), 1u);
    EXPECT_EQ(source.refs, 0u);
    // What remains is the registration's reference, which the revoke below gives back.
    EXPECT_EQ(rightTarget.refs, 1u);
    EXPECT_EQ(RevokeDragDrop(right), S_OK);
    EXPECT_EQ(rightTarget.refs, 0u);
    EXPECT_EQ(RevokeDragDrop(left), S_OK);
}

// One row of the key table: the keys held, the effects the source allows, and the effect expected
// at the end.
struct EffectCase {
    const char* name;
    std::vector<UINT> held;
    DWORD ok;
    DWORD effect;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

class DragLoopEffects : public DragLoop, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(DragLoopEffects, TheLastAnswerDecidesBetweenDropAndLeave) {
    const EffectCase& c = GetParam();
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    qvtest::DragGesture g;
    // The keys go down before the move, so the target already sees them in its Enter call.
    for (UINT vk : c.held) g.KeyDown(vk);
    g.MoveTo(250, 50).Release();
    qvtest::QueueDragGesture(g);
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(c.ok, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, c.effect);
    // With no effect agreed, a release must end in Leave, even though DoDragDrop still returns
    // DRAGDROP_S_DROP.
    DropCall last = c.effect == DROPEFFECT_NONE ? DropCall::Leave : DropCall::Drop;
    ASSERT_FALSE(rightTarget.events.empty());
    EXPECT_EQ(rightTarget.events.back().call, last);
    EXPECT_EQ(RevokeDragDrop(right), S_OK);
}

// The last row offers copy alone with no key held. The unmodified drag asks for move, and copy (1)
// and move (2) share no bit, so nothing is left. The names become test name suffixes and must stay
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Keys, DragLoopEffects,
                         ::testing::Values(EffectCase{"NoKeyMoves", {}, kAll, DROPEFFECT_MOVE},
                                           EffectCase{"CtrlCopies", {VK_CONTROL}, kAll, DROPEFFECT_COPY},
                                           EffectCase{"CtrlShiftLinks", {VK_CONTROL, VK_SHIFT}, kAll, DROPEFFECT_LINK},
                                           EffectCase{"ShiftMoves", {VK_SHIFT}, kAll, DROPEFFECT_MOVE},
                                           EffectCase{"MoveNotAllowedGivesNone", {}, DROPEFFECT_COPY, DROPEFFECT_NONE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragLoop, EscapeCancelsAndTheTargetIsLeft) {
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(250, 50).PressKey(VK_ESCAPE).MoveTo(260, 50).Release());
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, kUntouched);
    // The move and release queued after Escape must not reach the target.
    EXPECT_EQ(rightTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Leave}));
    EXPECT_EQ(source.escapes.back(), TRUE);
    // The source is told of Escape exactly once, since its answer ends the loop.
    EXPECT_EQ(std::count(source.escapes.begin(), source.escapes.end(), TRUE), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // Zero shows that the source ended the loop, not a script that ran dry.
    EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
    EXPECT_EQ(RevokeDragDrop(right), S_OK);
}

TEST_F(DragLoop, ReleaseOverNoTargetDropsNothing) {
    ASSERT_EQ(RegisterDragDrop(left, &leftTarget), S_OK);
    HCURSOR overLeft = nullptr;
    HCURSOR overGap = nullptr;
    qvtest::QueueDragGesture(qvtest::DragGesture()
                                 .MoveTo(60, 50)
                                 .Then([&] { overLeft = GetCursor(); })
                                 .MoveTo(150, 50)
                                 .Then([&] { overGap = GetCursor(); })
                                 .Release());
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_DROP);
    // A release over nothing still returns DRAGDROP_S_DROP, so a caller has to look at the effect
    // to learn that nothing was taken.
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(leftTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Over, DropCall::Leave}));
    EXPECT_EQ(source.feedback.back(), DROPEFFECT_NONE);
    // The source asked for the default cursors: the arrow where a drop would be taken, else "no".
    EXPECT_EQ(overLeft, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(overGap, LoadCursorW(nullptr, IDC_NO));
    EXPECT_EQ(RevokeDragDrop(left), S_OK);
}

TEST_F(DragLoop, AnUnregisteredChildCountsAsItsNearestRegisteredAncestor) {
    // In screen coordinates the child covers 210 to 269, the grandchild 215 to 234 and the
    // registered child 275 to 294 horizontally. So (220, 20) hits the grandchild, (205, 5) the
    // window alone and (280, 80) the registered child.
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 60, 60, right);
    HWND grandchild = Create(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, child);
    HWND registeredChild = Create(WS_CHILD | WS_VISIBLE, 75, 75, 20, 20, right);
    RecordingDropTarget childTarget;
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    ASSERT_EQ(RegisterDragDrop(registeredChild, &childTarget), S_OK);
    ASSERT_TRUE(grandchild);
    qvtest::QueueDragGesture(qvtest::DragGesture()
                                 .MoveTo(220, 20)  // in the grandchild
                                 .MoveTo(205, 5)   // in the window itself
                                 .MoveTo(280, 80)  // in the registered child
                                 .Release());
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_DROP);
    // Going from the grandchild to the window itself gives Over, not Leave and Enter, because both
    // points resolve to the same registered window.
    EXPECT_EQ(rightTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Over, DropCall::Leave}));
    EXPECT_EQ(rightTarget.events[0].pt.x, 220);  // screen coordinates, not the child's
    EXPECT_EQ(childTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Drop}));
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(RevokeDragDrop(right), S_OK);
    EXPECT_EQ(RevokeDragDrop(registeredChild), S_OK);
}

TEST_F(DragLoop, TimersAndPaintingRunWhileThePointerRests) {
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    ASSERT_NE(SetTimer(right, 7, 500, nullptr), 0u);
    // Starts at -1 so that a callback that never ran cannot pass for a count of zero timers.
    int timersAtRelease = -1;
    qvtest::QueueDragGesture(qvtest::DragGesture()
                                 .MoveTo(250, 50)
                                 .Then([&] { InvalidateRect(right, nullptr, TRUE); })
                                 .Pause(499)
                                 .Pause(1)
                                 .Pause(500)
                                 .Pause(500)
                                 .Then([&] { timersAtRelease = Count(right, WM_TIMER); })
                                 .Release());
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_DROP);
    // The pauses add up to 499, 500, 1000 and 1500 ms, so a 500 ms timer fires after the second,
    // third and fourth.
    EXPECT_EQ(timersAtRelease, 3);
    EXPECT_GE(Count(right, WM_PAINT), 1);
    // Resting is no input: the target heard only of the move and the release.
    EXPECT_EQ(rightTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Drop}));
    KillTimer(right, 7);
    EXPECT_EQ(RevokeDragDrop(right), S_OK);
}

TEST_F(DragLoop, ATargetRevokedDuringTheDragIsLeftAndGetsNoDrop) {
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    // The move after the revoke makes the loop look for a target again while the pointer is still
    // over the same window.
    qvtest::QueueDragGesture(qvtest::DragGesture()
                                 .MoveTo(250, 50)
                                 .Then([&] { EXPECT_EQ(RevokeDragDrop(right), S_OK); })
                                 .MoveTo(260, 50)
                                 .Release());
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(rightTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Leave}));
    // Neither the registration nor the loop may still hold the target.
    EXPECT_EQ(rightTarget.refs, 0u);
}

TEST_F(DragLoop, ATargetRevokedJustBeforeTheReleaseGetsNoDrop) {
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    // Unlike the test above, no move separates the revoke from the release, so the release itself
    // must find out that the target is gone.
    qvtest::QueueDragGesture(
        qvtest::DragGesture().MoveTo(250, 50).Then([&] { EXPECT_EQ(RevokeDragDrop(right), S_OK); }).Release());
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(rightTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Leave}));
    EXPECT_EQ(rightTarget.refs, 0u);
}

TEST_F(DragLoop, ADestroyedTargetWindowIsLeftAndTheDragGoesOn) {
    ASSERT_EQ(RegisterDragDrop(left, &leftTarget), S_OK);
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    qvtest::QueueDragGesture(
        qvtest::DragGesture().MoveTo(250, 50).Then([&] { DestroyWindow(right); }).MoveTo(50, 50).Release());
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(rightTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Leave}));
    // Destroying a window does not revoke it: its registration's reference stays.
    EXPECT_EQ(rightTarget.refs, 1u);
    // The left target was entered at the start and left on the way out. Coming back after the
    // window's destruction must enter it again for the release to drop there.
    EXPECT_EQ(leftTarget.events.back().call, DropCall::Drop);
    EXPECT_EQ(RevokeDragDrop(left), S_OK);
}

TEST_F(DragLoop, ALoopThatRunsOutOfGestureCancelsAndIsReported) {
    ASSERT_EQ(RegisterDragDrop(right, &rightTarget), S_OK);
    // The script has no release, so the loop runs out of input with the button still down.
    qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(250, 50));
    DWORD effect = kUntouched;
    EXPECT_EQ(Drag(kAll, effect), DRAGDROP_S_CANCEL);
    // The result code is the same as for Escape, so this count is what tells the two endings
    // apart.
    EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 1);
    EXPECT_EQ(rightTarget.Calls(), (std::vector<DropCall>{DropCall::Enter, DropCall::Leave}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(RevokeDragDrop(right), S_OK);
}

TEST_F(DragLoop, RefusesMissingArguments) {
    // No gesture is queued, as these calls must be refused before a loop starts. The effect and
    // the source's count show that nothing was touched.
    DWORD effect = kUntouched;
    EXPECT_EQ(DoDragDrop(nullptr, &source, kAll, &effect), E_INVALIDARG);
    EXPECT_EQ(DoDragDrop(data, nullptr, kAll, &effect), E_INVALIDARG);
    EXPECT_EQ(DoDragDrop(data, &source, kAll, nullptr), E_INVALIDARG);
    EXPECT_EQ(effect, kUntouched);
    EXPECT_EQ(source.refs, 0u);
}

}  // namespace
