// The WH_CBT creation hook: called before the new window's first message, newest hook first,
// and able to refuse the window.
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// Hook procedures are plain functions and cannot capture, so they report through these globals.
// SetUp resets them for each test.
std::vector<std::string> g_seen;
HWND g_created = nullptr;
LRESULT g_refuse = 0;

LRESULT First(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        g_created = reinterpret_cast<HWND>(wParam);
        auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        // Records the width asked for and the number of messages logged for the window so far:
        // "first 40 0" means width 40 and no message yet.
        g_seen.push_back("first " + std::to_string(cbt->lpcs->cx) + " " +
                         std::to_string(TheLog().Messages(g_created).size()));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT Second(int code, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back("second");
    // The rest of the chain runs before the answer is chosen, so First still notes the handle of a
    // window that is then refused.
    const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
    return g_refuse ? g_refuse : next;
}

class HookTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_seen.clear();
        g_created = nullptr;
        g_refuse = 0;
    }
};

TEST_F(HookTest, CreationHooksRunNewestFirstBeforeTheFirstMessage) {
    HHOOK a = SetWindowsHookExW(WH_CBT, &First, nullptr, GetCurrentThreadId());
    HHOOK b = SetWindowsHookExW(WH_CBT, &Second, nullptr, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    HWND w = Create(WS_POPUP, 0, 0, 40, 30);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(g_created, w);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"second", "first 40 0"}));

    // A non-zero answer refuses the window.
    g_refuse = 1;
    g_seen.clear();
    EXPECT_EQ(Create(WS_POPUP, 0, 0, 10, 10), nullptr);
    // g_created now holds the refused window's handle, which First stored in that same attempt.
    EXPECT_FALSE(IsWindow(g_created));

    EXPECT_TRUE(UnhookWindowsHookEx(b));
    EXPECT_FALSE(UnhookWindowsHookEx(b));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_HANDLE);
    g_seen.clear();
    // g_refuse is still 1, but Second is unhooked, so nothing refuses this window.
    Create(WS_POPUP, 0, 0, 5, 5);
    EXPECT_EQ(g_seen, std::vector<std::string>{"first 5 0"});
    EXPECT_TRUE(UnhookWindowsHookEx(a));
}

TEST_F(HookTest, UnsupportedHookKindsAreRefused) {
    EXPECT_EQ(SetWindowsHookExW(2, &First, nullptr, 0), nullptr);  // WH_KEYBOARD
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_FILTER);
    EXPECT_EQ(SetWindowsHookExW(WH_CBT, nullptr, nullptr, 0), nullptr);
    // No hook is running, so there is no next procedure and the answer is 0. First would read
    // through the zero lParam if it were reached.
    EXPECT_EQ(CallNextHookEx(nullptr, HCBT_CREATEWND, 0, 0), 0);
}

}  // namespace
