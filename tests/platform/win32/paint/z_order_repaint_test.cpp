// A change of z-order repaints what it shows: a raised window where a window in front of it
// covered it, a window another went behind where they overlap; nothing else.
#include "platform/win32/user/window_test_support.h"
#include "qvtest/screen_capture.h"
#include "win32/window_position.h"

namespace {

using namespace window_test;

constexpr UINT kQuiet = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

int Paints(HWND hwnd) {
    int n = 0;
    for (UINT m : TheLog().Messages(hwnd)) n += m == WM_PAINT ? 1 : 0;
    return n;
}

TEST_F(WindowTest, ReorderingRepaintsTheWindowsItUncovers) {
    const DWORD style = WS_POPUP | WS_VISIBLE;
    HWND apart = Create(style, 400, 400, 50, 50);
    HWND back = Create(style, 0, 0, 100, 100);
    HWND front = Create(style, 50, 50, 100, 100);
    qvtest::PumpUntilIdle();
    ASSERT_EQ(GetWindow(front, GW_HWNDNEXT), back);

    struct Step {
        HWND moved;
        HWND insertAfter;
        int apartPaints, backPaints, frontPaints;
    };
    const Step steps[] = {
        {back, HWND_TOP, 0, 1, 0},      // raised over the window that covered it
        {back, HWND_BOTTOM, 0, 0, 1},   // lowered: the other shows where they overlap
        {apart, HWND_BOTTOM, 0, 0, 0},  // overlaps nothing
        {apart, HWND_TOP, 0, 0, 0},
    };
    for (const Step& s : steps) {
        TheLog().entries.clear();
        ASSERT_TRUE(SetWindowPos(s.moved, s.insertAfter, 0, 0, 0, 0, kQuiet));
        qvtest::PumpUntilIdle();
        EXPECT_EQ(Paints(apart), s.apartPaints);
        EXPECT_EQ(Paints(back), s.backPaints);
        EXPECT_EQ(Paints(front), s.frontPaints);
    }
}

}  // namespace
