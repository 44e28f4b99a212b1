// Text through device contexts: fonts selected into contexts, measuring, TextOut, ExtTextOut
// and DrawText, checked on the pixels they leave.
#include <gtest/gtest.h>

#include <string>

#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"

namespace {

// Gives each test a white canvas of 200 by 60 pixels with a small dialog font selected. Tests draw
// in colours that occur nowhere else on the canvas, then use BoxOf and CountOf to find where that
// colour landed and how much of it there is.
class GdiTextTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(200, 60, RGB(255, 255, 255));
        LOGFONTW lf{};
        // A negative height asks for the height of the characters; a positive one would mean the
        // whole cell, internal leading included.
        lf.lfHeight = -11;
        std::u16string face = u"MS Shell Dlg";
        // copy writes no terminator; the zeroed LOGFONTW supplies it.
        face.copy(lf.lfFaceName, face.size());
        font = CreateFontIndirectW(&lf);
        ASSERT_NE(font, nullptr);
        // The previous font is kept so that TearDown can put it back.
        old = SelectObject(canvas.dc, font);
    }
    // The order matters: an object still selected into a context cannot be deleted. The font is
    // swapped out before it is deleted, and the context goes before the bitmap it holds.
    void TearDown() override {
        SelectObject(canvas.dc, old);
        DeleteObject(font);
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        PlatformTest::TearDown();
    }
    // The bounding box of the pixels of one colour (empty when none).
    RECT BoxOf(COLORREF colour) const {
        // Starts inside out so that the first match sets all four sides. With no match it stays
        // that way, left 200 and right 0 on this canvas, which would satisfy a lone lower bound on
        // left or upper bound on right.
        RECT box{canvas.width, canvas.height, 0, 0};
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (canvas.Pixel(x, y) == colour) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    // Right and bottom are exclusive, as in any RECT, so a single pixel at x = 4
                    // gives 4..5.
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    int CountOf(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) n += canvas.Pixel(x, y) == colour ? 1 : 0;
        return n;
    }
    qvtest::Canvas canvas;
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace

TEST_F(GdiTextTest, MeasuringUsesTheSelectedFont) {
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SIZE one{}, two{};
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"Tag_1", 5, &one));
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"Tag_1Tag_1", 10, &two));
    EXPECT_EQ(one.cy, tm.tmHeight);
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(two.cx, 2 * one.cx) << "no kerning: widths add up";
    // The range from T to V includes both ends, so three widths are written.
    int widths[3] = {};
    ASSERT_TRUE(GetCharWidth32W(canvas.dc, u'T', u'V', widths));
    EXPECT_GT(widths[0], 0);

    int fit = 0;
    int dx[5] = {};
    SIZE ext{};
    // One pixel less than the full width leaves out the last character. The array still receives
    // all five running widths, so its last entry equals the whole extent.
    ASSERT_TRUE(GetTextExtentExPointW(canvas.dc, u"Tag_1", 5, one.cx - 1, &fit, dx, &ext));
    EXPECT_EQ(fit, 4) << "all but the last unit fit in one pixel less than the whole";
    EXPECT_EQ(dx[4], one.cx);

    WCHAR face[32] = {};
    // The 12 characters of the name are counted without the terminator, and the name is the one
    // asked for.
    EXPECT_EQ(GetTextFaceW(canvas.dc, 32, face), 12);
    EXPECT_EQ(std::u16string(face), u"MS Shell Dlg");
}

TEST_F(GdiTextTest, AFreshContextUsesTheSystemFont) {
    // The font selected in the fixture belongs to the canvas context and has no effect on this new
    // one.
    HDC other = CreateCompatibleDC(nullptr);
    WCHAR face[32] = {};
    ASSERT_GT(GetTextFaceW(other, 32, face), 0);
    EXPECT_EQ(std::u16string(face), u"System");
    DeleteDC(other);
}

TEST_F(GdiTextTest, TextOutDrawsGlyphsInTheCellWithItsBackground) {
    SetTextColor(canvas.dc, RGB(0, 0, 128));
    SetBkColor(canvas.dc, RGB(255, 255, 0));
    SetBkMode(canvas.dc, OPAQUE);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"Motor", 5, &size);
    ASSERT_TRUE(TextOutW(canvas.dc, 10, 20, u"Motor", 5));
    RECT ink = BoxOf(RGB(0, 0, 128));
    RECT back = BoxOf(RGB(255, 255, 0));
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 20 + size.cy);
    // The bounds above would also hold for an empty box, so the count proves that glyphs were
    // drawn.
    EXPECT_GT(CountOf(RGB(0, 0, 128)), 10);
    // The opaque cell: exactly the extent at the reference point, less what the glyphs cover.
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.top, 20);
    EXPECT_EQ(back.right, 10 + size.cx);
    EXPECT_EQ(back.bottom, 20 + size.cy);
    // Text and background together fill the cell exactly: a blended shade at a glyph's edge would
    // make the sum fall short.
    EXPECT_EQ(CountOf(RGB(255, 255, 0)) + CountOf(RGB(0, 0, 128)), size.cx * size.cy);
}

TEST_F(GdiTextTest, TransparentTextLeavesTheBackground) {
    SetBkMode(canvas.dc, TRANSPARENT);
    // Yellow is set although it should not be used, so that a background painted by mistake would
    // show.
    SetBkColor(canvas.dc, RGB(255, 255, 0));
    SetTextColor(canvas.dc, RGB(255, 0, 0));
    TextOutW(canvas.dc, 5, 5, u"Run", 3);
    EXPECT_EQ(CountOf(RGB(255, 255, 0)), 0);
    EXPECT_GT(CountOf(RGB(255, 0, 0)), 0);
    EXPECT_EQ(CountOf(RGB(255, 0, 0)) + CountOf(RGB(255, 255, 255)), canvas.width * canvas.height)
        << "text pixels are exactly the text colour";
}

TEST_F(GdiTextTest, ExtTextOutFillsAndClips) {
    SetBkColor(canvas.dc, RGB(0, 128, 0));
    RECT fill{50, 10, 70, 30};
    // With ETO_OPAQUE the rectangle is filled in the background colour even though there is no
    // string to draw.
    ASSERT_TRUE(ExtTextOutW(canvas.dc, 0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr));
    RECT green = BoxOf(RGB(0, 128, 0));
    EXPECT_EQ(green.left, 50);
    EXPECT_EQ(green.top, 10);
    EXPECT_EQ(green.right, 70);
    EXPECT_EQ(green.bottom, 30);
    EXPECT_EQ(CountOf(RGB(0, 128, 0)), 20 * 20);

    SetTextColor(canvas.dc, RGB(0, 0, 255));
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT clip{100, 0, 110, 60};
    // The text starts at 95, left of the clip, so its first pixels must be cut off as well as
    // whatever runs past 110.
    ExtTextOutW(canvas.dc, 95, 20, ETO_CLIPPED, &clip, u"WWWWWW", 6, nullptr);
    RECT blue = BoxOf(RGB(0, 0, 255));
    EXPECT_GE(blue.left, 100);
    EXPECT_LE(blue.right, 110);
    // Needed because an empty box would pass both checks above.
    EXPECT_GT(CountOf(RGB(0, 0, 255)), 0);
}

TEST_F(GdiTextTest, UpdateCurrentPositionMovesPastTheText) {
    SetTextAlign(canvas.dc, TA_UPDATECP);
    MoveToEx(canvas.dc, 7, 3, nullptr);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"ab", 2, &size);
    // Under TA_UPDATECP the coordinates 100,100 are ignored and the text starts at the current
    // position 7,3.
    TextOutW(canvas.dc, 100, 100, u"ab", 2);
    POINT p{};
    // Called for its last argument, which receives the position held before the move. Text
    // advances only x, so y is still 3.
    MoveToEx(canvas.dc, 0, 0, &p);
    EXPECT_EQ(p.x, 7 + size.cx);
    EXPECT_EQ(p.y, 3);
}

TEST_F(GdiTextTest, DrawTextCalculatesAlignsAndShortens) {
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"Conveyor", 8, &size);
    // The rectangle starts empty; DT_CALCRECT widens it to the text instead of drawing.
    RECT calc{10, 10, 10, 10};
    int height = DrawTextW(canvas.dc, u"Conveyor", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(height, size.cy);
    EXPECT_EQ(calc.right - calc.left, size.cx);
    EXPECT_EQ(CountOf(RGB(255, 255, 255)), canvas.width * canvas.height) << "calculating draws nothing";

    SetTextColor(canvas.dc, RGB(0, 0, 0));
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT right{0, 0, 200, 20};
    DrawTextW(canvas.dc, u"Conveyor", -1, &right, DT_SINGLELINE | DT_RIGHT);
    RECT ink = BoxOf(RGB(0, 0, 0));
    // Glyphs need not touch the edges of their cells, so the ink is only bounded; the left side
    // has two pixels of slack.
    EXPECT_GT(ink.left, 200 - size.cx - 2);
    EXPECT_LE(ink.right, 200);

    // This has to be a writable array, since DT_MODIFYSTRING stores the shortened text back into
    // it.
    WCHAR text[] = u"A_very_long_routine_name_for_a_narrow_column";
    RECT narrow{0, 30, 60, 50};
    DrawTextW(canvas.dc, text, -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    // Reading stops at the terminator, so this holds the shortened text and not the rest of the
    // array.
    std::u16string shown(text);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
    SIZE shownSize{};
    GetTextExtentPoint32W(canvas.dc, text, static_cast<int>(shown.size()), &shownSize);
    // The dots count towards the width: what is left of the name plus the ellipsis must fit in the
    // 60 pixels.
    EXPECT_LE(shownSize.cx, 60);
}

TEST_F(GdiTextTest, PrefixUnderlinesTheMarkedCharacter) {
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT plain{0, 0, 200, 20}, marked{0, 30, 200, 50};
    DrawTextW(canvas.dc, u"Ok", -1, &plain, DT_SINGLELINE);
    int withoutPrefix = CountOf(RGB(0, 0, 0));
    DrawTextW(canvas.dc, u"&Ok", -1, &marked, DT_SINGLELINE);
    int both = CountOf(RGB(0, 0, 0));
    // The canvas is not cleared between the two drawings, so the difference is the second one
    // alone. It must exceed the first by the pixels of the underline.
    EXPECT_GT(both - withoutPrefix, withoutPrefix) << "the same glyphs again plus an underline";
    // Both rectangles are only measured. With DT_NOPREFIX the ampersand is an ordinary character
    // and adds its width; otherwise it is a marker and takes no room.
    RECT hidden{0, 0, 200, 20};
    DrawTextW(canvas.dc, u"&Ok", -1, &hidden, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    RECT shown{0, 0, 200, 20};
    DrawTextW(canvas.dc, u"&Ok", -1, &shown, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_GT(hidden.right, shown.right) << "without prefix processing the & is measured";
}

// A bold font made from a control's font (its LOGFONTW with the weight raised) keeps the
// height and takes the bold face: the same cell, wider advances (the same pitch for a
// fixed-pitch face) and stems of two pixels where the regular face has one, at dialog sizes too.
TEST_F(GdiTextTest, BoldFontsKeepTheHeightAndThickenTheStems) {
    struct Case {
        const char* name;
        const char16_t* face;
        LONG height;
    } cases[] = {{"MS Shell Dlg", u"MS Shell Dlg", -11}, {"Tahoma", u"Tahoma", -11},
                 {"MS Sans Serif", u"MS Sans Serif", 13},      {"Arial", u"Arial", -16},
                 {"Courier New", u"Courier New", -13},         {"Times New Roman", u"Times New Roman", -12}};
    // The pixels of the middle row of an "l" drawn in the font: the stem's width.
    auto stem = [&](HFONT f) {
        // A canvas of its own keeps the sample clear of the fixture's, and a new context draws in
        // black on white by default.
        qvtest::Canvas c = qvtest::CreateCanvas(40, 40, RGB(255, 255, 255));
        HGDIOBJ previous = SelectObject(c.dc, f);
        TEXTMETRICW tm{};
        GetTextMetricsW(c.dc, &tm);
        TextOutW(c.dc, 10, 5, u"l", 1);
        // Deselected here because the caller deletes the font later.
        SelectObject(c.dc, previous);
        int lit = 0;
        // The baseline lies at 5 plus the ascent, and the row is a third of the ascent above it:
        // an ascent of 11 gives 5 + 11 - 3 = 13. That crosses the stem clear of any serif at its
        // foot.
        const int y = 5 + tm.tmAscent - tm.tmAscent / 3;
        for (int x = 0; x < c.width; ++x) lit += c.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
        DeleteDC(c.dc);
        DeleteObject(c.bitmap);
        return lit;
    };
    for (const Case& c : cases) {
        LOGFONTW lf{};
        lf.lfHeight = c.height;
        // At most 31 characters are copied, which leaves room for the terminator already there
        // from the zeroed structure.
        std::u16string(c.face).copy(lf.lfFaceName, LF_FACESIZE - 1);
        HFONT regular = CreateFontIndirectW(&lf);
        LOGFONTW boldLf{};
        // The bold font is built from the description read back, so height and face must survive
        // that trip for the comparisons below to hold.
        ASSERT_EQ(GetObjectW(regular, sizeof(boldLf), &boldLf), static_cast<int>(sizeof(boldLf)));
        boldLf.lfWeight = FW_BOLD;
        HFONT bold = CreateFontIndirectW(&boldLf);
        ASSERT_NE(bold, nullptr);
        TEXTMETRICW r{}, b{};
        SIZE rs{}, bs{};
        SelectObject(canvas.dc, regular);
        // The pitch bits read here choose the width check further down. TMPF_FIXED_PITCH is set,
        // despite its name, when the pitch is variable, so a set bit calls for wider bold text and
        // a clear one for equal widths.
        GetTextMetricsW(canvas.dc, &r);
        GetTextExtentPoint32W(canvas.dc, u"Hill", 4, &rs);
        SelectObject(canvas.dc, bold);
        GetTextMetricsW(canvas.dc, &b);
        GetTextExtentPoint32W(canvas.dc, u"Hill", 4, &bs);
        // Putting the fixture's font back releases the bold one, so that both can be deleted at
        // the end of the pass.
        SelectObject(canvas.dc, font);
        EXPECT_EQ(b.tmHeight, r.tmHeight) << c.name;
        EXPECT_EQ(b.tmAscent, r.tmAscent) << c.name;
        EXPECT_EQ(b.tmWeight, FW_BOLD) << c.name;
        EXPECT_EQ(r.tmWeight, FW_NORMAL) << c.name;
        // A fixed-pitch face keeps its pitch in bold.
        if (r.tmPitchAndFamily & TMPF_FIXED_PITCH) EXPECT_GT(bs.cx, rs.cx) << c.name;
        else EXPECT_EQ(bs.cx, rs.cx) << c.name;
        EXPECT_EQ(stem(regular), 1) << c.name;
        EXPECT_EQ(stem(bold), 2) << c.name;
        DeleteObject(regular);
        DeleteObject(bold);
    }
}
