// The status bar and progress bar controls: parts and their rectangles, texts and drawing
// types, owner-drawn parts reported to the parent, the sunken borders and size grip, the
// bar's placement along its parent's bottom, and the progress bar's range, position and look.
#include <string>
#include <vector>

#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/commctrl.h"
#include "win32/coordinates.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/hit_testing.h"
#include "win32/owner_draw.h"
#include "win32/system_metrics.h"
#include "win32/user.h"
#include "win32/window_classes.h"

namespace {

// Sends common control messages to windows under a popup parent and compares the answers,
// rectangles and pixels. ParentProc plays the parent's role for the status bar: it passes WM_SIZE
// on to the bar and copies owner-draw requests into g_drawn, which SetUp empties before each test.
// It finds the bar by id 7, so MakeBar has to use the same id. Tests that rely on exact
// coordinates make the bar with CCS_NORESIZE and place it themselves at 400 by 22.
struct Drawn {
    UINT ctlId;
    UINT item;
    RECT rect;
    ULONG_PTR data;
};
// Global because the window procedure has no way to the fixture. It is filled while the queue is
// pumped, so a test reads it after that.
std::vector<Drawn> g_drawn;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // The structure is valid only during the message, so the fields are copied out.
        g_drawn.push_back({dis->CtlID, dis->itemID, dis->rcItem, dis->itemData});
        // Red is none of the colours the tests expect from the bar itself, so a red pixel shows
        // that the parent painted it.
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dis->hDC, &dis->rcItem, red);
        DeleteObject(red);
        return TRUE;
    }
    // WM_SIZE can arrive before there is a bar; GetDlgItem then gives null and nothing is sent on.
    if (msg == WM_SIZE) {
        // Parents pass their size on, as the control expects.
        if (HWND bar = GetDlgItem(hwnd, 7)) SendMessageW(bar, WM_SIZE, wParam, lParam);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class StatusBarControlTest : public PlatformTest {
protected:
    // The parent is a borderless popup at the screen's origin, so its client coordinates equal
    // screen coordinates and GetWindowRect can be compared with plain numbers.
    void SetUp() override {
        PlatformTest::SetUp();
        g_drawn.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = u"StatusParent";
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"StatusParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    // Created with no size: the bar places itself along the parent's bottom, unless CCS_NORESIZE
    // leaves that to the test.
    HWND MakeBar(DWORD style) {
        return CreateWindowExW(0, STATUSCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
    }
    HWND parent = nullptr;
};

TEST_F(StatusBarControlTest, SitsAlongTheParentsBottomAndFollowsItsSize) {
    HWND bar = MakeBar(SBARS_SIZEGRIP);
    ASSERT_NE(bar, nullptr);
    RECT r{};
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.bottom, 200);
    EXPECT_GT(r.bottom - r.top, 15);
    // The resize sends WM_SIZE at once and ParentProc forwards it within the call, so the bar can
    // be measured without pumping messages.
    SetWindowPos(parent, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 150);
}

TEST_F(StatusBarControlTest, PartsRectanglesBordersAndTexts) {
    HWND bar = MakeBar(CCS_NORESIZE);
    SetWindowPos(bar, nullptr, 0, 0, 400, 22, SWP_NOZORDER);
    // These are right edges, not widths: the second part runs from 100 to 250.
    const int rights[] = {100, 250, -1};
    EXPECT_TRUE(SendMessageW(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights)));
    int got[4] = {};
    // There is room for four, and the answer is the number of parts, 3.
    EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(got)), 3);
    EXPECT_EQ(got[1], 250);
    EXPECT_EQ(got[2], -1);
    int borders[3] = {};
    EXPECT_TRUE(SendMessageW(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
    EXPECT_EQ(borders[2], 2);
    RECT r{};
    EXPECT_TRUE(SendMessageW(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&r)));
    // The third border value is the gap between parts, so part 1 starts at 100 + 2 = 102.
    EXPECT_EQ(r.left, 100 + borders[2]);
    EXPECT_EQ(r.right, 250);
    EXPECT_TRUE(SendMessageW(bar, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(r.right, 400);  // -1 reaches the right edge
    // Index 3 is one past the last part.
    EXPECT_FALSE(SendMessageW(bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&r)));
    // Refused part lists leave the parts as they were.
    EXPECT_FALSE(SendMessageW(bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(rights)));
    // The array holds three values, so a count of 300 has to be refused before the edges are read.
    EXPECT_FALSE(SendMessageW(bar, SB_SETPARTS, 300, reinterpret_cast<LPARAM>(rights)));
    EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 0, 0), 3);

    // One parameter carries both the part's index and its drawing type.
    EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>(u"Rung 12")));
    char16_t buffer[32] = {};
    const LRESULT info = SendMessageW(bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::u16string(buffer), u"Rung 12");
    // The low word is the length, 7 characters here, and the high word is the drawing type that
    // was set with the text.
    EXPECT_EQ(LOWORD(info), 7);
    EXPECT_EQ(HIWORD(info), SBT_POPOUT);
    EXPECT_FALSE(SendMessageW(bar, SB_SETTEXTW, 5, reinterpret_cast<LPARAM>(u"x")));
    // The window text is the first part's.
    SetWindowTextW(bar, u"Ready");
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::u16string(buffer), u"Ready");
}

TEST_F(StatusBarControlTest, OwnerDrawnPartsAskTheParentWithTheirValue) {
    HWND bar = MakeBar(CCS_NORESIZE);
    SetWindowPos(bar, nullptr, 0, 0, 400, 22, SWP_NOZORDER);
    const int rights[] = {100, -1};
    SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
    // With SBT_OWNERDRAW the last parameter is a plain value, not a pointer to text. The bar keeps
    // it and hands it to the parent as itemData.
    SendMessageW(bar, SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0x1234);
    EXPECT_EQ(SendMessageW(bar, SB_GETTEXTW, 1, 0), 0x1234);  // the value, not a length
    qvtest::PumpUntilIdle();
    // Only part 1 is owner-drawn, so a single request is expected.
    ASSERT_EQ(g_drawn.size(), 1u);
    EXPECT_EQ(g_drawn[0].ctlId, 7u);
    EXPECT_EQ(g_drawn[0].item, 1u);
    EXPECT_EQ(g_drawn[0].data, 0x1234u);
    RECT part{};
    SendMessageW(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
    // Inside the part's border.
    EXPECT_EQ(g_drawn[0].rect.left, part.left + 1);
    // The rectangle is one pixel in on either side: part 1 spans 102 to 400, so the parent gets
    // 103 to 399.
    EXPECT_EQ(g_drawn[0].rect.right, part.right - 1);
    qvtest::Image shot = qvtest::CaptureWindow(bar, true);
    EXPECT_EQ(shot.At(part.left + 5, 10), RGB(255, 0, 0));
}

TEST_F(StatusBarControlTest, SunkenPartsAndTheSizeGripInTheClassicColours) {
    HWND bar = MakeBar(CCS_NORESIZE | SBARS_SIZEGRIP);
    SetWindowPos(bar, nullptr, 0, 0, 400, 22, SWP_NOZORDER);
    const int rights[] = {100, 200, -1};
    SendMessageW(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights));
    // Part 1 begins at column 102, so a border there would show as shadow at the pixel read
    // further down.
    SendMessageW(bar, SB_SETTEXTW, 1 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(u""));
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureWindow(bar, true);
    RECT part0{};
    SendMessageW(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part0));
    // A thin sunken edge: shadow on top and left, highlight on bottom and right.
    EXPECT_EQ(shot.At(part0.left, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shot.At(50, part0.top), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shot.At(part0.right - 1, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    // No border on the part drawn without one.
    EXPECT_EQ(shot.At(102, 10), GetSysColor(COLOR_BTNFACE));
    // The grip's grooves in the bottom-right corner.
    int shadow = 0;
    // Looks at the last 12 columns and 10 rows. The right and bottom edges of the last part are
    // highlight, so the shadow pixels counted here come from the grooves.
    for (int y = 12; y < 22; ++y)
        for (int x = 388; x < 400; ++x) shadow += shot.At(x, y) == GetSysColor(COLOR_BTNSHADOW);
    EXPECT_GT(shadow, 6);
    POINT corner{398, 20};
    ClientToScreen(bar, &corner);
    EXPECT_EQ(SendMessageW(bar, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
}

TEST_F(StatusBarControlTest, ProgressRangePositionAndSmoothOrBlockLook) {
    HWND smooth = CreateWindowExW(0, PROGRESS_CLASSW, u"", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 10, 104, 20,
                                  parent, nullptr, nullptr, nullptr);
    HWND blocks = CreateWindowExW(0, PROGRESS_CLASSW, u"", WS_CHILD | WS_VISIBLE, 10, 40, 104, 20, parent, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(smooth, nullptr);
    // A 16-bit range answers the previous one; positions stay inside the range.
    EXPECT_EQ(SendMessageW(smooth, PBM_SETRANGE, 0, MAKELPARAM(0, 200)), MAKELONG(0, 100));
    SendMessageW(smooth, PBM_SETRANGE32, 0, 100);
    // PBM_SETPOS answers the position it replaces.
    EXPECT_EQ(SendMessageW(smooth, PBM_SETPOS, 40, 0), 0);
    EXPECT_EQ(SendMessageW(smooth, PBM_GETPOS, 0, 0), 40);
    // 500 is beyond the upper limit and is held at 100.
    SendMessageW(smooth, PBM_SETPOS, 500, 0);
    EXPECT_EQ(SendMessageW(smooth, PBM_GETPOS, 0, 0), 100);
    SendMessageW(smooth, PBM_SETPOS, 40, 0);
    // The answer is the former step, 10. The new one takes 40 to 45 with the next message.
    EXPECT_EQ(SendMessageW(smooth, PBM_SETSTEP, 5, 0), 10);
    SendMessageW(smooth, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessageW(smooth, PBM_GETPOS, 0, 0), 45);
    SendMessageW(smooth, PBM_SETPOS, 40, 0);
    // This bar was never given a range, so 40 means 40 % by the default limits.
    SendMessageW(blocks, PBM_SETPOS, 40, 0);
    qvtest::PumpUntilIdle();
    const COLORREF bar = GetSysColor(COLOR_HIGHLIGHT);
    qvtest::Image s = qvtest::CaptureWindow(smooth, true);
    qvtest::Image b = qvtest::CaptureWindow(blocks, true);
    // 40 % of the 100 inner pixels filled: solid, or in blocks with gaps between them.
    EXPECT_EQ(s.At(2, 10), bar);
    // With 2 pixels of border, the filled columns are 2 to 41, so 41 is still bar and 43 is
    // background.
    EXPECT_EQ(s.At(41, 10), bar);
    EXPECT_EQ(s.At(43, 10), GetSysColor(COLOR_BTNFACE));
    int gaps = 0;
    // Counts the columns within the filled stretch that are not in the bar's colour.
    for (int x = 2; x < 42; ++x) gaps += b.At(x, 10) != bar;
    EXPECT_GT(gaps, 2);
    EXPECT_EQ(b.At(2, 10), bar);
    EXPECT_EQ(b.At(60, 10), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
