// Window regions: a window is hit, draws and hides what lies beneath only inside its region.
#include "platform/win32/user/window_test_support.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/regions.h"
#include "win32/window_dcs.h"

namespace {

using namespace window_test;

constexpr COLORREF kParentColor = RGB(0, 0, 255);
constexpr COLORREF kChildColor = RGB(255, 0, 0);
constexpr COLORREF kFrontColor = RGB(255, 255, 0);

// The lower-right triangle of a size x size square: row y keeps its last y + 1 pixels.
HRGN Triangle(int size) {
    HRGN all = CreateRectRgn(0, 0, size, size);
    for (int y = 0; y < size; ++y) {
        HRGN row = CreateRectRgn(0, y, size - y - 1, y + 1);
        CombineRgn(all, all, row, RGN_DIFF);
        DeleteObject(row);
    }
    return all;
}

class WindowRegionTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Each window fills its client area with its colour.
        TheLog().hook = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r{};
            GetClientRect(hwnd, &r);
            HBRUSH b = CreateSolidBrush(hwnd == child ? kChildColor : hwnd == front ? kFrontColor : kParentColor);
            FillRect(dc, &r, b);
            DeleteObject(b);
            EndPaint(hwnd, &ps);
            return 0;
        };
        parent = Create(WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
        child = Create(WS_CHILD | WS_VISIBLE, 40, 40, 20, 20, parent, 5);
    }
    HWND parent = nullptr;
    HWND child = nullptr;
    HWND front = nullptr;
};

TEST_F(WindowRegionTest, HitTestingFindsTheWindowOnlyInsideItsRegion) {
    ASSERT_TRUE(SetWindowRgn(child, Triangle(20), FALSE));
    struct Case {
        POINT at;
        bool child;
    } cases[] = {
        {{159, 159}, true},                       // the right angle
        {{159, 140}, true},                       // the top row keeps its last pixel
        {{158, 140}, false}, {{140, 159}, true},  // the bottom row is whole
        {{141, 141}, false},                      // above the hypotenuse
        {{150, 149}, true},                       // on it
        {{150, 148}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.at), c.child ? child : parent) << c.at.x << "," << c.at.y;
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{41, 41}), parent);
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{59, 59}), child);
    // Without a region the whole rectangle is the child's again.
    ASSERT_TRUE(SetWindowRgn(child, nullptr, FALSE));
    EXPECT_EQ(WindowFromPoint(POINT{141, 141}), child);
}

TEST_F(WindowRegionTest, TheRegionIsKeptAsACopyAndTheHandleIsTheSystems) {
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(child, probe), ERROR);  // none yet
    RECT box{};
    EXPECT_EQ(GetWindowRgnBox(child, &box), ERROR);
    HRGN given = CreateRectRgn(2, 3, 12, 13);
    ASSERT_TRUE(SetWindowRgn(child, given, FALSE));
    EXPECT_EQ(GetRgnBox(given, &box), ERROR);  // deleted: the system owns it
    EXPECT_EQ(GetWindowRgn(child, probe), SIMPLEREGION);
    HRGN expected = CreateRectRgn(2, 3, 12, 13);
    EXPECT_TRUE(EqualRgn(probe, expected));
    EXPECT_EQ(GetWindowRgnBox(child, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 13);
    // A region that is no region, or a window that is none, fails and changes nothing.
    EXPECT_FALSE(SetWindowRgn(child, reinterpret_cast<HRGN>(static_cast<LONG_PTR>(0x1234)), FALSE));
    EXPECT_FALSE(SetWindowRgn(reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x777)), nullptr, FALSE));
    EXPECT_EQ(GetWindowRgnBox(child, &box), SIMPLEREGION);
    DeleteObject(probe);
    DeleteObject(expected);
}

TEST_F(WindowRegionTest, DrawingIsClippedToTheRegionAndThePartOutsideShowsTheParent) {
    qvtest::PumpUntilIdle();
    ASSERT_TRUE(SetWindowRgn(child, Triangle(20), TRUE));
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureWindow(parent);
    EXPECT_EQ(shot.At(59, 59), kChildColor);
    EXPECT_EQ(shot.At(59, 40), kChildColor);
    EXPECT_EQ(shot.At(58, 40), kParentColor);
    EXPECT_EQ(shot.At(41, 41), kParentColor);
    EXPECT_EQ(shot.At(40, 59), kChildColor);
    // A child drawing all over its client area still stays inside the triangle.
    HDC dc = GetDC(child);
    RECT all{0, 0, 20, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(child, dc);
    shot = qvtest::CaptureWindow(parent);
    EXPECT_EQ(shot.At(59, 59), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(45, 45), kParentColor);
    // The parent clipping its children leaves out only the region.
    SetWindowLongPtrW(parent, GWL_STYLE, GetWindowLongPtrW(parent, GWL_STYLE) | WS_CLIPCHILDREN);
    dc = GetDC(parent);
    RECT whole{0, 0, 100, 100};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &whole, green);
    DeleteObject(green);
    ReleaseDC(parent, dc);
    shot = qvtest::CaptureWindow(parent);
    EXPECT_EQ(shot.At(45, 45), RGB(0, 255, 0));
    EXPECT_EQ(shot.At(59, 59), RGB(0, 0, 0));
}

TEST_F(WindowRegionTest, ATopLevelRegionShowsTheWindowBehindOutsideIt) {
    front = Create(WS_POPUP | WS_VISIBLE, 120, 120, 40, 40);
    qvtest::PumpUntilIdle();
    HRGN round = CreateEllipticRgn(0, 0, 40, 40);
    ASSERT_TRUE(SetWindowRgn(front, round, TRUE));
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureScreen();
    EXPECT_EQ(shot.At(121, 121), kParentColor);  // the corner is outside the circle
    EXPECT_EQ(shot.At(140, 140), kFrontColor);
    EXPECT_EQ(WindowFromPoint(POINT{121, 121}), parent);
    EXPECT_EQ(WindowFromPoint(POINT{140, 140}), front);
}

}  // namespace
