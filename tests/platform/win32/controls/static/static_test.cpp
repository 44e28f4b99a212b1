// STATIC: transparency to the mouse unless SS_NOTIFY and the clicks it then reports; icons and
// bitmaps by message with the control fitted to them; and on the captured screen aligned,
// wrapped and prefixed text in the parent's colours, embossed when disabled, images, frames
// and etched lines.
#include <gmock/gmock.h>

#include "platform/win32/controls/button/button_test_support.h"
#include "win32/bitmaps.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/window_dcs.h"
#include "win32/dialog_codes.h"
#include "win32/hit_testing.h"
#include "win32/icons.h"
#include "win32/window_styles.h"

namespace button_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Creates STATIC controls under a parent that records what it hears, and checks their answers to
// messages, their reports and the pixels they leave. Static makes a control and gives it the stock
// GUI font, so the text tests share one font, and Bitmap paints the solid image that the picture
// tests hand over. The image stays with the fixture, which deletes it after the test. Tests that
// look for a change first settle or clear the earlier state, so that what they find comes from the
// step under test.
class StaticTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    // The bitmap goes first and the base class last. The font is a stock object and is not
    // deleted.
    void TearDown() override {
        if (bitmap) DeleteObject(bitmap);
        ControlTest::TearDown();
    }
    // The font is sent without asking for a redraw.
    HWND Static(DWORD style, LPCWSTR text = u"", int cx = 120, int cy = 40) {
        HWND s = Make(u"Static", style, text, cx, cy);
        Send(s, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return s;
    }
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    static SIZE ClientSize(HWND h) {
        RECT r{};
        GetClientRect(h, &r);
        return SIZE{r.right, r.bottom};
    }
    // A 20 x 10 bitmap of one colour.
    HBITMAP Bitmap(COLORREF colour) {
        // The screen DC decides the bitmap's format. A fresh memory DC holds a monochrome bitmap,
        // and one made compatible with it would lose the colour.
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, 20, 10);
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, 20, 10};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        // The bitmap must leave this DC before it is used elsewhere, since a bitmap can be
        // selected into only one DC at a time.
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return bitmap;
    }
    static COLORREF Sys(int index) { return GetSysColor(index); }
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
};

TEST_F(StaticTest, OnlyNotifyingStaticsAreHitAndReportClicks) {
    HWND quiet = Static(SS_LEFT, u"label");
    // HTTRANSPARENT makes the system offer the mouse to the window underneath, which is how the
    // click below reaches the parent.
    EXPECT_EQ(Send(quiet, WM_NCHITTEST, 0, MAKELPARAM(kLeft + 5, kTop + 5)), HTTRANSPARENT);
    EXPECT_EQ(Send(quiet, WM_GETDLGCODE), DLGC_STATIC);
    // The press goes through to the parent.
    qvtest::ClickAt(kLeft + 5, kTop + 5);
    qvtest::PumpUntilIdle();
    EXPECT_THAT(TheParent().mouse, ElementsAre(static_cast<UINT>(WM_LBUTTONDOWN)));
    EXPECT_THAT(TheParent().Codes(), IsEmpty());
    DestroyWindow(quiet);

    HWND notify = Static(SS_LEFT | SS_NOTIFY, u"label");
    EXPECT_EQ(Send(notify, WM_NCHITTEST, 0, MAKELPARAM(kLeft + 5, kTop + 5)), HTCLIENT);
    TheParent().mouse.clear();
    // Five seconds keep the next click from pairing with the one on the quiet label as a double
    // click. The 50 ms further down do the opposite and make the following click the second half
    // of a pair.
    qvtest::AdvanceClock(5000);
    qvtest::ClickAt(kLeft + 5, kTop + 5);
    qvtest::AdvanceClock(50);
    qvtest::Click();
    qvtest::PumpUntilIdle();
    EXPECT_THAT(TheParent().mouse, IsEmpty());
    // The second press is reported as STN_DBLCLK in place of another STN_CLICKED.
    EXPECT_THAT(TheParent().Codes(), ElementsAre(STN_CLICKED, STN_DBLCLK));
    EXPECT_EQ(TheParent().events.back().from, notify);
    // Drops the click codes, so the list below holds just the two from disabling and enabling.
    Forget();
    EnableWindow(notify, FALSE);
    EnableWindow(notify, TRUE);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(STN_DISABLE, STN_ENABLE));
}

TEST_F(StaticTest, AnIconStaticTakesTheIconsSizeUnlessToldNotTo) {
    HICON icon = LoadIconW(nullptr, IDI_EXCLAMATION);
    HICON other = LoadIconW(nullptr, IDI_ASTERISK);
    ASSERT_NE(icon, nullptr);
    struct Case {
        const char* name;
        DWORD style;
        SIZE size;
    };
    // Each control starts at 60 by 50; only the first style lets the 32 by 32 icon change that.
    const Case cases[] = {
        {"fitted", SS_ICON, SIZE{32, 32}},
        {"centred keeps its size", SS_ICON | SS_CENTERIMAGE, SIZE{60, 50}},
        {"real size control keeps its size", SS_ICON | SS_REALSIZECONTROL, SIZE{60, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND s = Static(c.style, u"", 60, 50);
        // The answer is the icon held before, so 0 means there was none.
        EXPECT_EQ(Send(s, STM_SETICON, reinterpret_cast<WPARAM>(icon)), 0);
        SIZE got = ClientSize(s);
        EXPECT_EQ(got.cx, c.size.cx);
        EXPECT_EQ(got.cy, c.size.cy);
        EXPECT_EQ(reinterpret_cast<HICON>(Send(s, STM_GETICON)), icon);
        // STM_SETIMAGE hands back what STM_SETICON stored: both messages work on the same image.
        EXPECT_EQ(reinterpret_cast<HICON>(Send(s, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(other))), icon);
        EXPECT_EQ(reinterpret_cast<HICON>(Send(s, STM_GETIMAGE, IMAGE_ICON)), other);
        // Asking for the other kind gives 0 although an icon is held.
        EXPECT_EQ(Send(s, STM_GETIMAGE, IMAGE_BITMAP), 0);
        DestroyWindow(s);
    }
    // An icon named by the window text is loaded at creation.
    HWND named = Make(u"Static", SS_ICON, MAKEINTRESOURCEW(32515), 60, 50);
    EXPECT_NE(Send(named, STM_GETICON), 0);
    EXPECT_EQ(ClientSize(named).cx, 32);
}

TEST_F(StaticTest, ImagesOfTheWrongKindAreRefused) {
    HBITMAP red = Bitmap(RGB(255, 0, 0));
    HWND pic = Static(SS_BITMAP, u"", 60, 50);
    HWND text = Static(SS_LEFT, u"text");
    EXPECT_EQ(Send(pic, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_ASTERISK))), 0);
    EXPECT_EQ(Send(pic, STM_GETIMAGE, IMAGE_ICON), 0);
    // This 0 is no refusal but the absence of an earlier image. The get that follows returns the
    // bitmap, and the control shrinks from 60 by 50 to 20 by 10.
    EXPECT_EQ(Send(pic, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red)), 0);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(Send(pic, STM_GETIMAGE, IMAGE_BITMAP)), red);
    EXPECT_EQ(ClientSize(pic).cx, 20);
    EXPECT_EQ(ClientSize(pic).cy, 10);
    // A text static takes neither kind, and the last get shows that nothing was kept.
    EXPECT_EQ(Send(text, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red)), 0);
    EXPECT_EQ(Send(text, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ASTERISK))), 0);
    EXPECT_EQ(Send(text, STM_GETICON), 0);
}

TEST_F(StaticTest, ImagesAreDrawnWhereTheStyleSays) {
    HBITMAP red = Bitmap(RGB(255, 0, 0));
    HWND plain = Static(SS_BITMAP);
    Send(plain, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
    qvtest::Image a = Shot(plain);
    // 200 is 20 x 10, so the whole image is red, starting at the control's corner.
    EXPECT_EQ(Count(a, RECT{0, 0, 20, 10}, RGB(255, 0, 0)), 200);
    HWND centred = Static(SS_BITMAP | SS_CENTERIMAGE, u"", 60, 30);
    Send(centred, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
    qvtest::Image b = Shot(centred);
    // Centred in 60 by 30, the image starts at (60 - 20) / 2 = 20 and (30 - 10) / 2 = 10.
    EXPECT_EQ(Count(b, RECT{20, 10, 40, 20}, RGB(255, 0, 0)), 200);
    EXPECT_EQ(b.At(5, 5), Sys(COLOR_3DFACE));
    // An icon leaves the background showing round its shape.
    HWND icon = Static(SS_ICON | SS_CENTERIMAGE, u"", 40, 40);
    // Moved 200 to the right, clear of the two bitmap controls.
    SetWindowPos(icon, nullptr, 200, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Send(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_EXCLAMATION)));
    qvtest::Image c = Shot(icon);
    // The 32 by 32 icon is centred in 40 by 40 and so covers 4 to 36 both ways. The bounds ask for
    // more than 50 pixels left bare and more than 100 drawn on.
    int background = Count(c, RECT{4, 4, 36, 36}, Sys(COLOR_3DFACE));
    EXPECT_GT(background, 50);
    EXPECT_LT(background, 32 * 32 - 100);
    // The band above the icon is 40 x 4 = 160 pixels, all background.
    EXPECT_EQ(Count(c, RECT{0, 0, 40, 4}, Sys(COLOR_3DFACE)), 160);
}

TEST_F(StaticTest, TextIsAlignedAsTheStyleSays) {
    struct Case {
        const char* name;
        DWORD style;
        int left;   // the ink's left edge lies within [left, right)
        int right;
    };
    // In a control 160 wide, centred ink of width w starts near 80 - w / 2 and right-aligned ink
    // near 160 - w. The ranges leave room for differing glyph widths but don't overlap.
    const Case cases[] = {
        {"left", SS_LEFT, 0, 3},
        {"centre", SS_CENTER, 60, 80},
        {"right", SS_RIGHT, 130, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND s = Static(c.style, u"Tag", 160, 20);
        RECT ink = Ink(Shot(s), Sys(COLOR_3DFACE));
        EXPECT_GE(ink.left, c.left);
        EXPECT_LT(ink.left, c.right);
        DestroyWindow(s);
    }
}

TEST_F(StaticTest, TextWrapsUnlessTheStyleSaysNot) {
    const LPCWSTR text = u"The tag is used by three rungs of the program";
    HWND wrapped = Static(SS_LEFT, text, 90, 80);
    RECT a = Ink(Shot(wrapped), Sys(COLOR_3DFACE));
    DestroyWindow(wrapped);
    HWND single = Static(SS_LEFTNOWORDWRAP, text, 90, 80);
    RECT b = Ink(Shot(single), Sys(COLOR_3DFACE));
    // More than twice the height of the single line shows that the text was broken into further
    // lines.
    EXPECT_GT(a.bottom - a.top, 2 * (b.bottom - b.top));
    EXPECT_GE(b.right, 85);  // runs on to the edge
}

TEST_F(StaticTest, PrefixesUnderlineUnlessSsNoPrefix) {
    HWND prefixed = Static(SS_LEFT, u"&Name", 100, 20);
    HWND literal = Static(SS_LEFT | SS_NOPREFIX, u"&Name", 100, 20);
    // Moved below the first control, which is 20 high, so that neither covers the other.
    SetWindowPos(literal, nullptr, 0, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT a = Ink(Shot(prefixed), Sys(COLOR_3DFACE));
    RECT b = Ink(Shot(literal), Sys(COLOR_3DFACE));
    EXPECT_LT(a.right, b.right);    // no ampersand
    EXPECT_GT(a.bottom, b.bottom);  // but an underline below the N
}

TEST_F(StaticTest, TextTakesTheParentsColoursAndIsEmbossedWhenDisabled) {
    constexpr COLORREF kBack = RGB(250, 240, 200);
    constexpr COLORREF kInk = RGB(0, 0, 160);
    HBRUSH brush = CreateSolidBrush(kBack);
    TheParent().brush = brush;
    TheParent().ink = kInk;
    HWND s = Static(SS_LEFT, u"Condition:", 100, 20);
    // Forgets what creation caused, so the one colour request counted below belongs to the
    // capture.
    Forget();
    qvtest::Image img = Shot(s);
    EXPECT_THAT(TheParent().ColourRequests(), ElementsAre(static_cast<UINT>(WM_CTLCOLORSTATIC)));
    EXPECT_EQ(TheParent().events.front().from, s);
    // This point lies to the right of the text and shows the parent's brush alone.
    EXPECT_EQ(img.At(95, 15), kBack);
    EXPECT_GT(Count(img, RECT{0, 0, 100, 20}, kInk), 20);
    EnableWindow(s, FALSE);
    img = Shot(s);
    // Embossing replaces the parent's ink altogether. The highlight copy is partly hidden under
    // the shadow one, hence its lower bound.
    EXPECT_EQ(Count(img, RECT{0, 0, 100, 20}, kInk), 0);
    EXPECT_GT(Count(img, RECT{0, 0, 100, 20}, Sys(COLOR_3DSHADOW)), 20);
    EXPECT_GT(Count(img, RECT{0, 0, 100, 20}, Sys(COLOR_3DHILIGHT)), 5);
    DeleteObject(brush);
}

TEST_F(StaticTest, TextChangesAskForARepaint) {
    HWND s = Static(SS_LEFT, u"before");
    qvtest::PumpUntilIdle();
    // A settled control is the starting point; otherwise a pending paint could pass for the effect
    // of the new text.
    EXPECT_FALSE(NeedsPaint(s));
    SetWindowTextW(s, u"after");
    EXPECT_TRUE(NeedsPaint(s));
    // Clears the paint that the text change left pending, so the next check answers for the font
    // alone. The font is the one already set, and the TRUE still brings a repaint.
    qvtest::PumpUntilIdle();
    Send(s, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_TRUE(NeedsPaint(s));
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(s, WM_GETFONT)), font);
}

TEST_F(StaticTest, FramesAndEtchedLinesDrawOnlyTheirEdges) {
    HWND frame = Static(SS_BLACKFRAME, u"", 40, 30);
    qvtest::Image f = Shot(frame);
    EXPECT_EQ(Count(f, RECT{0, 0, 40, 1}, Sys(COLOR_WINDOWFRAME)), 40);
    // The right edge is counted over the full height of 30, corners included.
    EXPECT_EQ(Count(f, RECT{39, 0, 40, 30}, Sys(COLOR_WINDOWFRAME)), 30);
    // The 38 by 28 pixels inside keep the parent's colour, so the frame is not filled.
    EXPECT_EQ(Count(f, RECT{1, 1, 39, 29}, kParentBack), 38 * 28);
    DestroyWindow(frame);

    HWND line = Static(SS_ETCHEDHORZ, u"", 100, 2);
    qvtest::Image l = Shot(line);
    // The shadow row is checked up to column 98 and the highlight row from column 1, which leaves
    // out the two end pixels where the edges meet.
    EXPECT_EQ(Count(l, RECT{0, 0, 99, 1}, Sys(COLOR_3DSHADOW)), 99);
    EXPECT_EQ(Count(l, RECT{1, 1, 100, 2}, Sys(COLOR_3DHILIGHT)), 99);
    DestroyWindow(line);

    HWND etched = Static(SS_ETCHEDFRAME, u"", 40, 30);
    qvtest::Image e = Shot(etched);
    // Row 15 crosses the left side: shadow outside, highlight inside it, then the parent's
    // background.
    EXPECT_EQ(e.At(0, 15), Sys(COLOR_3DSHADOW));
    EXPECT_EQ(e.At(1, 15), Sys(COLOR_3DHILIGHT));
    EXPECT_EQ(e.At(20, 15), kParentBack);
}

}  // namespace
}  // namespace button_test
