// The classic caption bar as the user sees it: the title in the bold caption font and the
// caption buttons the window's styles ask for, drawn by DrawFrameControl.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "qvtest/screen_capture.h"
#include "win32/detail/non_client.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi.h"
#include "win32/text_output.h"
#include "platform/win32/paint/caption_test_support.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// Opens real captioned popups and compares their captured pixels with the system colours, the
// caption font and the button pictures that DrawFrameControl gives. MakeWindow creates and
// activates a window and lets its painting finish; a test then reads the capture in window
// coordinates. The caption_test helpers supply the positions, so the tests share one layout: the
// buttons run leftwards from the Close box and the title starts just inside the left frame.
class CaptionPaintTest : public WindowTest {
protected:
    static constexpr int kWidth = 200;

    HWND MakeWindow(DWORD style, DWORD exStyle, LPCWSTR title) {
        HWND w = Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | style, 50, 50, kWidth, 80, nullptr, 0, exStyle,
                        title);
        // The tests expect the active caption's colours, so activation comes before the pending
        // paints are pumped; a capture taken earlier could show an inactive or unpainted bar.
        SetActiveWindow(w);
        qvtest::PumpUntilIdle();
        return w;
    }
    static int Frame() { return caption_test::FrameWidth(); }
    static int CloseLeft() { return caption_test::CloseBoxLeft(kWidth); }
    static int ButtonTop() { return caption_test::CaptionButtonTop(); }
    static std::vector<COLORREF> Button(UINT state) { return caption_test::CaptionButtonPixels(state); }
    // Copies a 16 x 14 block row by row, the same order CaptionButtonPixels uses, so the two
    // vectors can be compared directly.
    static std::vector<COLORREF> Cut(const qvtest::Image& image, int left, int top) {
        std::vector<COLORREF> out;
        for (int y = top; y < top + 14; ++y)
            for (int x = left; x < left + 16; ++x) out.push_back(image.At(x, y));
        return out;
    }
};

TEST_F(CaptionPaintTest, TheTitleIsDrawnInTheBoldCaptionFont) {
    HWND w = MakeWindow(0, 0, u"lll");
    ASSERT_EQ(GetActiveWindow(), w);
    qvtest::Image image = qvtest::CaptureWindow(w);
    const COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
    // Every row through the three stems shows three runs of the caption text colour, each two
    // pixels wide: the bold face, not a regular one.
    int stemRows = 0;
    for (int y = Frame(); y < Frame() + GetSystemMetrics(SM_CYCAPTION) - 1; ++y) {
        std::vector<int> runs;
        for (int x = Frame(); x < CloseLeft(); ++x) {
            if (image.At(x, y) != text) continue;
            // A run starts where the left neighbour is not text. Text at columns 6, 7, 9 and 10
            // gives {2, 2}. The first column is tested by itself so that a frame pixel is not
            // taken for a neighbour.
            if (x == Frame() || image.At(x - 1, y) != text) runs.push_back(0);
            ++runs.back();
        }
        // Rows above and below the letters hold no text pixel and must not count as stem rows.
        if (runs.empty()) continue;
        ++stemRows;
        EXPECT_EQ(runs, (std::vector<int>{2, 2, 2})) << "row " << y;
    }
    EXPECT_GE(stemRows, 7) << "the stems of an 11-pixel font";
    // The caption font of the non-client metrics, 8-point bold, whose extent the title keeps.
    const NONCLIENTMETRICSW metrics = win32::detail::NonClientMetrics();
    EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // is 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(metrics.lfCaptionFont.lfHeight, -11);
    EXPECT_EQ(metrics.lfMessageFont.lfWeight, FW_NORMAL);
    // Ten 4-byte integers and five 92-byte LOGFONTW records come before this field: 40 + 460 =
    // 500.
    EXPECT_EQ(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth), 500u) << "the older systems' record";
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    qvtest::Canvas c = qvtest::CreateCanvas(40, 20, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(c.dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(c.dc, u"lll", 3, &extent);
    // The old font goes back first, because a font still selected into a DC must not be deleted.
    SelectObject(c.dc, old);
    DeleteDC(c.dc);
    DeleteObject(c.bitmap);
    DeleteObject(font);
    int first = -1, last = -1;
    for (int y = Frame(); y < Frame() + 18; ++y)
        for (int x = Frame(); x < CloseLeft(); ++x)
            if (image.At(x, y) == text) {
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
    EXPECT_EQ(first, Frame() + 2 + 1) << "the title starts two pixels in, the stem one more";
    // The inked width may be smaller than the extent, which also counts the blank space beside the
    // stems.
    EXPECT_LE(last - first + 1, extent.cx);
}

TEST_F(CaptionPaintTest, TheStylesChooseTheCaptionButtons) {
    // With one of the two boxes asked for, both are still expected, the other one inactive; the
    // help button is expected only when neither box is there.
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        std::vector<UINT> leftOfClose;  // right to left
    } cases[] = {
        {"close only", 0, 0, {}},
        {"minimize and maximize", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, {DFCS_CAPTIONMAX, DFCS_CAPTIONMIN}},
        {"maximize only", WS_MAXIMIZEBOX, 0, {DFCS_CAPTIONMAX, DFCS_CAPTIONMIN | DFCS_INACTIVE}},
        {"minimize only", WS_MINIMIZEBOX, 0, {DFCS_CAPTIONMAX | DFCS_INACTIVE, DFCS_CAPTIONMIN}},
        {"help", 0, WS_EX_CONTEXTHELP, {DFCS_CAPTIONHELP}},
        {"help gives way to the boxes", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_CONTEXTHELP,
         {DFCS_CAPTIONMAX, DFCS_CAPTIONMIN}},
    };
    const int width = GetSystemMetrics(SM_CXSIZE) - 2;
    for (const Case& c : cases) {
        HWND w = MakeWindow(c.style, c.exStyle, u"Title");
        qvtest::Image image = qvtest::CaptureWindow(w);
        EXPECT_EQ(Cut(image, CloseLeft(), ButtonTop()), Button(DFCS_CAPTIONCLOSE)) << c.name;
        // The two-pixel gap lies only beside the Close box; the other buttons touch. With a frame
        // of 3 and SM_CXSIZE of 18, Close starts at 179, the next button at 161 and the one after
        // at 145.
        int left = CloseLeft() - 2;
        for (UINT state : c.leftOfClose) {
            left -= width;
            EXPECT_EQ(Cut(image, left, ButtonTop()), Button(state)) << c.name << " " << state;
        }
        // Left of the last button, the caption colour.
        EXPECT_EQ(image.At(left - 1, ButtonTop() + 7), GetSysColor(COLOR_ACTIVECAPTION)) << c.name;
        DestroyWindow(w);
    }
}

TEST_F(CaptionPaintTest, TheCloseBoxShowsTheClassicCross) {
    HWND w = MakeWindow(0, 0, u"");
    qvtest::Image image = qvtest::CaptureWindow(w);
    // The cross is 8 x 7 pixels and sits 4 in and 3 down, so it fills columns 4 to 11 and rows 3
    // to 9 of the button.
    static const char* const kCross[7] = {"##....##", ".##..##.", "..####..", "...##...",
                                          "..####..", ".##..##.", "##....##"};
    const COLORREF glyph = GetSysColor(COLOR_BTNTEXT), face = GetSysColor(COLOR_3DFACE);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(image.At(CloseLeft() + 4 + x, ButtonTop() + 3 + y), kCross[y][x] == '#' ? glyph : face)
                << x << "," << y;
    // The raised button round it: highlight at the top-left, dark shadow at the bottom-right.
    EXPECT_EQ(image.At(CloseLeft(), ButtonTop()), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(image.At(CloseLeft() + 15, ButtonTop() + 13), GetSysColor(COLOR_3DDKSHADOW));
}

}  // namespace
