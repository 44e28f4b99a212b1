// The tooltip control: tools, delays on the manual clock, callback texts, TTN_SHOW
// placement, TTM_ADJUSTRECT, activation and what the tip looks like.
#include <string>

#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "platform/win32/image_lists/image_test_support.h"
#include "qvtest/input.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "win32/commctrl.h"
#include "win32/gdi.h"
#include "win32/modules.h"
#include "win32/text_output.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// The window tool test advances the clock by exactly this much after the pointer has left, so one
// check period must be enough for the tip to go.
constexpr std::uint64_t kLeaveCheckForTest = 100;  // how often a shown tip checks the pointer
constexpr UINT_PTR kToolA = 11;
constexpr UINT_PTR kToolB = 12;
// Both rectangles are in the owner's client coordinates and span y 10 to 30, so a move at y 20
// crosses from one to the other. The gap from x 60 to 70 belongs to neither tool; the hit test at
// x 65 depends on it.
constexpr RECT kRectA{10, 10, 60, 30};
constexpr RECT kRectB{70, 10, 120, 30};

// With the default arguments this is a bare key, window plus id, for messages that name an
// existing tool. Fields without a parameter, such as lParam and hinst, start at zero. The text
// pointer is stored as given, so the buffer behind it must outlive the message.
TOOLINFOW Info(HWND hwnd, UINT_PTR id, UINT flags = 0, LPWSTR text = nullptr, RECT rect = {}) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = flags;
    ti.hwnd = hwnd;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = text;
    return ti;
}

// TOOLINFOW wants a writable pointer even for text that goes in. Use the result just for messages
// that read the text: writing through it into a literal is undefined behaviour. Messages that
// return text get a real buffer instead.
LPWSTR Text(const char16_t* s) { return const_cast<LPWSTR>(s); }

// Fixture with one owner window and one tooltip. A test feeds pointer messages to the tooltip,
// moves the manual clock, then looks at the tip window and at the notifications the hook recorded.
// The protected fields steer how the hook answers, and a test may change them between steps.
class ToolTipTest : public WindowTest {
protected:
    HWND owner = nullptr;
    // The hook compares each sender with this field, so a test that replaces the tooltip has to
    // store the new handle here or its notifications go unrecorded.
    HWND tip = nullptr;
    std::vector<UINT> notes;  // TTN_* codes the owner received, in order
    // Filled together with notes and noteParams, so one index refers to the same notification in
    // all three.
    std::vector<NMHDR> headers;
    std::vector<WPARAM> noteParams;  // WM_NOTIFY's wParam: the tooltip's own control id
    // Copied into the fixed szText array of the reply, so no more than 79 characters of it arrive.
    std::u16string callbackText = u"From the owner";
    // Merged into the flags of a text reply; a reply by resource id returns before this is looked
    // at.
    UINT callbackFlags = 0;
    UINT callbackResource = 0;  // answer with this string of the executable instead
    bool placeOnShow = false;
    // Screen coordinates, used while placeOnShow is set.
    POINT placeAt{};

    // The owner is a popup without a frame at (100, 100), so its client point (20, 20) is screen
    // point (120, 120); the placement tests count on that offset. The clock is made manual before
    // any tooltip exists, and the hook is in place before the tooltip is created.
    void SetUp() override {
        WindowTest::SetUp();
        qvtest::InstallManualClock(1000);
        owner = Create(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
        SetActiveWindow(owner);
        // An empty result means the hook gives no answer of its own. The lambda reads the
        // fixture's fields at the time of the call, so later changes to tip, callbackText or
        // placeOnShow take effect without installing it again.
        TheLog().hook = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg != WM_NOTIFY) return std::nullopt;
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // Notifications from a second tooltip, such as the one made in the prefix test, stay
            // out of the records.
            if (header->hwndFrom != tip) return std::nullopt;
            notes.push_back(header->code);
            // Stored by value, because the structure behind lParam belongs to the sender and is
            // good just for the duration of the message.
            headers.push_back(*header);
            noteParams.push_back(wParam);
            if (header->code == TTN_GETDISPINFOW) {
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                // A string resource is named by module and id together: lpszText carries the id in
                // place of a pointer, and hinst says where to look it up.
                if (callbackResource) {
                    info->hinst = GetModuleHandleW(nullptr);
                    info->lpszText = MAKEINTRESOURCEW(callbackResource);
                    return 0;
                }
                // copy() writes no terminator, hence the next line. For the 14 characters of "From
                // the owner" the zero goes to index 14; for a text of 79 or more it goes to index
                // 79, the last element of szText.
                callbackText.copy(info->szText, 79);
                info->szText[std::min<std::size_t>(callbackText.size(), 79)] = 0;
                info->uFlags |= callbackFlags;
                return 0;
            }
            if (header->code == TTN_SHOW && placeOnShow) {
                // Moves the tip without touching its size, which the control has already set by
                // now. The TRUE that follows tells the control that the owner chose the position,
                // so it must not apply its default one.
                SetWindowPos(tip, nullptr, placeAt.x, placeAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return TRUE;
            }
            return std::nullopt;
        };
        tip = MakeTip(TTS_ALWAYSTIP);
    }

    // Created with no size and no position: the control works out both when it shows a tip.
    // Without TTS_ALWAYSTIP in the style, tips depend on the owner being active.
    HWND MakeTip(DWORD style) {
        return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, 0, 0, 0, 0, owner, nullptr,
                               nullptr, nullptr);
    }

    // Tool A is added first, which fixes its index for enumeration at 0 and B's at 1. A failed
    // ASSERT here leaves this helper but not the calling test, which then goes on with fewer
    // tools.
    void AddRectTools() {
        TOOLINFOW a = Info(owner, kToolA, 0, Text(u"Alpha"), kRectA);
        TOOLINFOW b = Info(owner, kToolB, 0, Text(u"Beta"), kRectB);
        ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&a)));
        ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&b)));
    }

    // Hands the tooltip a message as an application's message loop would through TTM_RELAYEVENT.
    // The coordinates are relative to the window in hwnd, the owner unless another is given. The
    // owner's own procedure doesn't see the message, and the system pointer isn't moved.
    void Relay(UINT msg, int x, int y, HWND from = nullptr) {
        MSG m{};
        m.hwnd = from ? from : owner;
        m.message = msg;
        m.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    void Move(int x, int y) { Relay(WM_MOUSEMOVE, x, y); }

    // Moving the clock makes timers due, and pumping lets them be handled. Without the pump a test
    // would look at the tip before the control had reacted to the new time.
    void Advance(std::uint64_t ms) {
        qvtest::AdvanceClock(ms);
        qvtest::PumpUntilIdle();
    }

    bool Visible() const { return IsWindowVisible(tip) != FALSE; }
    RECT TipRect() const {
        RECT r{};
        GetWindowRect(tip, &r);
        return r;
    }
    // Works in two steps: the first message fills in the window and id of the tool on show, the
    // second uses them to fetch the text. For a callback tool the second step makes the control
    // send another TTN_GETDISPINFOW, which tests that count requests have to include.
    std::u16string CurrentText() {
        WCHAR buffer[100] = {};
        TOOLINFOW ti = Info(nullptr, 0);
        if (!SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) return u"<none>";
        ti.lpszText = buffer;
        SendMessageW(tip, TTM_GETTEXTW, 100, reinterpret_cast<LPARAM>(&ti));
        return buffer;
    }
    int Count(UINT code) const { return static_cast<int>(std::count(notes.begin(), notes.end(), code)); }
};

// ---- delays -------------------------------------------------------------------------------

TEST_F(ToolTipTest, DelayTimesFollowTheDoubleClickTimeUntilSet) {
    // Unset delays derive from the double-click time: the initial delay equals it, autopop is ten
    // times it and reshow a fifth. So 500 gives 500, 5000 and 100, and 300 gives 300, 3000 and 60.
    auto get = [&](WPARAM kind) { return SendMessageW(tip, TTM_GETDELAYTIME, kind, 0); };
    EXPECT_EQ(get(TTDT_INITIAL), 500);
    EXPECT_EQ(get(TTDT_AUTOPOP), 5000);
    EXPECT_EQ(get(TTDT_RESHOW), 100);
    SetDoubleClickTime(300);
    EXPECT_EQ(get(TTDT_INITIAL), 300);
    EXPECT_EQ(get(TTDT_AUTOPOP), 3000);
    EXPECT_EQ(get(TTDT_RESHOW), 60);

    // Setting one delay detaches that one alone. Autopop still follows the double-click time of
    // 300 and stays 3000, not ten times the new initial delay of 50.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(50, 0));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(7, 0));
    EXPECT_EQ(get(TTDT_INITIAL), 50);
    EXPECT_EQ(get(TTDT_RESHOW), 7);
    EXPECT_EQ(get(TTDT_AUTOPOP), 3000);
    // A value of -1 drops the explicit setting, so the initial delay is derived from the
    // double-click time again.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, -1);
    EXPECT_EQ(get(TTDT_INITIAL), 300);

    // TTDT_AUTOMATIC sets all three in the usual proportions from one number: 200 gives 200, 2000
    // and 40. The explicit reshow delay of 7 is replaced as well.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(200, 0));
    EXPECT_EQ(get(TTDT_INITIAL), 200);
    EXPECT_EQ(get(TTDT_AUTOPOP), 2000);
    EXPECT_EQ(get(TTDT_RESHOW), 40);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
    EXPECT_EQ(get(TTDT_INITIAL), 300);
    EXPECT_EQ(get(TTDT_AUTOPOP), 3000);
    EXPECT_EQ(get(TTDT_RESHOW), 60);
}

TEST_F(ToolTipTest, TipAppearsAfterTheInitialDelayAndPopsAfterTheAutopopDelay) {
    AddRectTools();
    Move(20, 20);
    // One millisecond short of the initial delay, so this and the next step pin the moment of
    // appearance to exactly 500.
    Advance(499);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(notes.empty());
    Advance(1);
    ASSERT_TRUE(Visible());
    // TTN_SHOW is the sole notification: a tool with its own text causes no TTN_GETDISPINFOW.
    EXPECT_EQ(notes, (std::vector<UINT>{TTN_SHOW}));
    EXPECT_EQ(headers[0].idFrom, kToolA);
    EXPECT_EQ(CurrentText(), u"Alpha");
    // Below the pointer at its default place, on top of everything, not activated.
    const RECT r = TipRect();
    // The 100 is the owner's screen position and the first 20 the pointer's place in it. The
    // further 20 in the vertical sum is the distance kept below the pointer.
    EXPECT_EQ(r.left, 100 + 20);
    EXPECT_EQ(r.top, 100 + 20 + 20);
    EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetActiveWindow(), owner);

    Move(21, 20);  // moving within the tool keeps it
    // 4998 and 2 add up to the autopop delay of 5000, so the tip is seen on both sides of its
    // time-out.
    Advance(4998);
    EXPECT_TRUE(Visible());
    Advance(2);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(notes, (std::vector<UINT>{TTN_SHOW, TTN_POP}));
    // Timed out: it does not come back while the pointer stays on the tool.
    Move(22, 21);
    // Four times the initial delay: if the small move had started a new wait, the tip would be
    // back by now.
    Advance(2000);
    EXPECT_FALSE(Visible());
}

TEST_F(ToolTipTest, WindowTextIsTheTextShown) {
    AddRectTools();
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    WCHAR text[32] = {};
    // The return value counts characters without the terminator, 5 for "Alpha".
    EXPECT_EQ(GetWindowTextW(tip, text, 32), 5);
    EXPECT_EQ(std::u16string(text), u"Alpha");
    Move(80, 20);
    // The reshow delay is enough here because A's tip was still on show when the pointer reached
    // B.
    Advance(100);
    ASSERT_TRUE(Visible());
    GetWindowTextW(tip, text, 32);
    EXPECT_EQ(std::u16string(text), u"Beta");
}

// Tools added with the same window and id are told apart by the pointer: each shows its own
// text, while the messages that name a tool by its id find the first.
TEST_F(ToolTipTest, ToolsSharingAnIdEachShowTheirOwnText) {
    TOOLINFOW a = Info(owner, kToolA, 0, Text(u"Alpha"), kRectA);
    // Same window and same id as the first tool; the rectangle and the text are what differ.
    TOOLINFOW b = Info(owner, kToolA, 0, Text(u"Beta"), kRectB);
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&a)));
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&b)));
    WCHAR text[32] = {};
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    GetWindowTextW(tip, text, 32);
    EXPECT_EQ(std::u16string(text), u"Alpha");
    Move(80, 20);
    // The tip goes although window and id match on both sides. A change of tool must therefore be
    // judged by the tool entry itself, not by comparing ids.
    EXPECT_FALSE(Visible());
    Advance(100);
    ASSERT_TRUE(Visible());
    GetWindowTextW(tip, text, 32);
    EXPECT_EQ(std::u16string(text), u"Beta");
    WCHAR buffer[32] = {};
    // No rectangle or pointer position comes with this request, so the id is all there is to go by
    // and the tool added first answers.
    TOOLINFOW named = Info(owner, kToolA);
    named.lpszText = buffer;
    SendMessageW(tip, TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&named));
    EXPECT_EQ(std::u16string(buffer), u"Alpha");
}

TEST_F(ToolTipTest, EveryMoveRestartsTheWaitAndAStraightMoveToAnotherToolUsesTheReshowDelay) {
    AddRectTools();
    Move(20, 20);
    Advance(300);
    Move(25, 20);
    // 600 ms have passed since the first move but just 300 since the second, so nothing shows.
    // Another 200 completes the 500 counted from the second move.
    Advance(300);
    EXPECT_FALSE(Visible());
    Advance(200);
    ASSERT_TRUE(Visible());

    Move(80, 20);  // onto tool B while A's tip is on show
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Count(TTN_POP), 1);
    Advance(99);
    EXPECT_FALSE(Visible());
    Advance(1);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(CurrentText(), u"Beta");

    // The point is still inside the owner but outside both rectangles. Passing over empty space
    // ends the run of tips, which is why the return to A doesn't get the short reshow delay.
    Move(200, 150);  // off every tool
    EXPECT_FALSE(Visible());
    Move(20, 20);  // the next tip waits the whole initial delay again
    Advance(499);
    EXPECT_FALSE(Visible());
    Advance(1);
    EXPECT_TRUE(Visible());
}

TEST_F(ToolTipTest, AButtonPutsTheTipAwayUntilThePointerChangesTool) {
    AddRectTools();
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    // The button takes the tip away and also marks the tool as done: the release, a move within
    // the tool and twice the initial delay don't bring it back.
    Relay(WM_LBUTTONDOWN, 20, 20);
    EXPECT_FALSE(Visible());
    Relay(WM_LBUTTONUP, 20, 20);
    Move(21, 21);
    Advance(1000);
    EXPECT_FALSE(Visible());
    // A button before the tip appears cancels the wait too.
    Move(80, 20);
    // Well short of the initial delay of 500, so the button arrives while the wait is still
    // running.
    Advance(200);
    Relay(WM_RBUTTONDOWN, 80, 20);
    Advance(1000);
    EXPECT_FALSE(Visible());
    // Tool A works again although a button dismissed it earlier, because the pointer has been on
    // another tool since.
    Move(20, 20);
    Advance(500);
    EXPECT_TRUE(Visible());
}

TEST_F(ToolTipTest, WindowToolsAndTheLeaveCheckWithRealInput) {
    HWND child = Create(WS_CHILD | WS_VISIBLE, 150, 50, 40, 40, owner, 5);
    // With TTF_IDISHWND the id is the child's window handle and the whole child is the tool; hwnd
    // still names the owner, which receives the notifications.
    TOOLINFOW ti = Info(owner, reinterpret_cast<UINT_PTR>(child), TTF_IDISHWND | TTF_SUBCLASS, Text(u"Child"));
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    // TTF_SUBCLASS: the control sees the child's mouse messages without TTM_RELAYEVENT.
    qvtest::MovePointer(100 + 160, 100 + 60);
    qvtest::PumpUntilIdle();
    Advance(500);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(headers.back().idFrom, reinterpret_cast<UINT_PTR>(child));
    // Leaving for a place where nobody relays anything still takes the tip away.
    qvtest::MovePointer(5, 5);
    qvtest::PumpUntilIdle();
    Advance(kLeaveCheckForTest);
    EXPECT_FALSE(Visible());

    // Clearing the flag, or deleting the tool, gives the child its own procedure back.
    ti.uFlags = TTF_IDISHWND;
    SendMessageW(tip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    // Subclassing replaces the child's window procedure, so comparing the procedure with the one
    // the window was created with shows whether the control is still hooked in.
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    SendMessageW(tip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_NE(GetWindowLongPtrW(child, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
}

// ---- activation ---------------------------------------------------------------------------

TEST_F(ToolTipTest, WithoutAlwaysTipTheOwnerMustBeActive) {
    // The fixture's tooltip has TTS_ALWAYSTIP, which would hide the effect tested here.
    DestroyWindow(tip);
    tip = MakeTip(0);
    AddRectTools();
    HWND other = Create(WS_POPUP | WS_VISIBLE, 600, 600, 50, 50);
    SetActiveWindow(other);
    Move(20, 20);
    Advance(1000);
    EXPECT_FALSE(Visible());
    SetActiveWindow(owner);
    // The earlier wait ran out while another window was active. This move starts a new one, which
    // takes the full initial delay.
    Move(21, 20);
    Advance(500);
    EXPECT_TRUE(Visible());
}

TEST_F(ToolTipTest, DeactivatedControlHidesAndStaysHidden) {
    AddRectTools();
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
    EXPECT_FALSE(Visible());
    // Pointing at a different tool would normally bring a tip after the reshow delay; a
    // deactivated control must ignore it.
    Move(80, 20);
    Advance(1000);
    EXPECT_FALSE(Visible());
    SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    // After reactivation the next move starts an ordinary wait with the full initial delay.
    Move(81, 20);
    Advance(500);
    EXPECT_TRUE(Visible());
    SendMessageW(tip, TTM_POP, 0, 0);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(notes.back(), TTN_POP);
}

// ---- texts -------------------------------------------------------------------------------

TEST_F(ToolTipTest, CallbackTextIsAskedOfTheToolWindowEachTimeUnlessKept) {
    TOOLINFOW ti = Info(owner, kToolA, 0, LPSTR_TEXTCALLBACKW, kRectA);
    // Read back at the end of the test, to show that replacing the tool's text leaves its lParam
    // alone.
    ti.lParam = 77;
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    // The text is requested before TTN_SHOW, since the control needs it to decide whether there is
    // a tip to show and how large.
    ASSERT_EQ(notes.front(), TTN_GETDISPINFOW);
    EXPECT_EQ(headers.front().hwndFrom, tip);
    EXPECT_EQ(headers.front().idFrom, kToolA);
    // The tooltip was created without a control id, so wParam is 0. The tool's id travels in the
    // header's idFrom.
    EXPECT_EQ(noteParams.front(), 0u);
    EXPECT_EQ(CurrentText(), u"From the owner");  // TTM_GETTEXTW asks again
    // One request came from showing the tip, the other from CurrentText.
    EXPECT_EQ(Count(TTN_GETDISPINFOW), 2);

    // TTF_DI_SETITEM: the answer becomes the tool's own text.
    callbackFlags = TTF_DI_SETITEM;
    callbackText = u"Kept";
    SendMessageW(tip, TTM_POP, 0, 0);
    // There is no tool B in this test, so this move leaves the tool altogether. That is needed
    // before A's tip can come up again after TTM_POP.
    Move(80, 20);
    Move(20, 20);
    Advance(500);
    EXPECT_EQ(CurrentText(), u"Kept");
    const int asked = Count(TTN_GETDISPINFOW);
    // Would turn up in the next CurrentText if the control asked the owner again.
    callbackText = u"Ignored";
    EXPECT_EQ(CurrentText(), u"Kept");
    EXPECT_EQ(Count(TTN_GETDISPINFOW), asked);
    // TTM_GETTOOLINFOW is given no buffer size. It writes up to 79 characters and a terminator, so
    // 80 is the least that is sure to be enough.
    WCHAR buffer[80];
    TOOLINFOW got = Info(owner, kToolA, 0, buffer);
    ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(std::u16string(buffer), u"Kept");
    EXPECT_EQ(got.lParam, 77);
}

// A string table block (RT_STRING) of the strings `first` onwards, the others empty.
imagetest::Bytes StringBlock(std::initializer_list<std::u16string> strings, int first) {
    imagetest::Bytes b;
    std::vector<std::u16string> all(16);
    int i = first;
    for (const std::u16string& text : strings) all[static_cast<std::size_t>(i++)] = text;
    for (const std::u16string& text : all) {
        imagetest::PutWord(b, static_cast<WORD>(text.size()));
        for (char16_t c : text) imagetest::PutWord(b, c);
    }
    return b;
}

TEST_F(ToolTipTest, TextsFromStringResources) {
    imagetest::ResWriter resources;
    // Type 6 is RT_STRING. Block 1 holds the string ids 0 to 15, so slot 5 of the block is string
    // id 5.
    resources.Add(6, 1, StringBlock({u"From a resource", u"Another one"}, 5));  // strings 5 and 6
    const imagetest::Bytes image = resources.bytes();
    qvtest::SetHostResources(image.data(), image.size());
    TOOLINFOW ti = Info(owner, kToolA, 0, MAKEINTRESOURCEW(5), kRectA);
    ti.hinst = GetModuleHandleW(nullptr);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(CurrentText(), u"From a resource");

    // A callback may answer with a resource too.
    callbackResource = 6;
    TOOLINFOW cb = Info(owner, kToolB, 0, LPSTR_TEXTCALLBACKW, kRectB);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&cb));
    Move(80, 20);
    // The first tool's tip is on show, so the reshow delay applies.
    Advance(100);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(CurrentText(), u"Another one");
    // Takes the resources away while image, whose bytes were handed over by pointer, still exists,
    // and leaves none behind for later tests.
    qvtest::SetHostResources(nullptr, 0);
}

TEST_F(ToolTipTest, EmptyTextShowsNoTip) {
    // An empty answer to the callback ends the attempt: the tip stays hidden and the owner isn't
    // sent TTN_SHOW either.
    callbackText = u"";
    TOOLINFOW ti = Info(owner, kToolA, 0, LPSTR_TEXTCALLBACKW, kRectA);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    Move(20, 20);
    Advance(500);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Count(TTN_SHOW), 0);
}

TEST_F(ToolTipTest, PrefixesAndTabsAreStrippedUnlessNoPrefix) {
    // Adds a tool, measures its tip and deletes it again, so the same id can serve for the next
    // text. The result is the low word of the bubble size, the width; equal widths stand for equal
    // displayed text.
    auto bubble = [&](HWND t, LPWSTR text) {
        TOOLINFOW ti = Info(owner, kToolA, 0, text, kRectA);
        SendMessageW(t, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        LRESULT size = SendMessageW(t, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessageW(t, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        return LOWORD(static_cast<DWORD_PTR>(size));
    };
    // The ampersand is dropped and the text ends at the tab, which leaves "Save".
    EXPECT_EQ(bubble(tip, Text(u"&Save\tCtrl+S")), bubble(tip, Text(u"Save")));
    HWND raw = MakeTip(TTS_ALWAYSTIP | TTS_NOPREFIX);
    // A doubled ampersand stands for one literal ampersand when prefixes are processed. With
    // TTS_NOPREFIX a single one is shown as it is, so both tips read "A&B".
    EXPECT_EQ(bubble(tip, Text(u"A&&B")), bubble(raw, Text(u"A&B")));
    EXPECT_GT(bubble(raw, Text(u"&Save\tCtrl+S")), bubble(raw, Text(u"Save")));
}

TEST_F(ToolTipTest, MaxTipWidthWrapsAtSpaces) {
    TOOLINFOW ti = Info(owner, kToolA, 0, Text(u"one two three four five six"), kRectA);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // Packs the width into the low word and the height into the high word. It measures anew on
    // every call, so it picks up later changes to the width limit and the text.
    auto size = [&] { return static_cast<DWORD>(SendMessageW(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti))); };
    const DWORD wide = size();
    // The message returns the previous limit; -1 means none was set, which is the single-line
    // state in which wide was measured.
    EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 60), -1);
    EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 60);
    const DWORD narrow = size();
    EXPECT_LE(LOWORD(narrow), 60);
    EXPECT_LT(LOWORD(narrow), LOWORD(wide));
    EXPECT_GE(HIWORD(narrow), HIWORD(wide) * 2);
    // A line break counts only in a multi-line tip.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 1000);
    TOOLINFOW two = Info(owner, kToolA, 0, Text(u"one\ntwo"));
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&two));
    EXPECT_GT(HIWORD(size()), HIWORD(wide));
}

// ---- placement ---------------------------------------------------------------------------

TEST_F(ToolTipTest, OwnerThatAnswersTtnShowPlacesTheTip) {
    AddRectTools();
    placeOnShow = true;
    RECT text{200, 300, 260, 315};
    // Turns the rectangle wanted for the text into the window rectangle around it. With 3 pixels
    // on each side, (200, 300) becomes (197, 297), and that corner is where the hook puts the tip.
    ASSERT_TRUE(SendMessageW(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
    placeAt = POINT{text.left, text.top};
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(TipRect().left, placeAt.x);
    EXPECT_EQ(TipRect().top, placeAt.y);
    // The size was set before the owner was asked, so it could place the tip exactly.
    RECT window = TipRect();
    RECT back = window;
    SendMessageW(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.left, 200);
    EXPECT_EQ(back.top, 300);
}

TEST_F(ToolTipTest, TipStaysOnTheScreen) {
    // The owner now reaches to x 1280 and y 1024 on the screen, so a tip placed below and to the
    // right of the pointer has no room.
    MoveWindow(owner, 1200, 990, 80, 34, FALSE);
    TOOLINFOW ti = Info(owner, kToolA, 0, Text(u"A rather long text near the corner"), RECT{0, 0, 80, 34});
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    Move(70, 30);
    Advance(500);
    ASSERT_TRUE(Visible());
    const RECT r = TipRect();
    // The pointer is at screen (1270, 1020). The tip is shifted left until its right edge meets
    // 1280, and since the usual place would start at y 1040, it goes above with its bottom at the
    // pointer's 1020.
    EXPECT_EQ(r.right, 1280);
    EXPECT_EQ(r.bottom, 990 + 30);  // above the pointer: no room below it
}

TEST_F(ToolTipTest, CenteredTipSitsBelowItsTool) {
    TOOLINFOW ti = Info(owner, kToolA, TTF_CENTERTIP, Text(u"Centred"), kRectA);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // Near the tool's corner on purpose: a tip centred on the pointer would have its middle near x
    // 112 instead of the tool's 135.
    Move(12, 12);
    Advance(500);
    ASSERT_TRUE(Visible());
    const RECT r = TipRect();
    // 130, directly at the tool's lower edge, without the gap that a tip below the pointer gets.
    EXPECT_EQ(r.top, 100 + kRectA.bottom);
    EXPECT_EQ((r.left + r.right) / 2, 100 + (kRectA.left + kRectA.right) / 2);
}

TEST_F(ToolTipTest, AdjustRectTurnsTextRectanglesIntoWindowRectanglesAndBack) {
    RECT r{100, 100, 150, 113};
    ASSERT_TRUE(SendMessageW(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    // One pixel of border and the text inset on every side.
    EXPECT_EQ(r.left, 100 - 1 - 2);
    EXPECT_EQ(r.top, 100 - 1 - 2);
    EXPECT_EQ(r.right, 150 + 1 + 2);
    EXPECT_EQ(r.bottom, 113 + 1 + 2);
    ASSERT_TRUE(SendMessageW(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 113);
    // The margin comes on top of the 3 pixels of border and inset. The left edge moves from 100 to
    // 93 and the right from 150 to 159, which also shows that left and right aren't swapped.
    RECT margin{4, 1, 6, 3};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    ASSERT_TRUE(SendMessageW(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(r.left, 100 - 3 - 4);
    EXPECT_EQ(r.right, 150 + 3 + 6);
    // A null rectangle is refused with FALSE.
    EXPECT_FALSE(SendMessageW(tip, TTM_ADJUSTRECT, TRUE, 0));
}

TEST_F(ToolTipTest, TrackingTipSitsAtItsTrackPosition) {
    TOOLINFOW ti = Info(owner, kToolA, TTF_TRACK | TTF_ABSOLUTE, Text(u"Tracked"));
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // Sent before activation, so the tip appears at this place at once. TTF_ABSOLUTE makes it use
    // the coordinates exactly as given, with no pointer offset.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(400, 300));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    // Neither a pointer move nor a step of the clock was needed: a tracking tip is shown by
    // TTM_TRACKACTIVATE itself.
    ASSERT_TRUE(Visible());
    EXPECT_EQ(TipRect().left, 400);
    EXPECT_EQ(TipRect().top, 300);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(420, 310));
    EXPECT_EQ(TipRect().left, 420);
    Advance(60000);  // no time-out for a tracking tip
    EXPECT_TRUE(Visible());
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(Visible());
}

TEST_F(ToolTipTest, TransparentToolsLetThePointerThrough) {
    TOOLINFOW ti = Info(owner, kToolA, TTF_TRANSPARENT, Text(u"Over the item"), kRectA);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    placeOnShow = true;
    placeAt = POINT{100 + 10, 100 + 10};  // right over the tool
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    // In screen coordinates, two pixels inside the tip's corner at (110, 110) and also over the
    // tool beneath.
    const POINT over{112, 112};
    EXPECT_EQ(SendMessageW(tip, WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y)), HTTRANSPARENT);
    // HTTRANSPARENT makes the window search pass on to the window below, so clicks reach the item
    // the tip covers.
    EXPECT_EQ(WindowFromPoint(over), owner);
    // Without the flag the tip is hit itself.
    ti.uFlags = 0;
    SendMessageW(tip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(WindowFromPoint(over), tip);
}

// ---- tools -------------------------------------------------------------------------------

TEST_F(ToolTipTest, ToolsAreCountedEnumeratedDescribedAndDeleted) {
    AddRectTools();
    HWND child = Create(WS_CHILD | WS_VISIBLE, 150, 50, 40, 40, owner, 5);
    TOOLINFOW w = Info(owner, reinterpret_cast<UINT_PTR>(child), TTF_IDISHWND, Text(u"Child"));
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&w));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 3);

    WCHAR buffer[80] = {};
    // Enumeration goes by the index in wParam, so window and id can stay empty; the control fills
    // them in.
    TOOLINFOW e = Info(nullptr, 0, 0, buffer);
    ASSERT_TRUE(SendMessageW(tip, TTM_ENUMTOOLSW, 1, reinterpret_cast<LPARAM>(&e)));
    EXPECT_EQ(e.uId, kToolB);
    EXPECT_EQ(e.hwnd, owner);
    EXPECT_EQ(e.rect.left, kRectB.left);
    EXPECT_EQ(std::u16string(buffer), u"Beta");
    ASSERT_TRUE(SendMessageW(tip, TTM_ENUMTOOLSW, 2, reinterpret_cast<LPARAM>(&e)));
    EXPECT_EQ(e.uFlags, TTF_IDISHWND);
    // Indexes start at 0, so with three tools 3 is the first one past the end.
    EXPECT_FALSE(SendMessageW(tip, TTM_ENUMTOOLSW, 3, reinterpret_cast<LPARAM>(&e)));

    // Hit testing: rectangles within the window, the window tool anywhere in its window.
    TTHITTESTINFOW hit{};
    hit.hwnd = owner;
    // The point is relative to the window in hit.hwnd, which is why the child below is tested with
    // its own small coordinates.
    hit.pt = POINT{80, 15};
    ASSERT_TRUE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.ti.uId, kToolB);
    hit.hwnd = child;
    hit.pt = POINT{3, 3};
    ASSERT_TRUE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.ti.uId, reinterpret_cast<UINT_PTR>(child));
    hit.hwnd = owner;
    // In the gap between the two rectangles, so no tool is hit yet.
    hit.pt = POINT{65, 15};
    EXPECT_FALSE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));

    // Tool B now covers x 60 to 70. The hit test that follows reuses the unchanged point (65, 15),
    // which failed before the move.
    TOOLINFOW moved = Info(owner, kToolB, 0, nullptr, RECT{60, 10, 70, 30});
    SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&moved));
    ASSERT_TRUE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));

    TOOLINFOW gone = Info(owner, kToolA);
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&gone));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_FALSE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&gone)));
}

TEST_F(ToolTipTest, ToolInfoSizesAndTextLimits) {
    // Longer than the 79 characters TTM_GETTOOLINFOW returns, so a cut by that message can be told
    // from a cut when the text is stored.
    std::u16string longText(120, u'x');
    TOOLINFOW ti = Info(owner, kToolA, 0, longText.data(), kRectA);
    ti.cbSize = TTTOOLINFOW_V1_SIZE;  // no lParam in the oldest layout
    // Lies beyond the size stated in cbSize, so the control must not read it; the tool's lParam
    // comes back as 0 further down.
    ti.lParam = 5;
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));

    WCHAR buffer[200];
    // The marks show how far the control writes. Index 80 is the first character past the 80 it
    // may use.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    TOOLINFOW got = Info(owner, kToolA, 0, buffer);
    got.lParam = 99;
    ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.lParam, 0);  // stored as none
    EXPECT_EQ(std::u16string(buffer).size(), 79u);
    EXPECT_EQ(buffer[80], u'#');

    // TTM_GETTEXTW copies as much as the caller says it has room for.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // 150 leaves room for all 120 characters and the terminator. The full text coming back proves
    // that the control kept all of it.
    SendMessageW(tip, TTM_GETTEXTW, 150, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(std::u16string(buffer), longText);
    // The limit includes the terminator, so 4 yields three characters.
    SendMessageW(tip, TTM_GETTEXTW, 4, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(std::u16string(buffer), u"xxx");

    TOOLINFOW update = Info(owner, kToolA, 0, Text(u"New"));
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&update));
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(std::u16string(buffer), u"New");

    // Callback and resource texts are reported as such.
    TOOLINFOW cb = Info(owner, kToolA, 0, LPSTR_TEXTCALLBACKW, kRectA);
    SendMessageW(tip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&cb));
    got.lpszText = buffer;
    SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&got));
    // The control replaces the pointer in the structure instead of writing into the buffer it
    // pointed to.
    EXPECT_EQ(got.lpszText, LPSTR_TEXTCALLBACKW);

    TOOLINFOW bad = Info(owner, kToolB, 0, Text(u"x"));
    // One byte less than the oldest layout, the smallest size accepted.
    bad.cbSize = TTTOOLINFOW_V1_SIZE - 1;
    EXPECT_FALSE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&bad)));
    EXPECT_FALSE(SendMessageW(tip, TTM_ADDTOOLW, 0, 0));
    // The rejected calls above added nothing; just the first tool is there.
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(ToolTipTest, CurrentToolIsTheOneOnShow) {
    AddRectTools();
    // With a null lParam the message simply tells whether a tool is current.
    EXPECT_FALSE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, 0));
    Move(80, 20);
    Advance(500);
    EXPECT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, 0));
    TOOLINFOW ti = Info(nullptr, 0);
    ASSERT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(ti.uId, kToolB);
    // Deleting the tool on show takes its tip away.
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, 0));
}

TEST_F(ToolTipTest, PopUpShowsAtOnce) {
    AddRectTools();
    // Makes A the tool under the pointer. TTM_POPUP then skips the rest of the wait, so the clock
    // isn't moved at all.
    Move(20, 20);
    SendMessageW(tip, TTM_POPUP, 0, 0);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(CurrentText(), u"Alpha");
}

// ---- looks -------------------------------------------------------------------------------

TEST_F(ToolTipTest, PaintsBorderBackgroundAndTextInTheInfoColours) {
    // Three clearly different colours, so a pixel tells which part of the tip painted it.
    qvtest::SetSysColor(COLOR_INFOBK, RGB(255, 255, 200));
    qvtest::SetSysColor(COLOR_INFOTEXT, RGB(200, 0, 0));
    qvtest::SetSysColor(COLOR_WINDOWFRAME, RGB(0, 0, 90));
    AddRectTools();
    Move(20, 20);
    Advance(500);
    ASSERT_TRUE(Visible());
    const qvtest::Image image = qvtest::CaptureWindow(tip);
    // Guards the checks below: in a tip with almost no area the loops would pass without testing
    // anything.
    ASSERT_GT(image.width, 8);
    ASSERT_GT(image.height, 8);
    for (int x = 0; x < image.width; ++x) {
        EXPECT_EQ(image.At(x, 0), RGB(0, 0, 90));
        EXPECT_EQ(image.At(x, image.height - 1), RGB(0, 0, 90));
    }
    // The text sits inside the inset, in the text colour; the rest is background.
    RECT text{0, 0, image.width, image.height};
    // Shrinks the whole window to the area of the text, in the same coordinates as the captured
    // image because the rectangle starts at (0, 0).
    SendMessageW(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&text));
    int inked = 0, exact = 0;
    for (int y = 1; y < image.height - 1; ++y)
        for (int x = 1; x < image.width - 1; ++x) {
            const COLORREF c = image.At(x, y);
            const bool inside = x >= text.left && x < text.right && y >= text.top && y < text.bottom;
            if (!inside) {
                EXPECT_EQ(c, RGB(255, 255, 200)) << x << "," << y;
                continue;
            }
            // Counts blended pixels at glyph edges too, while exact takes just the pure text
            // colour. That way smoothed text passes, but text in a wrong colour doesn't.
            if (c != RGB(255, 255, 200)) ++inked;
            if (c == RGB(200, 0, 0)) ++exact;
        }
    EXPECT_GT(inked, 20);
    EXPECT_GT(exact, 0);
    // TTM_SETTIPBKCOLOR overrides the system colour.
    SendMessageW(tip, TTM_SETTIPBKCOLOR, RGB(10, 20, 30), 0);
    SendMessageW(tip, TTM_UPDATE, 0, 0);
    qvtest::PumpUntilIdle();
    // The pixel just inside the border corner belongs to the inset, so no glyph can cover it.
    EXPECT_EQ(qvtest::CaptureWindow(tip).At(1, 1), RGB(10, 20, 30));
}

TEST_F(ToolTipTest, FontComesFromWmSetFontAndSizesTheTip) {
    // A font is reported even before WM_SETFONT has been sent.
    EXPECT_NE(SendMessageW(tip, WM_GETFONT, 0, 0), 0);
    TOOLINFOW ti = Info(owner, kToolA, 0, Text(u"Sized"), kRectA);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    const auto before = static_cast<DWORD>(SendMessageW(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti)));
    LOGFONTW lf{};
    // A negative height asks for a character height of 24 pixels, not counting the internal
    // leading.
    lf.lfHeight = -24;
    std::u16string face = u"Tahoma";
    // copy() adds no terminator; the zeroed LOGFONTW supplies it.
    face.copy(lf.lfFaceName, face.size());
    HFONT big = CreateFontIndirectW(&lf);
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(big), FALSE);
    EXPECT_EQ(SendMessageW(tip, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    const auto after = static_cast<DWORD>(SendMessageW(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_GT(HIWORD(after), HIWORD(before) + 8);
    EXPECT_GT(LOWORD(after), LOWORD(before));
    // WM_SETFONT doesn't hand over ownership, so the test deletes the font itself, and the control
    // that still uses it has to go first.
    DestroyWindow(tip);
    DeleteObject(big);
}

TEST_F(ToolTipTest, ControlIsABorderedPopupToolWindow) {
    // Created with neither style nor extended style, so the popup, border and tool window bits
    // found below must come from the control itself.
    HWND t = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, 0, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    const auto style = static_cast<DWORD>(GetWindowLongW(t, GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_TRUE(GetWindowLongW(t, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindow(t, GW_OWNER), owner);
}

}  // namespace
