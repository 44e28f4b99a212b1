// Deferred positioning: positions gathered in a handle and applied together in the order given,
// the last one of a window winning; a failed DeferWindowPos drops the gathering; the client
// area is worked out again at every positioning that gives a size, so a border set since shows.
#include <gtest/gtest.h>

#include <vector>

#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/user.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"

namespace {

// Windows of a logging class are moved through a deferral handle, and the messages they receive
// and the rectangles they end with show when a move takes effect. LoggingProc writes to one global
// log, which is emptied again once the fixture's windows exist, so a test sees what its own calls
// cause. Each successful DeferWindowPos returns the handle to pass to the next one, and
// EndDeferWindowPos uses it up. Rectangles are read back in the coordinates of the parent, the
// same ones the deferred positions are given in.
struct Moved {
    HWND hwnd;
    UINT msg;
};
// Global because a window procedure is a plain function that gets no pointer to the fixture.
std::vector<Moved> g_log;

LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The message is only noted here; it still has to reach DefWindowProcW, which works out the
    // client area for WM_NCCALCSIZE.
    if (msg == WM_WINDOWPOSCHANGED || msg == WM_NCCALCSIZE) g_log.push_back(Moved{hwnd, msg});
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class DeferWindowPosTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_log.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &LoggingProc;
        wc.lpszClassName = u"QvDeferred";
        ASSERT_NE(RegisterClassW(&wc), 0);
        parent = Make(nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
        a = Make(parent, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10);
        b = Make(parent, WS_CHILD | WS_VISIBLE, 0, 20, 10, 10);
        // A top-level window, so it does not share the parent of a and b and cannot join their
        // gathering.
        other = Make(nullptr, WS_POPUP, 0, 0, 10, 10);
        // Creating the windows sends WM_NCCALCSIZE through LoggingProc; without this second
        // clearing the check for an empty log would fail on messages from the set-up.
        g_log.clear();
    }
    HWND Make(HWND owner, DWORD style, int x, int y, int cx, int cy) {
        return CreateWindowExW(0, u"QvDeferred", u"", style, x, y, cx, cy, owner, nullptr, nullptr, nullptr);
    }
    static RECT Placed(HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        // The rectangle is mapped as two points, hence the count of 2. For a window without a
        // parent the target is null and the screen coordinates stay.
        MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static void ExpectRect(HWND h, RECT want) {
        RECT r = Placed(h);
        EXPECT_EQ(r.left, want.left);
        EXPECT_EQ(r.top, want.top);
        EXPECT_EQ(r.right, want.right);
        EXPECT_EQ(r.bottom, want.bottom);
    }
    HWND parent = nullptr, a = nullptr, b = nullptr, other = nullptr;
};

TEST_F(DeferWindowPosTest, GatheredPositionsApplyTogetherAtTheEnd) {
    HDWP dwp = BeginDeferWindowPos(2);
    ASSERT_NE(dwp, nullptr);
    // b goes first although it was made after a, so the order b, a found later can only come from
    // the deferrals. The second entry for a replaces its first: 5 + 30 gives the right edge 35 and
    // 6 + 40 the bottom edge 46.
    dwp = DeferWindowPos(dwp, b, nullptr, 50, 60, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    dwp = DeferWindowPos(dwp, a, nullptr, 1, 2, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    dwp = DeferWindowPos(dwp, a, nullptr, 5, 6, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(dwp, nullptr);
    EXPECT_TRUE(g_log.empty()) << "nothing moves before the end";
    ExpectRect(a, RECT{0, 0, 10, 10});
    EXPECT_TRUE(EndDeferWindowPos(dwp));
    ExpectRect(a, RECT{5, 6, 35, 46});
    ExpectRect(b, RECT{50, 60, 120, 140});
    std::vector<HWND> changed;
    for (const Moved& m : g_log)
        if (m.msg == WM_WINDOWPOSCHANGED) changed.push_back(m.hwnd);
    EXPECT_EQ(changed, (std::vector<HWND>{b, a})) << "in the order given, a window once";
    EXPECT_FALSE(EndDeferWindowPos(dwp)) << "the handle is freed";
}

TEST_F(DeferWindowPosTest, AFailedDeferralDropsTheGathering) {
    EXPECT_EQ(BeginDeferWindowPos(-1), nullptr);
    HDWP dwp = BeginDeferWindowPos(1);
    dwp = DeferWindowPos(dwp, a, nullptr, 5, 5, 10, 10, SWP_NOZORDER);
    ASSERT_NE(dwp, nullptr);
    // The null result is not stored in dwp, so the next line can show that the old handle no
    // longer works and a's accepted move is lost too.
    EXPECT_EQ(DeferWindowPos(dwp, other, nullptr, 1, 1, 1, 1, SWP_NOZORDER), nullptr) << "another parent";
    EXPECT_FALSE(EndDeferWindowPos(dwp));
    ExpectRect(a, RECT{0, 0, 10, 10});
    // Here the gathering is good and the window handle is not; in the next call it is the other
    // way round, and the error code read afterwards belongs to that one.
    EXPECT_EQ(DeferWindowPos(BeginDeferWindowPos(0), reinterpret_cast<HWND>(0x1234), nullptr, 0, 0, 1, 1, 0), nullptr);
    EXPECT_EQ(DeferWindowPos(reinterpret_cast<HDWP>(0x77), a, nullptr, 0, 0, 1, 1, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(DeferWindowPosTest, ABorderSetSinceShowsAtTheNextPositioningWithASize) {
    RECT client{};
    GetClientRect(a, &client);
    EXPECT_EQ(client.right, 10);
    SetWindowLongPtrW(a, GWL_STYLE, GetWindowLongPtrW(a, GWL_STYLE) | WS_BORDER);
    GetClientRect(a, &client);
    EXPECT_EQ(client.right, 10) << "not before it is positioned";
    HDWP dwp = BeginDeferWindowPos(1);
    // The position and size are those a already has. Giving a size, without SWP_NOSIZE, is enough
    // to have the client area worked out again: 10 less a border of 1 on both sides leaves 8.
    dwp = DeferWindowPos(dwp, a, nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(EndDeferWindowPos(dwp));
    GetClientRect(a, &client);
    EXPECT_EQ(client.right, 8);
    EXPECT_EQ(client.bottom, 8);
    SetWindowLongPtrW(a, GWL_STYLE, GetWindowLongPtrW(a, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_BORDER));
    // The same holds for a direct SetWindowPos: with the border gone the client area is back to
    // 10.
    SetWindowPos(a, nullptr, 3, 3, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(a, &client);
    EXPECT_EQ(client.right, 10);
}

}  // namespace
