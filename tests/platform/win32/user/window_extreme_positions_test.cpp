// Positions and sizes at the ends of the integer range, as a stored placement may hold them:
// the window manager holds them within its range instead of overflowing.
#include <climits>

#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

class ExtremePositionTest : public WindowTest {};

TEST_F(ExtremePositionTest, HugeFiguresAreHeldWithinTheRange) {
    HWND w = Create(WS_POPUP | WS_CAPTION | WS_THICKFRAME, 10, 10, 200, 100);
    struct Case {
        int x, y, cx, cy;
    } cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, 5},
        {-5, 7, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SetWindowPos(w, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE));
        RECT r{};
        GetWindowRect(w, &r);
        EXPECT_LE(r.left, r.right);
        EXPECT_LE(r.top, r.bottom);
        EXPECT_LT(r.right, INT_MAX / 2);
        EXPECT_GT(r.left, INT_MIN / 2);
    }
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_TRUE(SetWindowPlacement(w, &wp));
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_LT(r.left, r.right);
    EXPECT_LT(static_cast<long long>(r.right) - r.left, INT_MAX);
}

}  // namespace
