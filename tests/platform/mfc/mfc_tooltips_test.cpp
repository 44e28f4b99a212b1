// The framework's tooltips: EnableToolTips and the filtering in PreTranslateMessage through
// the module-thread state, the default hit test on child windows, the frame's tip texts and
// status line, control bars' SetStatusText, and the window-tree queries tooltips rely on.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "platform/win32/image_lists/image_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/modules.h"
#include "support/framework_pump.h"
#include "support/platform_test.h"
#include "win32/dialog_codes.h"
#include "win32/focus.h"

namespace {

// Exercises the tooltips and status prompts that the framework runs for a frame window. Simulated
// input is pumped through the application's message loop, where the framework's filter asks the
// frame's hit test what lies under the pointer and keeps one tooltip control up to date in the
// module-thread state. The texts come from string resources installed before the frame is created;
// a newline parts the status prompt from the tip. Prompts reach the frame as WM_SETMESSAGESTRING
// and show in a static child bearing the status bar's id. Delays pass when a test advances the
// manual clock.
constexpr int kButtonId = 101;
constexpr int kEditId = 102;
constexpr UINT kBarPromptId = 103;
constexpr UINT kDoubleClickTime = 500;  // the default initial delay of a tip

// A string-table block of the executable holding the strings of ids 96 to 111.
dibtest::Bytes StringBlock(const std::vector<std::pair<int, std::u16string>>& strings) {
    dibtest::Bytes b;
    // A block has sixteen entries, each a length word and then that many UTF-16 units without a
    // terminator. An absent id still writes its zero length, or the later strings would slip to
    // wrong ids: 101 comes after five such words, for 96 to 100.
    for (int i = 96; i < 112; ++i) {
        std::u16string text;
        for (const auto& [id, s] : strings)
            if (id == i) text = s;
        dibtest::PutWord(b, static_cast<WORD>(text.size()));
        for (char16_t c : text) dibtest::PutWord(b, static_cast<WORD>(c));
    }
    return b;
}

// A frame that records the prompts it is asked to show.
class RecordingFrame : public CFrameWnd {
public:
    std::vector<WPARAM> prompts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Recorded before the base class acts on it. The word is the string's id, and 0 when the
        // text itself comes in lParam.
        if (message == WM_SETMESSAGESTRING) prompts.push_back(wParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class TipFrame : public RecordingFrame {
public:
    // Answers for the hit test instead of the children, when set.
    bool ownTool = false;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override {
        if (!ownTool) return CFrameWnd::OnToolHitTest(point, pTI);
        // A result of -1 means no tool here; any point accepted must get the same id, 7, in the
        // block and as the result.
        if (point.x < 200 || point.y >= 100) return -1;
        pTI->hwnd = m_hWnd;
        pTI->uId = 7;
        pTI->rect = RECT{200, 0, 380, 100};
        // Allocated as the framework expects; it frees the text once the tool is added.
        static const char16_t kText[] = u"Own tool";
        // The size counts the terminating zero: eight characters and the zero make 9 units, 18
        // bytes.
        pTI->lpszText = static_cast<LPWSTR>(std::malloc(sizeof kText));
        std::memcpy(pTI->lpszText, kText, sizeof kText);
        return 7;
    }
};

class MfcToolTips : public PlatformTest {
protected:
    // Declared first, so the application object is built before the windows and destroyed after
    // them.
    CWinApp app{u"Tips"};
    TipFrame frame;
    CButton button;
    CEdit edit;
    CStatic bar;
    // A member, since the host is given a pointer to these bytes and they must outlast SetUp.
    // TearDown takes the pointer back before the buffer goes.
    dibtest::Bytes resources;

    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(1000);
        // String tables are stored in blocks of sixteen, and block 7 starts at id (7 - 1) * 16 =
        // 96, so ids 101 to 103 fall inside it.
        resources = imagetest::ResWriter()
                        .Add(6, 7,
                             StringBlock({{kButtonId, u"Starts the motor\nStart"},
                                          {kEditId, u"Speed set point"},
                                          {kBarPromptId, u"Routines of the program\nRoutines"}}))
                        .bytes();
        qvtest::SetHostResources(resources.data(), resources.size());
        ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
        ASSERT_TRUE(
            button.Create(u"Start", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 120, 50), &frame, kButtonId));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 70, 120, 95), &frame, kEditId));
        // The frame finds its message line by this id, so a plain static control can take the part
        // of the status bar.
        ASSERT_TRUE(bar.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 280, 400, 300), &frame, AFX_IDW_STATUS_BAR));
        ::SetActiveWindow(frame.m_hWnd);
        app.m_pMainWnd = &frame;
    }
    void TearDown() override {
        // Cleared first, so that the frame is no longer the main window when it is destroyed; MFC
        // ends the message loop with its main window.
        app.m_pMainWnd = nullptr;
        frame.DestroyWindow();
        qvtest::SetHostResources(nullptr, 0);
        PlatformTest::TearDown();
    }
    // Takes client coordinates of the frame: (40, 30) becomes (140, 130) on the screen, which is
    // on the button. Pumping lets the framework's filter see the move before the caller checks
    // anything.
    void MoveTo(int clientX, int clientY) {
        POINT p{clientX, clientY};
        ::ClientToScreen(frame.m_hWnd, &p);
        qvtest::MovePointer(p.x, p.y);
        PumpUntilEmpty(app);
    }
    void Wait(UINT ms) {
        qvtest::AdvanceClock(ms);
        PumpUntilEmpty(app);
    }
    // Null until the framework first needs a tip on this thread, so a test must check it before
    // using the control; TipShowing does so itself.
    static CToolTipCtrl* Tip() { return AfxGetModuleThreadState()->m_pToolTip; }
    static bool TipShowing() { return Tip() && Tip()->m_hWnd && Tip()->IsWindowVisible(); }
    static std::u16string TipText() {
        WCHAR text[128]{};
        ::GetWindowTextW(Tip()->m_hWnd, text, 128);
        return text;
    }
    std::u16string BarText() const {
        CString text;
        bar.GetWindowText(text);
        return std::u16string(static_cast<LPCWSTR>(text));
    }
};

TEST_F(MfcToolTips, EnablingSetsAndClearsTheWindowFlags) {
    EXPECT_EQ(frame.m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS), 0u);
    EXPECT_TRUE(frame.EnableToolTips());
    // The two kinds of tip have separate bits, 0x0001 and 0x0400, so switching one leaves the
    // other as it was. The return value tells whether the kind is now on.
    EXPECT_EQ(frame.m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS), 0x0001u);
    EXPECT_TRUE(frame.EnableTrackingToolTips());
    EXPECT_EQ(frame.m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS), 0x0401u);
    EXPECT_FALSE(frame.EnableToolTips(FALSE));
    EXPECT_EQ(frame.m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS), 0x0400u);
    EXPECT_FALSE(frame.EnableTrackingToolTips(FALSE));
    EXPECT_EQ(frame.m_nFlags, 0u);
    // The filter stays installed in the module state although both kinds are off again.
    EXPECT_NE(AfxGetModuleState()->m_pfnFilterToolTipMessage, nullptr);
}

TEST_F(MfcToolTips, DefaultHitTestNamesTheChildUnderThePoint) {
    CStatic hidden;
    ASSERT_TRUE(hidden.Create(u"", WS_CHILD, CRect(200, 20, 300, 50), &frame, 104));
    CStatic noTool;
    // As a signed 16-bit number 0xFFFF is -1, the very value that means no hit, so such a child
    // cannot be named as a tool.
    ASSERT_TRUE(noTool.Create(u"", WS_CHILD | WS_VISIBLE, CRect(200, 120, 300, 150), &frame, 0xFFFF));
    struct Case {
        CPoint point;
        INT_PTR code;
        HWND tool;
        UINT flags;
    };
    const Case cases[] = {
        {CPoint(20, 20), kButtonId, button.m_hWnd, TTF_IDISHWND},   // top-left corner is inside
        {CPoint(119, 49), kButtonId, button.m_hWnd, TTF_IDISHWND},  // bottom-right pixel
        {CPoint(120, 30), -1, nullptr, 0},                          // right edge is outside
        {CPoint(50, 80), kEditId, edit.m_hWnd, TTF_IDISHWND | TTF_NOTBUTTON | TTF_CENTERTIP},  // not a button
        {CPoint(250, 30), -1, nullptr, 0},   // invisible children are no tools
        {CPoint(250, 130), -1, nullptr, 0},  // nor are children of id -1
        {CPoint(390, 10), -1, nullptr, 0},
    };
    for (const Case& c : cases) {
        TOOLINFOW ti{};
        // The size of the older, shorter structure; the hit test must accept it and still fill the
        // fields checked below.
        ti.cbSize = sizeof(AFX_OLDTOOLINFO);
        EXPECT_EQ(frame.OnToolHitTest(c.point, &ti), c.code) << c.point.x << "," << c.point.y;
        if (c.code == -1) {
            // The block started as zeros, so a null window shows that a miss wrote no tool into
            // it.
            EXPECT_EQ(ti.hwnd, nullptr);
            continue;
        }
        EXPECT_EQ(ti.hwnd, frame.m_hWnd);
        EXPECT_EQ(ti.uId, reinterpret_cast<UINT_PTR>(c.tool));
        EXPECT_EQ(ti.uFlags, c.flags);
        EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKW);
    }
    // A block too small for the tool is left alone, the hit still answered.
    TOOLINFOW small{};
    small.cbSize = 8;
    EXPECT_EQ(frame.OnToolHitTest(CPoint(30, 30), &small), kButtonId);
    EXPECT_EQ(small.hwnd, nullptr);
}

TEST_F(MfcToolTips, PointerOnAChildShowsTheFramesTipAfterTheDelay) {
    frame.EnableToolTips();
    MoveTo(40, 30);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Tip()->GetOwner(), &frame);
    EXPECT_TRUE(Tip()->GetStyle() & TTS_ALWAYSTIP);
    EXPECT_EQ(Tip()->GetToolCount(), 1);
    AFX_MODULE_THREAD_STATE* s = AfxGetModuleThreadState();
    // The state remembers the hit code, the window asked and the tool's data; the next move is
    // compared with these to tell whether the pointer has changed tools.
    EXPECT_EQ(s->m_nLastHit, kButtonId);
    EXPECT_EQ(s->m_pLastHit, &frame);
    EXPECT_EQ(s->m_pLastInfo->uId, reinterpret_cast<UINT_PTR>(button.m_hWnd));
    EXPECT_FALSE(TipShowing());

    // Waiting 499 ms and then 1 ms pins the delay to exactly 500.
    Wait(kDoubleClickTime - 1);
    EXPECT_FALSE(TipShowing());
    Wait(1);
    ASSERT_TRUE(TipShowing());
    // The second line of the child's string resource.
    EXPECT_EQ(TipText(), u"Start");

    // Onto the edit: the button's tool leaves the control, the edit's comes.
    MoveTo(40, 80);
    // Still one tool: the count would be two if the button's had not been removed.
    EXPECT_EQ(Tip()->GetToolCount(), 1);
    EXPECT_EQ(s->m_nLastHit, kEditId);
    Wait(kDoubleClickTime);
    // A resource without a second line has no tip.
    EXPECT_FALSE(TipShowing());

    // Off every tool: no tool is left.
    MoveTo(300, 200);
    EXPECT_EQ(s->m_nLastHit, -1);
    EXPECT_EQ(s->m_pLastHit, nullptr);
    EXPECT_EQ(Tip()->GetToolCount(), 0);
}

TEST_F(MfcToolTips, AButtonPressOrAKeyPutsTheTipAway) {
    frame.EnableToolTips();
    MoveTo(40, 30);
    Wait(kDoubleClickTime);
    ASSERT_TRUE(TipShowing());
    qvtest::PressKey('A');
    PumpUntilEmpty(app);
    EXPECT_FALSE(TipShowing());

    // The detour over the edit makes the button a new hit. The pointer had not left it since the
    // key put the tip away, and a fresh hit starts the delay again.
    MoveTo(40, 80);
    MoveTo(40, 30);
    Wait(kDoubleClickTime);
    ASSERT_TRUE(TipShowing());
    qvtest::ButtonDown();
    PumpUntilEmpty(app);
    EXPECT_FALSE(TipShowing());
    qvtest::ButtonUp();
    PumpUntilEmpty(app);
}

TEST_F(MfcToolTips, TrackingTipsShowAtOnceAndFollowThePointer) {
    frame.EnableTrackingToolTips();
    // The frame now answers the hit test itself with one large tool, so both moves below, to (250,
    // 50) and (260, 60), stay on the same tool.
    frame.ownTool = true;
    MoveTo(250, 50);
    ASSERT_NE(Tip(), nullptr);
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // Tools are looked up by window and id together, so both must equal what the frame's hit test
    // filled in.
    ti.hwnd = frame.m_hWnd;
    ti.uId = 7;
    ASSERT_TRUE(Tip()->GetToolInfo(&ti));
    EXPECT_TRUE(ti.uFlags & TTF_TRACK);
    // Shown without the delay, at the tracking position the next move gives it.
    EXPECT_TRUE(TipShowing());
    MoveTo(260, 60);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect r;
    Tip()->GetWindowRect(&r);
    // The tip's top-left corner sits exactly on the pointer, with no offset.
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_EQ(r.top, cursor.y);
    // Keys and clicks leave a tracking tip alone.
    qvtest::PressKey('A');
    PumpUntilEmpty(app);
    EXPECT_TRUE(TipShowing());
}

TEST_F(MfcToolTips, OwnHitTestTextIsAddedAndFreed) {
    frame.EnableToolTips();
    frame.ownTool = true;
    MoveTo(250, 50);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(AfxGetModuleThreadState()->m_nLastHit, 7);
    // The control copied the text before the framework freed it (the sanitizers check the free).
    Wait(kDoubleClickTime);
    ASSERT_TRUE(TipShowing());
    EXPECT_EQ(TipText(), u"Own tool");
}

TEST_F(MfcToolTips, WithoutTipsNoControlIsMadeAndTheLastHitIsForgotten) {
    MoveTo(40, 30);
    EXPECT_EQ(Tip(), nullptr);
    frame.EnableToolTips();
    // One pixel further on, so that the pointer really moves while staying on the button; the move
    // before enabling made no control.
    MoveTo(41, 30);
    ASSERT_EQ(AfxGetModuleThreadState()->m_nLastHit, kButtonId);
    frame.EnableToolTips(FALSE);
    // Disabling forgets the hit at once, without waiting for a move. The control itself remains,
    // without tools.
    EXPECT_EQ(AfxGetModuleThreadState()->m_nLastHit, -1);
    EXPECT_EQ(Tip()->GetToolCount(), 0);
    MoveTo(40, 80);
    EXPECT_EQ(AfxGetModuleThreadState()->m_nLastHit, -1);
}

TEST_F(MfcToolTips, TipOfAnotherOwnerIsReplaced) {
    frame.EnableToolTips();
    MoveTo(40, 30);
    CToolTipCtrl* first = Tip();
    ASSERT_NE(first, nullptr);

    TipFrame other;
    ASSERT_TRUE(other.Create(nullptr, u"Other", WS_POPUP | WS_VISIBLE, CRect(600, 100, 800, 300)));
    CButton otherButton;
    // The same id as the first frame's button, so the hit code alone cannot tell the two tools
    // apart; the window must count too.
    ASSERT_TRUE(otherButton.Create(u"Go", WS_CHILD | WS_VISIBLE, CRect(10, 10, 80, 40), &other, kButtonId));
    other.EnableToolTips();
    app.m_pMainWnd = &other;
    // The other frame starts at (600, 100), so this is its client point (20, 20), on its button.
    qvtest::MovePointer(620, 120);
    PumpUntilEmpty(app);
    ASSERT_NE(Tip(), nullptr);
    // The owner is what shows the replacement; a new control could be allocated at the old one's
    // address.
    EXPECT_EQ(Tip()->GetOwner(), &other);
    // The first frame becomes the main window again before the other is destroyed, for the same
    // reason as in TearDown.
    app.m_pMainWnd = &frame;
    other.DestroyWindow();
}

TEST_F(MfcToolTips, ControlBarPromptsGoToTheFramesStatusLine) {
    CControlBar controlBar;
    ASSERT_TRUE(controlBar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 250, 400, 280), &frame, 0xE800));
    EXPECT_TRUE(controlBar.SetStatusText(kBarPromptId));
    EXPECT_EQ(BarText(), u"Routines of the program");
    EXPECT_EQ(AfxGetModuleThreadState()->m_pLastStatus, &controlBar);
    // The same prompt again changes nothing.
    EXPECT_FALSE(controlBar.SetStatusText(kBarPromptId));
    // One entry after two calls: the repeated prompt sent the frame no message.
    EXPECT_EQ(frame.prompts, std::vector<WPARAM>{kBarPromptId});

    // An id of -1 gives up the bar's prompt, and the frame goes back to its idle text. Doing it
    // again returns FALSE, because no prompt is held any more.
    EXPECT_TRUE(controlBar.SetStatusText(-1));
    EXPECT_EQ(BarText(), u"Ready");  // the framework's own idle prompt
    EXPECT_EQ(frame.prompts, (std::vector<WPARAM>{kBarPromptId, AFX_IDS_IDLEMESSAGE}));
    EXPECT_FALSE(controlBar.SetStatusText(-1));

    // A key cancels the tips and with them the bar's prompt.
    controlBar.SetStatusText(kBarPromptId);
    CWnd::CancelToolTips(TRUE);
    EXPECT_EQ(BarText(), u"Ready");
    controlBar.SetStatusText(kBarPromptId);
    // With FALSE the tips go but the bar keeps its prompt.
    CWnd::CancelToolTips(FALSE);
    EXPECT_EQ(BarText(), u"Routines of the program");
}

TEST_F(MfcToolTips, FrameAnswersMessageStringsAndTexts) {
    // The reply is the id of the message shown before: 0 at first, then the button's id when the
    // typed text replaces it.
    EXPECT_EQ(frame.SendMessage(WM_SETMESSAGESTRING, kButtonId), 0);
    EXPECT_EQ(BarText(), u"Starts the motor");  // the first line only
    EXPECT_EQ(frame.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(u"Typed")),
              static_cast<LRESULT>(kButtonId));
    EXPECT_EQ(BarText(), u"Typed");
    frame.SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(BarText(), u"Ready");
    CString ready;
    EXPECT_TRUE(ready.LoadString(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(ready)), u"Ready");
}

TEST_F(MfcToolTips, WindowTreeQueries) {
    CWnd popup;
    // Owned by the frame but not its child, so the queries below can tell a walk through parents
    // from one through owners.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, frame.m_hWnd, nullptr));
    CWnd inner;
    ASSERT_TRUE(inner.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &popup, 5));

    EXPECT_EQ(button.GetParentOwner(), &frame);
    // GetParentOwner starts with the window itself and stops at the first that is not a child, so
    // a top-level window is its own answer. GetParentFrame starts one step above, and the frame
    // therefore finds none.
    EXPECT_EQ(frame.GetParentOwner(), &frame);
    EXPECT_EQ(inner.GetParentOwner(), &popup);
    EXPECT_EQ(button.GetParentFrame(), &frame);
    EXPECT_EQ(frame.GetParentFrame(), nullptr);
    EXPECT_EQ(inner.GetParentFrame(), &frame);  // through the pop-up's owner

    ::SetForegroundWindow(frame.m_hWnd);
    EXPECT_TRUE(button.IsTopParentActive());
    ::SetForegroundWindow(popup.m_hWnd);
    EXPECT_TRUE(button.IsTopParentActive());  // an owned pop-up of the top-level parent
    CWnd stranger;
    // No owner and no parent, so its being in the foreground does not count for the button's
    // frame.
    ASSERT_TRUE(stranger.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50, nullptr, nullptr));
    ::SetForegroundWindow(stranger.m_hWnd);
    EXPECT_FALSE(button.IsTopParentActive());
    stranger.DestroyWindow();
    popup.DestroyWindow();
}

}  // namespace
