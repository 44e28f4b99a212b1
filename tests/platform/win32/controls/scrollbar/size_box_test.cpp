// The size grip of the SCROLLBAR class: its grooves, its hit test (mirrored under right-to-left
// layout) and a press on it sizing the top-level window it lies in.
#include "platform/win32/user/window_test_support.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/scrollbar.h"

namespace {

using namespace window_test;

// Puts a 16 by 16 grip in the client corner of a captioned popup that has no sizing border, then
// examines it by pixels, by hit test and by a drag. SetUp makes the pair for each test and drains
// the queue before a test captures or presses. MakeGrip and HitAt take their windows as arguments,
// so a mirrored grip goes through the same path as the plain one.
class SizeBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 240, 180);
        RECT c{};
        GetClientRect(window, &c);
        grip = MakeGrip(window, c.right - 16, c.bottom - 16, 0);
        qvtest::PumpUntilIdle();
    }
    static HWND MakeGrip(HWND parent, int x, int y, DWORD exStyle) {
        return CreateWindowExW(exStyle, u"SCROLLBAR", u"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, x, y, 16, 16, parent,
                               nullptr, nullptr, nullptr);
    }
    // WM_NCHITTEST carries screen coordinates, so the client point is converted first. The point
    // is a copy and the caller's stays as it was.
    static LRESULT HitAt(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(client.x, client.y));
    }
    HWND window = nullptr;
    HWND grip = nullptr;
};

TEST_F(SizeBoxTest, TheGripShowsThreeGroovesInItsCorner) {
    qvtest::Image shot = qvtest::CaptureWindow(grip);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const COLORREF dark = GetSysColor(COLOR_3DSHADOW);
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    // Along the bottom row from the corner: face, shadow, shadow, highlight, repeated three
    // times, then face; each diagonal is one colour.
    const COLORREF row[] = {face, dark, dark, light, face, dark, dark, light, face, dark, dark, light, face, face};
    // k is the distance from the corner: k = 1 reads (14, 15) and (15, 14), both shadow.
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(shot.At(15 - k, 15), row[k]) << k;
        EXPECT_EQ(shot.At(15, 15 - k), row[k]) << k;
        // One row up, diagonal k lies one column further right: k = 3 is (13, 14), highlight like
        // (12, 15). For k = 1 this would be column 15, which the line above has read.
        if (k >= 2) {
            EXPECT_EQ(shot.At(15 - k + 1, 14), row[k]) << k;
        }
    }
    EXPECT_EQ(shot.At(0, 0), face);
}

TEST_F(SizeBoxTest, TheGripAnswersTheSizingCornerAndItsMirror) {
    EXPECT_EQ(HitAt(grip, POINT{8, 8}), HTBOTTOMRIGHT);
    HWND mirrored = MakeGrip(window, 0, 0, WS_EX_LAYOUTRTL);
    EXPECT_EQ(HitAt(mirrored, POINT{8, 8}), HTBOTTOMLEFT);
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureWindow(mirrored);
    // Columns count from the left corner here, so x = 1 and x = 3 match k = 1 and k = 3 of the
    // plain grip.
    EXPECT_EQ(shot.At(1, 15), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(shot.At(3, 15), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(shot.At(14, 15), GetSysColor(COLOR_3DFACE));
}

TEST_F(SizeBoxTest, APressOnTheGripSizesItsTopLevelWindowWithoutASizingBorder) {
    RECT g{};
    GetWindowRect(grip, &g);
    // Queued before the press, because the press enters a modal sizing loop that runs until the
    // button is released. Moving by 40 and 30 turns 240 by 180 into 280 by 210.
    qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(g.left + 8 + 40, g.top + 8 + 30).Release());
    qvtest::MovePointer(g.left + 8, g.top + 8);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 280);
    EXPECT_EQ(r.bottom - r.top, 210);
    GetWindowRect(grip, &g);
    EXPECT_EQ(g.right - g.left, 16);  // the grip itself keeps its size
    std::vector<UINT> sizing;
    for (const Entry& e : TheLog().entries)
        if (e.hwnd == window && (e.msg == WM_ENTERSIZEMOVE || e.msg == WM_EXITSIZEMOVE)) sizing.push_back(e.msg);
    EXPECT_EQ(sizing, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
}

}  // namespace
