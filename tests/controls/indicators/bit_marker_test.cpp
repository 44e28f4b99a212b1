// Bit markers and bitmap text: the picture by state with its background in the face colour,
// the text half a dialog unit right of it, bottom alignment and the text colours.
#include "controls/indicators/bit_marker_wnd.h"
#include "controls/indicators/bitmap_text_wnd.h"

#include <gtest/gtest.h>

#include "controls/indicators/marker_support.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/dialogs.h"

namespace {

// Checks two controls that draw a small bitmap with text beside it, by capturing their windows and
// comparing exact pixel colours. The fixture swaps the system face and text colours for unusual
// ones, so each can be recognised in a capture. The tests build simple bitmaps, create a control
// on the shared parent, force a repaint and then look at single pixels or search for the leftmost
// column holding a colour.
constexpr COLORREF kFace = RGB(200, 190, 180);
constexpr COLORREF kText = RGB(10, 10, 90);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class MarkerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Both colours are replaced before the parent's class takes the face brush and before a
        // control paints.
        qvtest::SetSysColor(COLOR_3DFACE, kFace);
        qvtest::SetSysColor(COLOR_WINDOWTEXT, kText);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_3DFACE)), u"",
                                    WS_POPUP | WS_VISIBLE, 20, 20, 300, 100, nullptr, nullptr));
    }
    void TearDown() override {
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Invalidates the whole client area, waits for the paint to be handled and captures the
    // result, so the image reflects the control's current state.
    template <class Control>
    qvtest::Image Shown(Control& control) {
        ::InvalidateRect(control.m_hWnd, nullptr, TRUE);
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(control.m_hWnd, true);
    }
    // The leftmost column with a pixel of `colour`, or -1.
    static int FirstColumn(const qvtest::Image& image, COLORREF colour) {
        // Going column by column makes the leftmost match win, whatever its row. Only exact
        // matches count, so blended glyph edges are passed over.
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y < image.height; ++y)
                if (image.At(x, y) == colour) return x;
        return -1;
    }
    CWnd parent;
};

// A white 12 by 12 picture with ink in columns and rows 4 to 7: pixel (5, 5) is ink and the
// corners are background.
HBITMAP Square(COLORREF ink) {
    return markertest::Paint(12, 12,
                             [ink](int x, int y) { return (x >= 4 && x < 8 && y >= 4 && y < 8) ? ink : kWhite; });
}

TEST_F(MarkerTest, TheBitMarkerShowsThePictureOfItsStateAndTheTextBesideIt) {
    // The first bitmap is shown for state 1 and the second for state 0. Create's last argument
    // sets the starting state.
    AF_CBitMarkerWnd marker(Square(RGB(255, 0, 0)), Square(RGB(0, 160, 0)));
    ASSERT_TRUE(marker.Create(u"Running", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &parent, 3, 1));
    marker.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_EQ(marker.GetState(), 1);
    qvtest::Image shown = Shown(marker);
    EXPECT_EQ(shown.At(0, 0), kFace);  // the white background region recoloured
    EXPECT_EQ(shown.At(11, 11), kFace);
    EXPECT_EQ(shown.At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(FirstColumn(shown, kWhite), -1);
    // The picture's 12 pixels plus half the horizontal base unit: a unit of 8 gives 12 + 4 = 16.
    const int textLeft = 12 + (LOWORD(::GetDialogBaseUnits()) >> 1);
    const int firstInk = FirstColumn(shown, kText);
    EXPECT_GE(firstInk, textLeft);
    // Two pixels of slack, since a glyph's ink may begin slightly right of where the text is
    // placed.
    EXPECT_LE(firstInk, textLeft + 2);

    marker.SetState(0);
    EXPECT_EQ(marker.GetState(), 0);
    // Captured directly, because Shown would invalidate the window and so hide a missing repaint.
    shown = qvtest::CaptureWindow(marker.m_hWnd, true);  // SetState repainted at once
    EXPECT_EQ(shown.At(5, 5), RGB(0, 160, 0));
    EXPECT_EQ(FirstColumn(shown, RGB(255, 0, 0)), -1);
}

TEST_F(MarkerTest, TheBitMarkerLoadsItsBitmapsByResourceId) {
    testres::BitmapResources resources;
    // Each bitmap is white in columns 0 to 3 and coloured in 4 to 7, so x = 6 reads the picture's
    // colour and x = 1 its background.
    resources.Add(601, testres::Dib24(8, 8, [](int x, int) { return x < 4 ? kWhite : RGB(255, 0, 0); }))
        .Add(602, testres::Dib24(8, 8, [](int x, int) { return x < 4 ? kWhite : RGB(0, 0, 255); }));
    resources.Install();
    AF_CBitMarkerWnd marker;
    marker.Initialize(0, 601u, 602u);
    ASSERT_TRUE(marker.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &parent, 3, 0));
    EXPECT_EQ(Shown(marker).At(6, 3), RGB(0, 0, 255));
    // A state other than 0 or 1 shows the first picture, just as 1 does.
    marker.SetState(5);
    EXPECT_EQ(Shown(marker).At(6, 3), RGB(255, 0, 0));
    EXPECT_EQ(Shown(marker).At(1, 3), kFace);
}

// Row r of the 16-pixel bitmap has its own colour.
COLORREF RowColour(int r) { return RGB(0, r * 15 + 10, 200); }

TEST_F(MarkerTest, BottomAlignmentDrawsFromClientBottomMinusHeightPlusOne) {
    struct Case {
        bool alignBottom;
        int height;
        int firstRowShown;
    };
    // A control 10 high: rows 5 to 14 show (the last row is cut); without alignment, rows 0 to 9
    // (row 0, the background region, in the face colour). A tall control ignores alignment.
    for (const Case c : {Case{true, 10, 5}, Case{false, 10, 0}, Case{true, 20, 0}}) {
        AF_CBitmapTextWnd text;
        // Green runs from 10 in row 0 to 235 in row 15, so a captured colour identifies its bitmap
        // row.
        text.Initialize(markertest::Paint(16, 16, [](int, int y) { return RowColour(y); }), 0xFFFFFFFF, false,
                        c.alignBottom);
        ASSERT_TRUE(text.IsInitialized());
        ASSERT_TRUE(text.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 10 + c.height), &parent, 4));
        const qvtest::Image shown = Shown(text);
        // Stops at the end of the client area or of the bitmap, whichever comes first: 10 rows in
        // the short controls, 16 in the tall one.
        for (int y = 0; y < std::min(c.height, 16 - c.firstRowShown); ++y) {
            const int row = c.firstRowShown + y;
            EXPECT_EQ(shown.At(3, y), row == 0 ? kFace : RowColour(row)) << c.alignBottom << " y " << y;
        }
        // For a height of 10 the top is 10 - 16 + 1 = -5, which puts row 5 at the client's top. At
        // 20 the same sum would give +5, but the expected top is 0.
        EXPECT_EQ(AF_CBitmapTextWnd::BitmapTop(CRect(0, 0, 90, c.height), 16, c.alignBottom), -c.firstRowShown);
        // The window must go before the next pass creates another with the same id and place.
        text.DestroyWindow();
    }
}

TEST_F(MarkerTest, TheBitmapTextsColourIsItsOwnOrTheSystemsAndGreyWhenDisabled) {
    constexpr COLORREF kOwn = RGB(0, 128, 0);
    AF_CBitmapTextWnd text(Square(RGB(255, 0, 0)));
    ASSERT_TRUE(text.Create(u"Fault", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &parent, 5));
    text.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    qvtest::Image shown = Shown(text);
    EXPECT_GE(FirstColumn(shown, kText), 12 + (LOWORD(::GetDialogBaseUnits()) >> 1));
    EXPECT_EQ(shown.At(30, 1), kFace);  // the client area filled with the face colour

    // Initialising again while the window exists replaces both the picture and the text colour;
    // the next repaint shows them.
    text.Initialize(Square(RGB(255, 0, 0)), kOwn, false, false);
    shown = Shown(text);
    EXPECT_NE(FirstColumn(shown, kOwn), -1);
    EXPECT_EQ(FirstColumn(shown, kText), -1);
    ::EnableWindow(text.m_hWnd, FALSE);
    // The disabled grey takes precedence even over the control's own colour.
    shown = Shown(text);
    EXPECT_NE(FirstColumn(shown, ::GetSysColor(COLOR_GRAYTEXT)), -1);
    EXPECT_EQ(FirstColumn(shown, kOwn), -1);

    // Reset drops the bitmap: the text starts at the left edge.
    text.Reset();
    EXPECT_FALSE(text.IsInitialized());
    ::EnableWindow(text.m_hWnd, TRUE);
    shown = Shown(text);
    EXPECT_EQ(FirstColumn(shown, RGB(255, 0, 0)), -1);
    // Beside the 12-pixel picture the text could not begin before column 12, so a limit of 4 tells
    // the two layouts apart.
    EXPECT_LT(FirstColumn(shown, kText), 4);
}

}  // namespace
