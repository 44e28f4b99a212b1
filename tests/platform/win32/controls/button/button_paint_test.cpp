// BUTTON painting on the captured screen: the raised and pushed faces, the default button's
// black frame, the dotted focus rectangle, the check glyph, embossed disabled text, wrapped
// text under BS_TOP | BS_MULTILINE, group boxes and the parent's colour requests.
#include <gmock/gmock.h>

#include "platform/win32/controls/button/button_test_support.h"
#include "win32/focus.h"
#include "win32/gdi_types.h"
#include "win32/icons.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"

namespace button_test {
namespace {

using ::testing::Each;

// Has BUTTON controls paint themselves and reads the colours back from the captured screen. A test
// styles a control, changes its state by message and takes a Shot, which invalidates the control,
// pumps until it is painted and captures its client area. Single pixels or counts over a rectangle
// are then compared with system colours or with an earlier shot. Rectangles leave out their right
// and bottom edges, so the last pixel of an 80 by 24 button is (79, 23).
class ButtonPaintTest : public ControlTest {
protected:
    // The base SetUp creates the parent, so it has to run before anything is sent there. The font
    // is a stock object and needs no deleting.
    void SetUp() override {
        ControlTest::SetUp();
        Send(parent, WM_SETFONT, 0, 0);
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    // No redraw is asked for with the font, because Shot invalidates the whole control before it
    // captures.
    HWND Styled(DWORD style, LPCWSTR text, int cx = 80, int cy = 24) {
        HWND b = Button(style, text, cx, cy);
        Send(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return b;
    }
    static COLORREF Sys(int index) { return GetSysColor(index); }
    // The font has to be selected before measuring, since a fresh context measures its own default
    // font. The result places the expected text rows and the group box's top line.
    int LineHeight(HWND h) const {
        TEXTMETRICW tm{};
        HDC dc = GetDC(h);
        SelectObject(dc, font);
        GetTextMetricsW(dc, &tm);
        ReleaseDC(h, dc);
        return tm.tmHeight;
    }
    HFONT font = nullptr;
};

TEST_F(ButtonPaintTest, PushFacesAreRaisedAndPushedIn) {
    HWND b = Styled(BS_PUSHBUTTON, u"");
    qvtest::Image up = Shot(b);
    // The raised look is darkest at the bottom right: the outermost pixel has the dark shadow and
    // the next one inwards the plain shadow.
    EXPECT_EQ(up.At(79, 23), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(up.At(78, 22), Sys(COLOR_3DSHADOW));
    EXPECT_NE(up.At(0, 0), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(up.At(40, 12), Sys(COLOR_3DFACE));
    Send(b, BM_SETSTATE, TRUE);
    qvtest::Image down = Shot(b);
    // The pushed corner is compared with the raised shot, so the test does not depend on which
    // colour it takes.
    EXPECT_NE(down.At(0, 0), up.At(0, 0));
    EXPECT_NE(down.At(79, 23), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(down.At(40, 12), Sys(COLOR_3DFACE));
}

TEST_F(ButtonPaintTest, APushLikeCheckBoxLooksPushedInWhileChecked) {
    HWND b = Styled(BS_AUTOCHECKBOX | BS_PUSHLIKE, u"");
    qvtest::Image up = Shot(b);
    EXPECT_EQ(up.At(79, 23), Sys(COLOR_3DDKSHADOW));
    // The rectangle is 7 by 7, 49 pixels, placed where an ordinary check box has its glyph; all of
    // them must be face colour.
    EXPECT_EQ(Count(up, RECT{3, 7, 10, 14}, Sys(COLOR_3DFACE)), 49);  // no glyph
    // BM_CLICK ends with the push released, so the sunken look in the next shot can only come from
    // the check.
    Send(b, BM_CLICK);
    qvtest::Image down = Shot(b);
    EXPECT_NE(down.At(79, 23), Sys(COLOR_3DDKSHADOW));
    EXPECT_NE(down.At(0, 0), up.At(0, 0));
}

TEST_F(ButtonPaintTest, TheDefaultButtonHasABlackFrameOutsideItsFace) {
    HWND plain = Styled(BS_PUSHBUTTON, u"");
    qvtest::Image a = Shot(plain);
    Send(plain, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    qvtest::Image b = Shot(plain);
    for (POINT p : {POINT{0, 0}, POINT{79, 0}, POINT{0, 23}, POINT{40, 0}, POINT{40, 23}})
        EXPECT_EQ(b.At(p.x, p.y), Sys(COLOR_WINDOWFRAME)) << p.x << "," << p.y;
    // The face moves in by the frame: the plain button's outer corner colour is one pixel in.
    EXPECT_EQ(b.At(1, 1), a.At(0, 0));
    // The frame takes one pixel on each side, so the face's last pixel moves from (79, 23) to (78,
    // 22).
    EXPECT_EQ(b.At(78, 22), a.At(79, 23));
}

TEST_F(ButtonPaintTest, TheFocusRectangleIsDottedInsideTheFace) {
    HWND b = Styled(BS_PUSHBUTTON, u"");
    // One row of 74 pixels, from x 3 to 76.
    RECT row{3, 3, 77, 4};
    EXPECT_EQ(Count(Shot(b), row, Sys(COLOR_3DFACE)), 74);
    SetFocus(b);
    qvtest::Image img = Shot(b);
    // Whatever is not face colour counts as marked. A dotted line over 74 pixels marks about 37,
    // while a solid one would mark all 74 and fail the upper bound.
    int marked = 74 - Count(img, row, Sys(COLOR_3DFACE));
    EXPECT_GT(marked, 30);
    EXPECT_LT(marked, 45);  // every other pixel
    EXPECT_GT(20 - Count(img, RECT{3, 3, 4, 21}, Sys(COLOR_3DFACE)), 6);  // its left side
    EXPECT_EQ(Count(img, RECT{2, 2, 3, 22}, Sys(COLOR_3DFACE)), 20);       // inside the edge, not on it
    EXPECT_EQ(img.At(40, 12), Sys(COLOR_3DFACE));
}

TEST_F(ButtonPaintTest, TheCheckGlyphShowsTheCheck) {
    // The height of 21 leaves 8 rows beside the 13-pixel box, 4 above and 4 below, so its place
    // needs no rounding.
    HWND b = Styled(BS_AUTOCHECKBOX, u"", 100, 21);
    RECT inside{3, 7, 10, 14};  // the 13-pixel box is centred: rows 4 to 16
    qvtest::Image off = Shot(b);
    EXPECT_EQ(Count(off, inside, Sys(COLOR_WINDOW)), 49);
    Send(b, BM_SETCHECK, BST_CHECKED);
    qvtest::Image on = Shot(b);
    EXPECT_GT(Count(on, inside, Sys(COLOR_WINDOWTEXT)), 5);
    // Beside the glyph the background is the parent's static colour.
    EXPECT_EQ(on.At(90, 2), Sys(COLOR_3DFACE));
}

TEST_F(ButtonPaintTest, DisabledTextIsEmbossed) {
    HWND b = Styled(BS_PUSHBUTTON, u"Delete", 80, 24);
    qvtest::Image on = Shot(b);
    // The rectangle stays three pixels clear of the edges, whose shadow and highlight colours
    // would otherwise be counted as embossed text below.
    RECT face{3, 3, 77, 21};
    EXPECT_GT(Count(on, face, Sys(COLOR_BTNTEXT)), 20);
    EnableWindow(b, FALSE);
    qvtest::Image off = Shot(b);
    EXPECT_EQ(Count(off, face, Sys(COLOR_BTNTEXT)), 0);
    EXPECT_GT(Count(off, face, Sys(COLOR_3DSHADOW)), 15);
    EXPECT_GT(Count(off, face, Sys(COLOR_3DHILIGHT)), 5);
}

TEST_F(ButtonPaintTest, MnemonicsAreUnderlined) {
    HWND with = Styled(BS_PUSHBUTTON, u"&Help");
    HWND without = Styled(BS_PUSHBUTTON, u"Help");
    // Both buttons are created at (0, 0), so one is moved down 50 pixels; otherwise they would
    // cover each other in the captures. SWP_NOSIZE makes the two zero sizes count for nothing.
    SetWindowPos(without, nullptr, 0, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT face{3, 3, 77, 21};
    int a = Count(Shot(with), face, Sys(COLOR_BTNTEXT));
    int b = Count(Shot(without), face, Sys(COLOR_BTNTEXT));
    EXPECT_GT(a, b);       // the underline
    EXPECT_LT(a, b + 12);  // and not the ampersand
}

TEST_F(ButtonPaintTest, TopMultilineCheckBoxesWrapBesideAGlyphAtTheTop) {
    HWND b = Styled(BS_AUTOCHECKBOX | BS_TOP | BS_MULTILINE, u"Ask before deleting the selected tags", 120, 60);
    qvtest::Image img = Shot(b);
    int line = LineHeight(b);
    // The glyph is level with the first line.
    int glyphTop = (line - 13) / 2;
    // A line height of 16 puts the 13-pixel box at row (16 - 13) / 2 = 1. A line of 11 gives -1,
    // so the row is held at 0 to stay inside the image.
    EXPECT_EQ(img.At(0, glyphTop < 0 ? 0 : glyphTop), Sys(COLOR_3DSHADOW));
    // A box centred in 60 rows would start at row 23 and end at 35, leaving window colour below
    // row 30. Finding none there shows the glyph is at the top.
    EXPECT_EQ(Count(img, RECT{0, 30, 13, 60}, Sys(COLOR_WINDOW)), 0);
    // Two lines or more of text, starting at the top.
    EXPECT_GT(Count(img, RECT{17, 0, 120, line}, Sys(COLOR_WINDOWTEXT)), 10);
    EXPECT_GT(Count(img, RECT{17, line, 120, 2 * line}, Sys(COLOR_WINDOWTEXT)), 10);
    // The text may take three lines at most. With lines of 20 pixels or more this rectangle is
    // empty and the count is 0 by itself.
    EXPECT_EQ(Count(img, RECT{17, 3 * line, 120, 60}, Sys(COLOR_WINDOWTEXT)), 0);
}

TEST_F(ButtonPaintTest, AnIconButtonShowsItsIconInPlaceOfTheText) {
    HICON icon = LoadIconW(nullptr, IDI_EXCLAMATION);
    HWND b = Styled(BS_PUSHBUTTON | BS_ICON, u"text", 60, 44);
    // BM_SETIMAGE returns the image it replaces, and there was none before.
    EXPECT_EQ(Send(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(Send(b, BM_GETIMAGE, IMAGE_ICON)), icon);
    // Asking for the other kind of image must give nothing, although an icon is set.
    EXPECT_EQ(Send(b, BM_GETIMAGE, IMAGE_BITMAP), 0);
    qvtest::Image img = Shot(b);
    // In a 60 by 44 button the margins are (60 - 32) / 2 = 14 and (44 - 32) / 2 = 6. The square
    // holds 1024 pixels, so between 51 and 923 of them must be face colour.
    RECT middle{14, 6, 46, 38};  // the 32-pixel icon, centred
    int face = Count(img, middle, Sys(COLOR_3DFACE));
    EXPECT_GT(face, 50);                // round its shape
    EXPECT_LT(face, 32 * 32 - 100);     // and the shape itself
    // The strip between the edge and the icon, 9 columns by 38 rows, must be bare face in all 342
    // pixels.
    EXPECT_EQ(Count(img, RECT{3, 3, 12, 41}, Sys(COLOR_3DFACE)), 9 * 38);
}

TEST_F(ButtonPaintTest, GroupBoxesDrawAnEtchedFrameBrokenByTheirCaption) {
    HWND g = Styled(BS_GROUPBOX, u"Tags", 150, 80);
    qvtest::Image img = Shot(g);
    int height = LineHeight(g);
    // The top line of the frame runs through the middle of the caption's line, at row 8 for a
    // height of 16.
    int line = height / 2;
    EXPECT_EQ(img.At(0, 40), Sys(COLOR_3DSHADOW));
    EXPECT_EQ(img.At(1, 40), Sys(COLOR_3DHILIGHT));
    // At x 100 the short caption has ended and the line shows; at x 12 the caption interrupts it.
    EXPECT_EQ(img.At(100, line), Sys(COLOR_3DSHADOW));
    EXPECT_NE(img.At(12, line), Sys(COLOR_3DSHADOW));  // under the caption
    EXPECT_GT(Count(img, RECT{8, 0, 40, height}, Sys(COLOR_WINDOWTEXT)), 10);
    // The inside is left as it was: the parent's own background.
    EXPECT_EQ(img.At(70, 50), kParentBack);
}

TEST_F(ButtonPaintTest, PushButtonsAskForButtonColoursAndTheOthersForStaticOnes) {
    struct Case {
        const char* name;
        DWORD style;
        UINT msg;
    };
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, WM_CTLCOLORBTN},
        {"default push", BS_DEFPUSHBUTTON, WM_CTLCOLORBTN},
        {"check box", BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},
        {"radio", BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC},
        {"group box", BS_GROUPBOX, WM_CTLCOLORSTATIC},
        {"owner-drawn", BS_OWNERDRAW, WM_CTLCOLORBTN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = Styled(c.style, u"x");
        // Creating and styling the control may already have caused requests. Forget pumps those
        // through before clearing, so only the requests made for the shot are judged.
        Forget();
        Shot(b);
        // Each also holds for an empty list, so without this check a control that asked for
        // nothing would pass.
        ASSERT_FALSE(TheParent().ColourRequests().empty());
        EXPECT_THAT(TheParent().ColourRequests(), Each(c.msg));
        EXPECT_EQ(TheParent().events.front().from, b);
        EXPECT_NE(TheParent().events.front().dc, nullptr);
        DestroyWindow(b);
    }
}

TEST_F(ButtonPaintTest, CheckBoxesPaintWithTheParentsBrushAndInk) {
    constexpr COLORREF kBack = RGB(250, 240, 200);
    constexpr COLORREF kInk = RGB(0, 0, 160);
    HBRUSH brush = CreateSolidBrush(kBack);
    // While this brush is null ParentProc only records the request and leaves the answer to
    // DefWindowProcW. Once it is set, the ink goes into the control's context and the brush is
    // returned.
    TheParent().brush = brush;
    TheParent().ink = kInk;
    HWND check = Styled(BS_AUTOCHECKBOX, u"Tags", 100, 20);
    qvtest::Image img = Shot(check);
    EXPECT_EQ(img.At(95, 2), kBack);
    EXPECT_GT(Count(img, RECT{17, 0, 100, 20}, kInk), 10);
    // A push button keeps the system's face and text.
    HWND push = Styled(BS_PUSHBUTTON, u"Tags", 80, 24);
    // ParentProc answers WM_CTLCOLORBTN with the same brush and ink, so the push button has to
    // paint without using either.
    qvtest::Image face = Shot(push);
    EXPECT_EQ(face.At(40, 3), Sys(COLOR_3DFACE));
    EXPECT_EQ(Count(face, RECT{3, 3, 77, 21}, kInk), 0);
    // The recorder only borrows the brush, so the test deletes it once the last shot is taken;
    // TearDown then clears the recorder.
    DeleteObject(brush);
}

}  // namespace
}  // namespace button_test
