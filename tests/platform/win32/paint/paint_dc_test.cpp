// Window, client, screen and paint device contexts drawing on the screen: clipping by
// children, siblings and windows above, the erase, the frame, regions and scrolling.
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/window_dcs.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// Draws solid colours through different kinds of device context and reads the screen back to see
// which pixels got through the clipping. The PaintDcTest fixture answers WM_PAINT for the windows
// listed in colours by filling the whole client area, and keeps the PAINTSTRUCT of each such
// paint. The list is looked up when the message arrives, so a test sets it before it pumps
// messages or forces an update. Overlapping areas get different colours, so one pixel tells which
// drawing won.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// FillRect leaves out the right and bottom edges, so RECT{0, 0, 1, 1} colours exactly one pixel.
void Fill(HDC hdc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

// Takes a fresh capture on each call, so a check sees the screen as it is at that moment.
// Coordinates are screen coordinates.
COLORREF ScreenPixel(int x, int y) { return qvtest::CaptureScreen().At(x, y); }

class PaintDcTest : public WindowTest {
protected:
    // Each window named here paints its whole client area in its colour through BeginPaint.
    std::vector<std::pair<HWND, COLORREF>> colours;
    // One record per paint handled by the hook, in order; back() is the latest.
    std::vector<PAINTSTRUCT> paints;

    void SetUp() override {
        WindowTest::SetUp();
        // Returning nullopt leaves the message to the handling behind the hook, while a value ends
        // it there. The hook reads colours through this, so a later assignment takes effect
        // without installing it again.
        TheLog().hook = [this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT) return std::nullopt;
            for (auto& [w, c] : colours)
                if (w == h) {
                    PAINTSTRUCT ps;
                    HDC hdc = BeginPaint(h, &ps);
                    RECT client;
                    GetClientRect(h, &client);
                    // The fill covers the whole client area and not just rcPaint, so whatever
                    // keeps its old colour was protected by the DC's clipping.
                    Fill(hdc, client, c);
                    paints.push_back(ps);
                    EndPaint(h, &ps);
                    return 0;
                }
            return std::nullopt;
        };
    }
};

TEST_F(PaintDcTest, PaintThroughBeginPaintReachesTheScreen) {
    HWND w = Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    colours = {{w, kRed}};
    qvtest::PumpUntilIdle();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rcPaint.right, 200);
    EXPECT_EQ(paints[0].rcPaint.bottom, 150);
    EXPECT_TRUE(paints[0].fErase);  // the class has no brush: nothing erased
    EXPECT_EQ(ScreenPixel(100, 100), kRed);
    // The last pixel inside is 100 + 200 - 1 = 299 across and 100 + 150 - 1 = 249 down; one
    // further on each axis is outside.
    EXPECT_EQ(ScreenPixel(299, 249), kRed);
    EXPECT_NE(ScreenPixel(300, 250), kRed);
    qvtest::Image img = qvtest::CaptureWindow(w);
    ASSERT_EQ(img.width, 200);
    EXPECT_EQ(img.At(199, 149), kRed);

    // Only the update region is painted.
    colours = {{w, kBlue}};
    // In screen coordinates this is 110 to 120, so 115 turns blue while 125 keeps the red of the
    // first paint.
    RECT part{10, 10, 20, 20};
    InvalidateRect(w, &part, FALSE);
    UpdateWindow(w);
    EXPECT_EQ(ScreenPixel(115, 115), kBlue);
    EXPECT_EQ(ScreenPixel(125, 125), kRed);
    EXPECT_EQ(paints.back().rcPaint.left, 10);
}

TEST_F(PaintDcTest, ParentPaintsAroundChildrenOnlyUnderClipChildren) {
    for (bool clip : {true, false}) {
        HWND parent = Create(WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0), 0, 0, 200, 200);
        HWND child = Create(WS_CHILD | WS_VISIBLE, 20, 20, 50, 50, parent, 1);
        colours = {{parent, kBlue}, {child, kGreen}};
        qvtest::PumpUntilIdle();
        EXPECT_EQ(ScreenPixel(30, 30), kGreen);
        // RDW_NOCHILDREN keeps the child from repainting itself over the parent, so the pixel at
        // 30,30 shows whether the parent's own drawing was clipped there.
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
        EXPECT_EQ(ScreenPixel(30, 30), clip ? kGreen : kBlue) << clip;
        EXPECT_EQ(ScreenPixel(10, 10), kBlue);
        DestroyWindow(parent);
    }
}

TEST_F(PaintDcTest, WindowAboveClipsTheOneBelow) {
    HWND below = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND above = Create(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    colours = {{below, kRed}, {above, kGreen}};
    qvtest::PumpUntilIdle();
    // The lower window is repainted last; without clipping its red would cover the green at 60,60,
    // which lies in both windows.
    RedrawWindow(below, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(ScreenPixel(60, 60), kGreen);
    EXPECT_EQ(ScreenPixel(40, 40), kRed);
    // A window's own DC is clipped just the same.
    HDC hdc = GetDC(below);
    Fill(hdc, RECT{0, 0, 100, 100}, kBlue);
    ReleaseDC(below, hdc);
    EXPECT_EQ(ScreenPixel(60, 60), kGreen);
    EXPECT_EQ(ScreenPixel(40, 40), kBlue);
}

// Checks both forms of hbrBackground: a system colour index plus one cast to a handle, and a real
// brush.
TEST_F(PaintDcTest, EraseUsesTheClassBrush) {
    HBRUSH solid = CreateSolidBrush(RGB(10, 20, 30));
    struct Case {
        HBRUSH brush;
        COLORREF expected;
    } cases[] = {{reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_HIGHLIGHT + 1)), GetSysColor(COLOR_HIGHLIGHT)},
                 {solid, RGB(10, 20, 30)}};
    int n = 0;
    for (const Case& c : cases) {
        // The brush belongs to the class, so each case registers a class of its own, Erase0 and
        // then Erase1.
        std::u16string name = u"Erase" + std::u16string(1, static_cast<char16_t>(u'0' + n++));
        WNDCLASSW wc{};
        wc.lpfnWndProc = &RecordingProc;
        wc.lpszClassName = name.c_str();
        wc.hbrBackground = c.brush;
        ASSERT_NE(RegisterClassW(&wc), 0);
        HWND w = CreateWindowExW(0, name.c_str(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        colours.clear();
        // This hook replaces the fixture's and draws nothing between BeginPaint and EndPaint, so
        // the colour found later must come from the erase. It is installed after the window is
        // created because it compares against w.
        TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT || h != w) return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            paints.push_back(ps);
            EndPaint(h, &ps);
            return 0;
        };
        InvalidateRect(w, nullptr, TRUE);
        UpdateWindow(w);
        ASSERT_FALSE(paints.empty());
        // fErase is false once the background has been erased, the opposite of the window without
        // a class brush above.
        EXPECT_FALSE(paints.back().fErase);
        EXPECT_EQ(ScreenPixel(25, 25), c.expected);
        DestroyWindow(w);
    }
}

TEST_F(PaintDcTest, GetDcAndReleaseDc) {
    HWND w = Create(WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 50, 80, 60);
    qvtest::PumpUntilIdle();
    HDC client = GetDC(w);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(WindowFromDC(client), w);
    Fill(client, RECT{0, 0, 1, 1}, kRed);
    EXPECT_EQ(ScreenPixel(101, 51), kRed);  // the client area starts inside the border
    EXPECT_EQ(ReleaseDC(w, client), 1);
    // The first release gave the DC back, so a second one for the same handle reports 0 and the DC
    // no longer belongs to a window.
    EXPECT_EQ(ReleaseDC(w, client), 0);
    EXPECT_EQ(WindowFromDC(client), nullptr);

    // A window DC starts at the window's own corner, so its pixel 0,0 is the border at 100,50 and
    // not the client pixel at 101,51.
    HDC window = GetWindowDC(w);
    Fill(window, RECT{0, 0, 1, 1}, kGreen);
    EXPECT_EQ(ScreenPixel(100, 50), kGreen);
    ReleaseDC(w, window);

    HDC screen = GetDC(nullptr);
    Fill(screen, RECT{5, 5, 6, 6}, kBlue);
    EXPECT_EQ(ScreenPixel(5, 5), kBlue);
    EXPECT_EQ(WindowFromDC(screen), nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);

    // Hidden: nothing is drawn.
    ShowWindow(w, SW_HIDE);
    // A hidden window still yields a DC, but with nothing visible to draw on, so the red pixel set
    // earlier stays.
    HDC hidden = GetDC(w);
    ASSERT_NE(hidden, nullptr);
    Fill(hidden, RECT{0, 0, 10, 10}, kBlue);
    EXPECT_EQ(ScreenPixel(101, 51), kRed);
    ReleaseDC(w, hidden);

    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x7777)), nullptr);
}

TEST_F(PaintDcTest, GetDcExClipFlags) {
    HWND parent = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, 1);
    qvtest::PumpUntilIdle();
    // The parent lacks WS_CLIPCHILDREN; the flag alone keeps the child's area, 10 to 30, out of
    // the fill.
    HDC hdc = GetDCEx(parent, nullptr, DCX_CLIPCHILDREN);
    Fill(hdc, RECT{0, 0, 100, 100}, kRed);
    ReleaseDC(parent, hdc);
    EXPECT_NE(ScreenPixel(15, 15), kRed);
    EXPECT_EQ(ScreenPixel(5, 5), kRed);

    // An excluded region (screen coordinates).
    HRGN rgn = CreateRectRgn(50, 50, 60, 60);
    hdc = GetDCEx(parent, rgn, DCX_EXCLUDERGN);
    Fill(hdc, RECT{0, 0, 100, 100}, kGreen);
    ReleaseDC(parent, hdc);
    EXPECT_EQ(ScreenPixel(55, 55), kRed);
    EXPECT_EQ(ScreenPixel(45, 45), kGreen);
    // The opposite of the exclusion: the blue lands only inside 50 to 60, and 45 keeps the green
    // of the fill before.
    hdc = GetDCEx(parent, rgn, DCX_INTERSECTRGN);
    Fill(hdc, RECT{0, 0, 100, 100}, kBlue);
    ReleaseDC(parent, hdc);
    EXPECT_EQ(ScreenPixel(55, 55), kBlue);
    EXPECT_EQ(ScreenPixel(45, 45), kGreen);
    DeleteObject(rgn);

    // The parent's clip lets a child draw outside its own rectangle.
    hdc = GetDCEx(child, nullptr, DCX_PARENTCLIP);
    // In the child's coordinates this lies above and left of its origin; with the child at 10,10
    // it is the parent's 0 to 10 square. The plain GetDC below clips the same rectangle away.
    Fill(hdc, RECT{-10, -10, 0, 0}, kRed);
    ReleaseDC(child, hdc);
    EXPECT_EQ(ScreenPixel(5, 5), kRed);
    hdc = GetDC(child);
    Fill(hdc, RECT{-10, -10, 0, 0}, kBlue);
    ReleaseDC(child, hdc);
    EXPECT_EQ(ScreenPixel(5, 5), kRed);
}

TEST_F(PaintDcTest, UpdateRegionsThroughRegions) {
    HWND w = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    qvtest::PumpUntilIdle();
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(50, 50, 70, 60);
    CombineRgn(a, a, b, RGN_OR);
    EXPECT_TRUE(InvalidateRgn(w, a, FALSE));
    // GetUpdateRgn fills an existing region, so an empty one is made first to receive the result.
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(w, got, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(got, a));
    // Taking away the second rectangle leaves just the 10 x 10 square, so the kind falls from
    // complex to simple.
    ValidateRgn(w, b);
    EXPECT_EQ(GetUpdateRgn(w, got, FALSE), SIMPLEREGION);
    RECT box;
    GetRgnBox(got, &box);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(GetUpdateRgn(w, reinterpret_cast<HRGN>(0x1234), FALSE), ERROR);
    EXPECT_FALSE(InvalidateRgn(w, reinterpret_cast<HRGN>(0x1234), FALSE));
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(got);
}

TEST_F(PaintDcTest, ScrollWindowExMovesThePixels) {
    HWND w = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    colours = {{w, kBlue}};
    qvtest::PumpUntilIdle();
    HDC hdc = GetDC(w);
    Fill(hdc, RECT{0, 10, 100, 20}, kRed);
    ReleaseDC(w, hdc);
    RECT update;
    // The red band at rows 10 to 20 is copied to 40 to 50. Without SW_INVALIDATE the uncovered
    // rows 0 to 30 are only reported in update, not marked for painting.
    EXPECT_EQ(ScrollWindowEx(w, 0, 30, nullptr, nullptr, nullptr, &update, 0), SIMPLEREGION);
    EXPECT_EQ(ScreenPixel(50, 45), kRed);
    EXPECT_EQ(ScreenPixel(50, 15), kRed);  // uncovered pixels stay until painted
    EXPECT_EQ(update.bottom, 30);
    // Clipped: nothing lands outside the clip rectangle.
    RECT clip{0, 0, 100, 50};
    // The red at rows 40 to 50 would move to 60 to 70, but the clip ends at 50, so row 65 stays
    // blue.
    ScrollWindowEx(w, 0, 20, nullptr, &clip, nullptr, nullptr, SW_INVALIDATE);
    EXPECT_EQ(ScreenPixel(50, 65), kBlue);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(ScreenPixel(50, 15), kBlue);  // the uncovered band was invalidated and painted
}

TEST_F(PaintDcTest, FrameAndCaption) {
    HWND framed = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr, 0, 0, u"Title");
    HWND bordered = Create(WS_POPUP | WS_BORDER | WS_VISIBLE, 500, 100, 50, 50);
    qvtest::PumpUntilIdle();
    int frame = GetSystemMetrics(SM_CYSIZEFRAME);
    // Samples the middle of the bar, three rows below the frame. Either caption colour is
    // accepted, as the window created second may have taken the activation.
    COLORREF caption = ScreenPixel(100 + 150, 100 + frame + 3);
    EXPECT_TRUE(caption == GetSysColor(COLOR_ACTIVECAPTION) || caption == GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(ScreenPixel(500, 120), GetSysColor(COLOR_WINDOWFRAME));
    // The title is drawn at the left of the caption.
    qvtest::Image img = qvtest::CaptureWindow(framed);
    int text = 0;
    // Counts pixels in the left part of the bar that differ from the bar colour sampled above.
    for (int y = frame; y < frame + GetSystemMetrics(SM_CYCAPTION) - 1; ++y)
        for (int x = frame; x < 60; ++x)
            if (img.At(x, y) != caption) ++text;
    EXPECT_GT(text, 10);
    DestroyWindow(bordered);
}

}  // namespace
