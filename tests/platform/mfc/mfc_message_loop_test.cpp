// The framework's pump: each retrieved message is offered to the target window and its
// parents (PreTranslateMessage) before it is translated and dispatched; a window that
// consumes it keeps it from being dispatched. Controls that watch the mouse for their
// tooltips rely on this walk.
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "support/framework_pump.h"
#include "support/platform_test.h"

namespace {

struct Seen {
    std::string window;
    UINT message;
    bool preTranslated;  // false: dispatched to the window procedure
    bool leftButtonDown;  // GetKeyState(VK_LBUTTON) while it was seen
};

std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
}

bool IsWatched(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE || message == WM_KEYDOWN ||
           message == WM_CHAR;
}

class CWatchingWnd : public CWnd {
public:
    std::string name;
    UINT consume = 0;  // a message this window's pre-translation swallows

    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (IsWatched(pMsg->message))
            Log().push_back({name, pMsg->message, true, (::GetKeyState(VK_LBUTTON) & 0x8000) != 0});
        return pMsg->message == consume;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (IsWatched(message)) Log().push_back({name, message, false, (::GetKeyState(VK_LBUTTON) & 0x8000) != 0});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MessageLoopTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(5000);
        Log().clear();
        main.name = "main";
        panel.name = "panel";
        control.name = "control";
        ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                  nullptr, nullptr));
        ASSERT_TRUE(panel.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 160), &main, 1));
        ASSERT_TRUE(control.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &panel, 2));
        app.m_pMainWnd = &main;
        ::SetActiveWindow(main.m_hWnd);
        ::SetFocus(control.m_hWnd);
        Pump();
        Log().clear();
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Runs the framework's pump until the queue is empty.
    void Pump() { PumpUntilEmpty(app); }
    std::vector<std::string> Trace(UINT message) {
        std::vector<std::string> out;
        for (const Seen& s : Log())
            if (s.message == message) out.push_back(s.window + (s.preTranslated ? " pre" : " proc"));
        return out;
    }

    CWinApp app{u"MessageLoopTest"};
    CWatchingWnd main, panel, control;
};

TEST_F(MessageLoopTest, InputIsOfferedToTheTargetAndEachParentBeforeItIsDispatched) {
    // The control's client area starts at (120, 120) on the screen.
    qvtest::MovePointer(130, 125);
    qvtest::ButtonDown();
    Pump();
    EXPECT_EQ(Trace(WM_MOUSEMOVE), (std::vector<std::string>{"control pre", "panel pre", "main pre", "control proc"}));
    EXPECT_EQ(Trace(WM_LBUTTONDOWN),
              (std::vector<std::string>{"control pre", "panel pre", "main pre", "control proc"}));
    // The button's key state is down while its message is pre-translated.
    for (const Seen& s : Log()) {
        if (s.message != WM_LBUTTONDOWN) continue;
        EXPECT_TRUE(s.leftButtonDown) << s.window;
    }
    Log().clear();
    qvtest::ButtonUp();
    Pump();
    ASSERT_FALSE(Log().empty());
    EXPECT_FALSE(Log().front().leftButtonDown);
}

TEST_F(MessageLoopTest, AParentThatConsumesAMessageEndsTheWalkAndItIsNotDispatched) {
    panel.consume = WM_KEYDOWN;
    qvtest::PressKey('A');
    Pump();
    EXPECT_EQ(Trace(WM_KEYDOWN), (std::vector<std::string>{"control pre", "panel pre"}));
    // Not translated either: no character follows the swallowed key.
    EXPECT_TRUE(Trace(WM_CHAR).empty());

    panel.consume = 0;
    Log().clear();
    qvtest::PressKey('A');
    Pump();
    EXPECT_EQ(Trace(WM_KEYDOWN), (std::vector<std::string>{"control pre", "panel pre", "main pre", "control proc"}));
    EXPECT_EQ(Trace(WM_CHAR), (std::vector<std::string>{"control pre", "panel pre", "main pre", "control proc"}));
}

// AfxPreTranslateMessage is the thread's walk, for pumps of the library's own.
TEST_F(MessageLoopTest, AfxPreTranslateMessageWalksAsTheThreadDoes) {
    panel.consume = WM_KEYDOWN;
    MSG msg{control.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_EQ(Trace(WM_KEYDOWN), (std::vector<std::string>{"control pre", "panel pre"}));
    Log().clear();
    panel.consume = 0;
    EXPECT_FALSE(AfxPreTranslateMessage(&msg));
    EXPECT_EQ(Trace(WM_KEYDOWN), (std::vector<std::string>{"control pre", "panel pre", "main pre"}));
    MSG threadMsg{nullptr, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(AfxPreTranslateMessage(&threadMsg));
    EXPECT_FALSE(AfxPreTranslateMessage(nullptr));
}

}  // namespace
