// Injected input: routing messages, click activation, button and key messages, double
// clicks, hover and leave tracking, key states.
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// The windows have no frame, so client coordinates are plain differences: top's client area starts
// at (100, 100) on the screen and child's at (110, 110). Child covers 110 to 160 both ways, and
// top reaches to 300.
class InputTest : public WindowTest {
protected:
    HWND top = nullptr;
    HWND child = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        // With a manual clock, double-click and hover times depend on AdvanceClock and not on how
        // fast the test runs.
        qvtest::InstallManualClock(10000);
        top = Create(WS_POPUP, 100, 100, 200, 200);
        // SW_SHOWNA shows the window without activating it, so a test starts with top visible but
        // inactive.
        ShowWindow(top, SW_SHOWNA);
        child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, 1);
        TheLog().entries.clear();
    }
    // Retrieves and dispatches everything queued; returns the retrieved messages.
    std::vector<MSG> Pump() {
        std::vector<MSG> out;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            // WM_PAINT keeps coming while a window has an update region, so the region is
            // validated here or the loop would not end. Paints are left out of the result, which
            // lets tests compare exact message lists.
            if (m.message == WM_PAINT) {
                ValidateRect(m.hwnd, nullptr);
                continue;
            }
            out.push_back(m);
            // Posts WM_CHAR for a key press. A later turn of the loop retrieves it, so characters
            // appear in the returned list as well.
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        return out;
    }
    static std::vector<UINT> Ids(const std::vector<MSG>& ms) {
        std::vector<UINT> out;
        for (const MSG& m : ms) out.push_back(m.message);
        return out;
    }
};

TEST_F(InputTest, ClickIntoAnInactiveWindowActivatesItInOrder) {
    qvtest::MovePointer(120, 125);
    Pump();
    // The move above caused its own hit test and cursor messages. They are dropped so that the
    // list below belongs to the press alone.
    TheLog().entries.clear();
    qvtest::ButtonDown();
    // Checked before Pump, so these were sent while the press was injected, with WM_LBUTTONDOWN
    // still in the queue. WM_MOUSEACTIVATE and WM_SETCURSOR reach child first and then its parent,
    // while activation goes to the top-level window.
    EXPECT_EQ(TheLog().Only({WM_NCHITTEST, WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR}),
              (std::vector<std::pair<HWND, UINT>>{{child, WM_NCHITTEST},
                                                  {child, WM_MOUSEACTIVATE},
                                                  {top, WM_MOUSEACTIVATE},
                                                  {top, WM_ACTIVATE},
                                                  {child, WM_SETCURSOR},
                                                  {top, WM_SETCURSOR}}));
    for (const Entry& e : TheLog().entries)
        if (e.msg == WM_ACTIVATE) {
            EXPECT_EQ(LOWORD(e.wParam), WA_CLICKACTIVE);
        }
    std::vector<MSG> got = Pump();
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_LBUTTONDOWN}));
    EXPECT_EQ(got[0].hwnd, child);
    EXPECT_EQ(got[0].wParam, MK_LBUTTON);
    // Client coordinates of child: 120 - 110 = 10 and 125 - 110 = 15. GetMessagePos below gives
    // the same point on the screen.
    EXPECT_EQ(got[0].lParam, MAKELPARAM(10, 15));
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(120, 125)));
    EXPECT_EQ(GetActiveWindow(), top);
    qvtest::ButtonUp();
    got = Pump();
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_LBUTTONUP}));
    // wParam tells which buttons are down after the event, and the one that was held has just been
    // released.
    EXPECT_EQ(got[0].wParam, 0u);
}

TEST_F(InputTest, MouseActivateAnswersAreHonoured) {
    struct Case {
        LRESULT answer;
        bool activates;
        bool eaten;
    };
    const Case cases[] = {{MA_ACTIVATE, true, false},
                          {MA_ACTIVATEANDEAT, true, true},
                          {MA_NOACTIVATE, false, false},
                          {MA_NOACTIVATEANDEAT, false, true}};
    for (const Case& c : cases) {
        // Two of the answers activate top. Undoing that makes the next click meet an inactive
        // window again.
        SetActiveWindow(nullptr);
        ASSERT_EQ(GetActiveWindow(), nullptr);
        TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (h == top && msg == WM_MOUSEACTIVATE) return c.answer;
            return std::nullopt;
        };
        // The point is inside top but outside child, so top is asked directly and its answer
        // decides.
        qvtest::ClickAt(250, 250);
        std::vector<UINT> got = Ids(Pump());
        bool down = std::find(got.begin(), got.end(), WM_LBUTTONDOWN) != got.end();
        EXPECT_EQ(GetActiveWindow() == top, c.activates) << c.answer;
        // An eaten click may still activate the window, but its button message is not queued.
        EXPECT_EQ(!down, c.eaten) << c.answer;
        TheLog().hook = nullptr;
    }
}

TEST_F(InputTest, MovesAreReportedOnlyWhenSomethingChanges) {
    qvtest::MovePointer(250, 250);
    qvtest::MovePointer(251, 250);  // coalesced with the one before
    std::vector<MSG> got = Pump();
    // Two moves before a retrieval give one message with the last position: 251 - 100 = 151 and
    // 250 - 100 = 150.
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_MOUSEMOVE}));
    EXPECT_EQ(got[0].hwnd, top);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(151, 150));
    // The pointer is already there, so no message is made.
    qvtest::MovePointer(251, 250);
    EXPECT_TRUE(Pump().empty());
    qvtest::MovePointer(115, 115);
    got = Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, child);
}

TEST_F(InputTest, CaptureTakesThePointerAndNonClientPartsGetNcMessages) {
    HWND framed = Create(WS_OVERLAPPEDWINDOW, 400, 100, 200, 200);
    ShowWindow(framed, SW_SHOWNA);
    // Ten pixels below the top edge of the framed window. Non-client messages carry the hit-test
    // code in wParam and screen coordinates in lParam.
    qvtest::MovePointer(500, 110);  // the caption
    std::vector<MSG> got = Pump();
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_NCMOUSEMOVE}));
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(got[0].lParam, MAKELPARAM(500, 110));
    SetCapture(child);
    // The pointer is still over the framed window, but the capture sends the move to child as a
    // client message. The position (410, 10) lies far outside child's 50 by 50 area and is not
    // clipped.
    qvtest::MovePointer(520, 120);
    got = Pump();
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_MOUSEMOVE}));
    EXPECT_EQ(got[0].hwnd, child);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(520 - 110, 120 - 110));
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = u"QvDbl";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND dbl = CreateWindowExW(0, u"QvDbl", u"", WS_POPUP | WS_VISIBLE, 400, 400, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(dbl, nullptr);
    qvtest::ClickAt(420, 420);
    // 100 ms is within the double-click time and the pointer stays put, so the second press
    // becomes WM_LBUTTONDBLCLK.
    qvtest::AdvanceClock(100);
    qvtest::Click();
    std::vector<UINT> got = Ids(Pump());
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_LBUTTONDBLCLK), 1);
    // Too late, then too far.
    qvtest::Click();
    // The press just made followed a double click at once, yet it has to count as a first press.
    // Waiting one millisecond past the limit makes the next press a first one too.
    qvtest::AdvanceClock(GetDoubleClickTime() + 1);
    qvtest::Click();
    // No time passes before this press, so the 10 pixels of distance alone must prevent a double
    // click.
    qvtest::ClickAt(430, 420);
    got = Ids(Pump());
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_LBUTTONDBLCLK), 0);
    // A class without CS_DBLCLKS gets two presses.
    qvtest::ClickAt(150, 150);
    qvtest::Click();
    got = Ids(Pump());
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_LBUTTONDOWN), 2);
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_LBUTTONDBLCLK), 0);
}

TEST_F(InputTest, KeysGoToTheFocusWithTheDocumentedParameters) {
    SetActiveWindow(top);
    SetFocus(child);
    Pump();
    qvtest::KeyDown('A');
    qvtest::KeyDown('A');  // auto-repeat: the key was down
    qvtest::KeyUp('A');
    std::vector<MSG> got = Pump();
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(got[0].hwnd, child);
    // The low word is the repeat count 1 and bits 16 to 23 hold the scan code 0x1E. The repeated
    // press adds bit 30, since the key was already down (0x40000000), and the release has bits 30
    // and 31 (0xC0000000).
    EXPECT_EQ(static_cast<DWORD>(got[0].lParam), 0x001E0001u);
    EXPECT_EQ(static_cast<DWORD>(got[2].lParam), 0x401E0001u);
    EXPECT_EQ(static_cast<DWORD>(got[4].lParam), 0xC01E0001u);
    // Neither Shift nor Caps Lock is on, so the key gives the small letter.
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(u'a'));

    qvtest::KeyDown(VK_MENU);
    qvtest::PressKey('F');
    qvtest::KeyUp(VK_MENU);
    qvtest::PressKey(VK_F10);
    got = Pump();
    // Alt turns its own messages and those of F into the WM_SYS kind, with a WM_SYSCHAR for F. F10
    // is a system key even without Alt and makes no character.
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP,
                                           WM_SYSKEYDOWN, WM_SYSKEYUP}));
    // Bit 29 is the context code, set because Alt is held while F goes down.
    EXPECT_TRUE(static_cast<DWORD>(got[1].lParam) & (1u << 29));
}

TEST_F(InputTest, KeyStateFollowsRetrievalAsyncStateFollowsInjection) {
    SetActiveWindow(top);
    Pump();
    qvtest::KeyDown(VK_SHIFT);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    // The press is injected but not retrieved. GetKeyState changes when Pump takes the message
    // from the queue, so it still shows the key up.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    Pump();
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    // A plain VK_SHIFT press counts as the left Shift key.
    EXPECT_TRUE(GetKeyState(VK_LSHIFT) & 0x8000);
    qvtest::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    qvtest::PressKey(VK_CAPITAL);
    Pump();
    // The low bit is the toggle state. One press and release flips it from 0 to 1, and
    // GetKeyboardState must agree.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    BYTE keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(keys[VK_CAPITAL] & 1, 1);
}

TEST_F(InputTest, TypedTextBecomesCharacters) {
    SetActiveWindow(top);
    SetFocus(child);
    Pump();
    EXPECT_TRUE(qvtest::TypeText(u"Hi 5!"));
    std::u16string typed;
    // Shift presses and releases are in the queue too, so the text is put together from the
    // WM_CHAR messages alone.
    for (const MSG& m : Pump())
        if (m.message == WM_CHAR) typed += static_cast<char16_t>(m.wParam);
    EXPECT_EQ(typed, u"Hi 5!");
    // TypeText answers false for a character it cannot type.
    EXPECT_FALSE(qvtest::TypeText(u"\u00e9"));
}

TEST_F(InputTest, WheelGoesToTheFocusInScreenCoordinates) {
    SetActiveWindow(top);
    SetFocus(child);
    // (300, 300) is just outside top, whose right and bottom edges are exclusive. The wheel
    // message still reaches child, so it follows the focus and not the pointer.
    qvtest::MovePointer(300, 300);
    Pump();
    qvtest::Wheel(-WHEEL_DELTA);
    std::vector<MSG> got = Pump();
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_MOUSEWHEEL}));
    EXPECT_EQ(got[0].hwnd, child);
    // The distance is a signed value in the high word. Without the cast, -120 would read as 65416.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(got[0].wParam)), -120);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(300, 300));
}

TEST_F(InputTest, HoverAfterTheHoverTimeAndLeaveWhenThePointerGoes) {
    qvtest::MovePointer(130, 130);
    Pump();
    TRACKMOUSEEVENT t{sizeof(t), TME_HOVER | TME_LEAVE, child, 300};
    ASSERT_TRUE(TrackMouseEvent(&t));
    // One millisecond short of the 300 asked for. The step after it completes the time and brings
    // the hover.
    qvtest::AdvanceClock(299);
    EXPECT_TRUE(Pump().empty());
    qvtest::AdvanceClock(1);
    std::vector<MSG> got = Pump();
    ASSERT_EQ(Ids(got), (std::vector<UINT>{WM_MOUSEHOVER}));
    // Hover positions are client coordinates: 130 - 110 = 20.
    EXPECT_EQ(got[0].lParam, MAKELPARAM(20, 20));
    qvtest::AdvanceClock(1000);
    EXPECT_TRUE(Pump().empty());  // one hover per request
    qvtest::MovePointer(250, 250);
    got = Pump();
    // The hover used up its own request but not the leave request. Child is told of the leave
    // before top gets the move.
    EXPECT_EQ(Ids(got), (std::vector<UINT>{WM_MOUSELEAVE, WM_MOUSEMOVE}));
    // A wrong structure size makes the call fail.
    t.cbSize = 3;
    EXPECT_FALSE(TrackMouseEvent(&t));
}

}  // namespace
