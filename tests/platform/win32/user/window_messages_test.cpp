// SendMessageW, DefWindowProcW defaults and RegisterWindowMessageW.
#include <thread>

#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;
using MessageTest = WindowTest;

TEST_F(MessageTest, SendMessageCallsTheProcedureDirectly) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    // Answers with the sum of both parameters, so the result 42 shows that 40 and 2 arrive intact
    // and that the return value comes back.
    TheLog().hook = [](HWND, UINT msg, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (msg == WM_APP) return static_cast<LRESULT>(w + static_cast<WPARAM>(l));
        return std::nullopt;
    };
    TheLog().entries.clear();
    EXPECT_EQ(SendMessageW(h, WM_APP, 40, 2), 42);
    // A single entry means that the procedure ran once, for this message and no other.
    ASSERT_EQ(TheLog().entries.size(), 1u);
    EXPECT_EQ(TheLog().entries[0].hwnd, h);
    EXPECT_EQ(DefWindowProcW(h, WM_APP, 40, 2), 0);  // unknown messages default to 0

    // Clears the last error so that the code read below can only come from the failed send.
    SetLastError(0);
    EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1230)), WM_APP, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // With no procedure to call, the result is 0.
    EXPECT_EQ(CallWindowProcW(nullptr, h, WM_APP, 1, 1), 0);
}

// Its procedure cannot run once its thread has gone.
TEST_F(MessageTest, SendingToAWindowWhoseThreadEndedFails) {
    HWND foreign = nullptr;
    // The join makes sure that the creating thread has ended before the send. Its creation
    // messages are in the log by then and are cleared afterwards.
    std::thread([&] { foreign = Create(WS_POPUP, 0, 0, 10, 10); }).join();
    TheLog().entries.clear();
    EXPECT_EQ(SendMessageW(foreign, WM_APP, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // The failed send never reached the window procedure.
    EXPECT_TRUE(TheLog().entries.empty());
}

TEST_F(MessageTest, DefWindowProcCalculatesTheClientAreaFromTheStyles) {
    struct Case {
        DWORD style;
        DWORD exStyle;
        RECT expected;  // for the window (0, 0, 200, 100)
    };
    // WS_CAPTION contains the dialog frame, so its top is 3 for the frame and 19 for the caption,
    // 22 in all. A sizing frame makes that 4 + 19 = 23, and a tool window's lower caption 3 + 15 =
    // 18. Scroll bars take 16 from the right and the bottom: 199 - 16 = 183 and 99 - 16 = 83.
    const Case cases[] = {
        {WS_POPUP, 0, {0, 0, 200, 100}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
        {WS_POPUP | WS_DLGFRAME, 0, {3, 3, 197, 97}},
        {WS_POPUP | WS_CAPTION, 0, {3, 22, 197, 97}},
        {WS_POPUP | WS_THICKFRAME | WS_CAPTION, 0, {4, 23, 196, 96}},
        {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 197, 97}},
        {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
        {WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, {1, 1, 183, 83}},
    };
    HWND parent = Create(WS_POPUP, 0, 0, 300, 300);
    for (const Case& c : cases) {
        HWND h = Create(c.style, 0, 0, 200, 100, parent, 1, c.exStyle);
        RECT r{0, 0, 200, 100};
        // With wParam FALSE, lParam points to a single rectangle, which is changed in place from
        // window to client area.
        DefWindowProcW(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r.left, c.expected.left) << std::hex << c.style;
        EXPECT_EQ(r.top, c.expected.top) << std::hex << c.style;
        EXPECT_EQ(r.right, c.expected.right) << std::hex << c.style;
        EXPECT_EQ(r.bottom, c.expected.bottom) << std::hex << c.style;
        RECT client{};
        GetClientRect(h, &client);
        EXPECT_EQ(client.right, c.expected.right - c.expected.left);
        NCCALCSIZE_PARAMS params{};
        // With wParam TRUE the rectangle is the first in the structure. It is moved by 10 here, so
        // the top must move by 10 as well.
        params.rgrc[0] = RECT{10, 10, 210, 110};
        DefWindowProcW(h, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        EXPECT_EQ(params.rgrc[0].top, c.expected.top + 10);
        DestroyWindow(h);
    }
    // A window smaller than its frame has an empty client area.
    HWND tiny = Create(WS_POPUP | WS_CAPTION, 0, 0, 5, 5);
    RECT client{};
    GetClientRect(tiny, &client);
    // The caption and frame need more than 5 pixels, and the size stops at 0 instead of going
    // negative.
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
}

TEST_F(MessageTest, RegisteredMessagesAreSharedByName) {
    UINT a = RegisterWindowMessageW(u"QvLib.Refresh");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    // Names are compared without regard to case.
    EXPECT_EQ(RegisterWindowMessageW(u"qvlib.REFRESH"), a);
    UINT b = RegisterWindowMessageW(u"QvLib.Other");
    EXPECT_NE(b, a);
    EXPECT_GE(b, 0xC000u);
    // The error checked below must come from the empty name, not from an earlier call.
    SetLastError(0);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
}

}  // namespace
