/*
 * Pins the exact pixels that GDI drawing calls produce: lines and pens, rectangles, raster
 * operations, blits, brushes, ellipses, polygons and flood fills. Each test draws a small figure
 * and compares chosen pixels inside it, on its edge and just outside, where white means untouched
 * unless the test painted the ground first. Pens, brushes, modes and colours stay in force in the
 * device context until replaced, so the order of the select and set calls within a test decides
 * what the later drawing shows.
 */
#include "platform/win32/gdi/gdi_test_support.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
using Points = std::vector<std::pair<int, int>>;
}  // namespace

TEST_F(GdiTest, LinesLightTheOriginalsPixels) {
    struct Case {
        POINT from, to;
        Points expected;
    };
    const Case cases[] = {
        {{2, 2}, {6, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},          // end point excluded
        {{6, 2}, {2, 2}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}}},          // backwards too
        {{2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}}},                  // a diagonal: one per column
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},          // a tie goes to the upper pixel
        {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},          // and to the left one
        {{4, 2}, {0, 0}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}}},          // the same pixels reversed
        {{3, 3}, {3, 3}, {}},                                        // nothing for a zero length
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case keeps the pixels of earlier lines out of the result.
        canvas = qvtest::CreateCanvas(32, 32);
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        LineTo(canvas.dc, c.to.x, c.to.y);
        Points got = Marked();
        // Both lists are sorted by row, then column, so the comparison is about which pixels are
        // lit and not the order in which they were found or listed.
        std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        Points want = c.expected;
        std::sort(want.begin(), want.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(got, want) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The current position moves to the end point even though that pixel is not drawn.
        POINT p{};
        GetCurrentPositionEx(canvas.dc, &p);
        EXPECT_EQ(p.x, c.to.x);
    }
}

TEST_F(GdiTest, PenStylesDashAndDotAndNull) {
    SelectObject(dc, CreatePen(PS_DOT, 1, kBlack));
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 12, 1);
    // Three on, three off.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(Px(x, 1), (x % 6) < 3 ? kBlack : kWhite) << x;
    // An opaque background fills the gaps with the background colour.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 0, 0));
    MoveToEx(dc, 0, 3, nullptr);
    LineTo(dc, 6, 3);
    // The pattern starts anew with this line, so x = 3 is the first pixel of a gap.
    EXPECT_EQ(Px(3, 3), RGB(255, 0, 0));
    // SelectObject returns the pen it replaces, which may be deleted only now that it is no longer
    // selected.
    DeleteObject(SelectObject(dc, CreatePen(PS_DASH, 1, kBlack)));
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 30, 5);
    // A dash is 18 pixels on and 6 off: 0 to 17 are drawn, 18 to 23 are the gap, and 24 begins the
    // next dash.
    EXPECT_EQ(Px(17, 5), kBlack);
    EXPECT_EQ(Px(18, 5), kWhite);
    EXPECT_EQ(Px(24, 5), kBlack);
    DeleteObject(SelectObject(dc, GetStockObject(NULL_PEN)));
    MoveToEx(dc, 0, 7, nullptr);
    LineTo(dc, 10, 7);
    EXPECT_EQ(Px(0, 7), kWhite);
}

TEST_F(GdiTest, RectangleExcludesRightAndBottomAndFillsInside) {
    SelectObject(dc, CreateSolidBrush(RGB(0, 255, 0)));
    // Covers columns 2 to 7 and rows 2 to 5; the pen takes the outermost pixels and the brush the
    // rest, columns 3 to 6 and rows 3 to 4.
    Rectangle(dc, 2, 2, 8, 6);
    EXPECT_EQ(Px(2, 2), kBlack);
    EXPECT_EQ(Px(7, 5), kBlack);
    EXPECT_EQ(Px(8, 5), kWhite);
    EXPECT_EQ(Px(7, 6), kWhite);
    EXPECT_EQ(Px(3, 3), RGB(0, 255, 0));
    EXPECT_EQ(Px(6, 4), RGB(0, 255, 0));
    // With a null pen the filled area is one pixel smaller.
    SelectObject(dc, GetStockObject(NULL_PEN));
    // Without a border the fill stops one pixel earlier, at 12 instead of 13.
    Rectangle(dc, 10, 10, 14, 14);
    EXPECT_EQ(Px(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(Px(12, 12), RGB(0, 255, 0));
    EXPECT_EQ(Px(13, 12), kWhite);
    EXPECT_EQ(Px(12, 13), kWhite);
}

TEST_F(GdiTest, FillFrameAndInvertRect) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{1, 1, 5, 4};
    FillRect(dc, &r, blue);
    EXPECT_EQ(Px(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(Px(4, 3), RGB(0, 0, 255));
    EXPECT_EQ(Px(5, 3), kWhite);
    EXPECT_EQ(Px(4, 4), kWhite);
    RECT f{10, 10, 15, 14};
    FrameRect(dc, &f, blue);
    EXPECT_EQ(Px(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(Px(14, 13), RGB(0, 0, 255));
    EXPECT_EQ(Px(12, 12), kWhite);
    EXPECT_EQ(Px(15, 13), kWhite);
    // Inverting flips every colour bit, so blue (0, 0, 255) becomes yellow (255, 255, 0).
    InvertRect(dc, &r);
    EXPECT_EQ(Px(2, 2), RGB(255, 255, 0));
    EXPECT_EQ(Px(5, 2), kWhite);  // outside the rectangle
    // A system colour index plus one is a brush too.
    RECT s{20, 20, 22, 22};
    // The added one keeps colour index 0 distinct from a null brush handle.
    FillRect(dc, &s, reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_BTNSHADOW + 1)));
    EXPECT_EQ(Px(21, 21), RGB(128, 128, 128));
}

TEST_F(GdiTest, Rop2ModesCombinePenAndDestination) {
    // The red bytes F0 and CC already contain all four pairings of a pen bit with a destination
    // bit, so no two of the sixteen modes can give the same result.
    const COLORREF pen = RGB(0xF0, 0x0F, 0xAA);
    const COLORREF dst = RGB(0xCC, 0x33, 0x55);
    struct Case {
        int rop;
        COLORREF expected;
    };
    // The mask clears the top byte that the complement sets, since a COLORREF keeps it zero.
    auto inv = [](COLORREF c) { return ~c & 0xFFFFFF; };
    const Case cases[] = {
        {R2_BLACK, 0},
        {R2_NOTMERGEPEN, inv(pen | dst)},
        {R2_MASKNOTPEN, dst & inv(pen)},
        {R2_NOTCOPYPEN, inv(pen)},
        {R2_MASKPENNOT, pen & inv(dst)},
        {R2_NOT, inv(dst)},
        {R2_XORPEN, pen ^ dst},
        {R2_NOTMASKPEN, inv(pen & dst)},
        {R2_MASKPEN, pen & dst},
        {R2_NOTXORPEN, inv(pen ^ dst)},
        {R2_NOP, dst},
        {R2_MERGENOTPEN, dst | inv(pen)},
        {R2_COPYPEN, pen},
        {R2_MERGEPENNOT, pen | inv(dst)},
        {R2_MERGEPEN, pen | dst},
        {R2_WHITE, 0xFFFFFF},
    };
    SelectObject(dc, CreatePen(PS_SOLID, 1, pen));
    for (const Case& c : cases) {
        // The mode of the previous case is still set here, so the preset relies on SetPixel
        // storing the colour regardless of it.
        SetPixel(dc, 0, 0, dst);
        SetROP2(dc, c.rop);
        MoveToEx(dc, 0, 0, nullptr);
        // The end point is excluded, so this line is the single pixel (0, 0).
        LineTo(dc, 1, 0);
        EXPECT_EQ(Px(0, 0), c.expected) << "ROP2 " << c.rop;
    }
}

TEST_F(GdiTest, TernaryRasterOperationsFromTheirCodes) {
    // Source: a 1 x 1 colour bitmap; pattern: a solid brush; destination preset.
    const COLORREF P = RGB(0xF0, 0xF0, 0xF0), S = RGB(0xCC, 0xCC, 0xCC), D = RGB(0xAA, 0xAA, 0xAA);
    qvtest::Canvas src = qvtest::CreateCanvas(1, 1, S);
    SelectObject(dc, CreateSolidBrush(P));
    struct Case {
        DWORD rop;
        BYTE expected;
    };
    // The expected byte is bits 16 to 23 of the operation code. SRCINVERT, for example, is CC ^ AA
    // = 66. The last three codes have a zero low word, so their result has to come from that byte
    // alone.
    const Case cases[] = {
        {SRCCOPY, 0xCC},     {SRCPAINT, 0xEE},   {SRCAND, 0x88},    {SRCINVERT, 0x66},
        {SRCERASE, 0x44},    {NOTSRCCOPY, 0x33}, {NOTSRCERASE, 0x11}, {MERGECOPY, 0xC0},
        {MERGEPAINT, 0xBB},  {PATCOPY, 0xF0},    {PATPAINT, 0xFB},  {PATINVERT, 0x5A},
        {DSTINVERT, 0x55},   {BLACKNESS, 0x00},  {WHITENESS, 0xFF}, {0x00B80000, 0xB8},  // DSPDxax
        {0x00E20000, 0xE2},  {0x00010000, 0x01},
    };
    // With P = F0, S = CC and D = AA every channel equals the truth table itself.
    for (const Case& c : cases) {
        // Each operation overwrites the destination, so D is put back before the next one.
        SetPixel(dc, 3, 3, D);
        ASSERT_TRUE(BitBlt(dc, 3, 3, 1, 1, src.dc, 0, 0, c.rop));
        EXPECT_EQ(Px(3, 3), RGB(c.expected, c.expected, c.expected)) << std::hex << c.rop;
    }
}

TEST_F(GdiTest, MonochromeAndColourConversions) {
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(2, 1, 1, 1, nullptr);
    SelectObject(mono, bm);
    // Colour to monochrome: the source's background colour becomes white, all else black.
    SetPixel(dc, 0, 0, RGB(10, 20, 30));
    SetPixel(dc, 1, 0, RGB(200, 200, 200));
    // This conversion looks at the background colour of the source context, not of the monochrome
    // destination.
    SetBkColor(dc, RGB(10, 20, 30));
    BitBlt(mono, 0, 0, 2, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(mono, 1, 0), kBlack);
    // Monochrome to colour: 0 takes the destination's text colour, 1 its background colour.
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    // The roles are now reversed and dc supplies both colours: the first pixel is 1 and turns
    // blue, the second is 0 and turns red.
    BitBlt(dc, 5, 5, 2, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(Px(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(Px(6, 5), RGB(255, 0, 0));
    DeleteDC(mono);
    EXPECT_TRUE(DeleteObject(bm));
}

TEST_F(GdiTest, StretchBltPicksNearestPixelsAndMirrors) {
    qvtest::Canvas src = qvtest::CreateCanvas(2, 1);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc, 1, 0, RGB(0, 0, 255));
    // Each source pixel covers two columns: red fills 0 and 1, blue 2 and 3, and column 4 is
    // outside.
    StretchBlt(dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(Px(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Px(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(Px(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(Px(3, 1), RGB(0, 0, 255));
    EXPECT_EQ(Px(4, 0), kWhite);
    // A negative width mirrors.
    StretchBlt(dc, 4, 5, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
    // Starting at 4 with width -4 covers columns 3 down to 0, so the red first source pixel ends
    // up at 3 and the blue one at 0.
    EXPECT_EQ(Px(0, 5), RGB(0, 0, 255));
    EXPECT_EQ(Px(3, 5), RGB(255, 0, 0));
    // Shrinking keeps one of each pair.
    qvtest::Canvas wide = qvtest::CreateCanvas(4, 1, RGB(0, 255, 0));
    StretchBlt(dc, 10, 10, 2, 1, wide.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(Px(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(Px(11, 10), RGB(0, 255, 0));
}

TEST_F(GdiTest, HatchAndPatternBrushes) {
    SelectObject(dc, CreateHatchBrush(HS_VERTICAL, RGB(255, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    PatBlt(dc, 0, 0, 16, 2, PATCOPY);
    // The vertical hatch lights the last column of each 8-pixel cell, hence 7 and 15.
    EXPECT_EQ(Px(7, 0), RGB(255, 0, 0));
    EXPECT_EQ(Px(15, 1), RGB(255, 0, 0));
    EXPECT_EQ(Px(6, 0), kWhite);  // transparent gaps
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 255, 0));
    PatBlt(dc, 0, 4, 8, 1, PATCOPY);
    EXPECT_EQ(Px(0, 4), RGB(0, 255, 0));
    // A monochrome pattern draws 0 in the text colour and 1 in the background colour.
    const WORD rows[8] = {0x80, 0, 0, 0, 0, 0, 0, 0};  // one set pixel at (0, 0)
    // Rows of a CreateBitmap array are padded to 16 bits. The low byte of the WORD comes first in
    // memory and its top bit is the leftmost pixel, so 0x80 sets column 0.
    HBITMAP pat = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pat);
    DeleteObject(SelectObject(dc, brush));
    SetTextColor(dc, RGB(1, 1, 1));
    SetBkColor(dc, RGB(9, 9, 9));
    // Patterns are aligned to the brush origin and not to the filled area; 16 is a multiple of 8,
    // so the pattern's corner falls exactly on (16, 16).
    PatBlt(dc, 16, 16, 8, 8, PATCOPY);
    EXPECT_EQ(Px(16, 16), RGB(9, 9, 9));
    EXPECT_EQ(Px(17, 16), RGB(1, 1, 1));
    EXPECT_TRUE(DeleteObject(pat));  // the brush keeps its own copy
    PatBlt(dc, 24, 16, 8, 8, PATCOPY);
    EXPECT_EQ(Px(24, 16), RGB(9, 9, 9));
}

TEST_F(GdiTest, FocusRectIsAlternatePixelsAndUndoesItself) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, 32, 32, PATCOPY);
    RECT r{2, 2, 10, 8};
    // The rectangle covers columns 2 to 9 and rows 2 to 7. Border pixels with an even x + y are
    // inverted, which on black makes them white.
    DrawFocusRect(dc, &r);
    EXPECT_EQ(Px(2, 2), kWhite);
    EXPECT_EQ(Px(3, 2), kBlack);
    EXPECT_EQ(Px(4, 2), kWhite);
    EXPECT_EQ(Px(2, 3), kBlack);
    EXPECT_EQ(Px(2, 4), kWhite);
    EXPECT_EQ(Px(9, 3), kWhite);  // right edge: x + y even
    EXPECT_EQ(Px(5, 5), kBlack);  // inside untouched
    // Inverting the same pixels again restores them, so the second call must use the same
    // rectangle.
    DrawFocusRect(dc, &r);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(Px(x, y), kBlack) << x << "," << y;
}

TEST_F(GdiTest, EllipseAndPolygonFill) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Ellipse(dc, 0, 0, 10, 10);
    EXPECT_EQ(Px(5, 5), kBlack);
    EXPECT_EQ(Px(0, 0), kWhite);
    EXPECT_EQ(Px(9, 9), kWhite);
    EXPECT_EQ(Px(10, 5), kWhite);
    // A star: ALTERNATE leaves the centre empty, WINDING fills it.
    const POINT star[] = {{20, 10}, {23, 20}, {15, 14}, {25, 14}, {17, 20}};
    // Without an outline, only the fill rule can colour the centre.
    SelectObject(dc, GetStockObject(NULL_PEN));
    SetPolyFillMode(dc, ALTERNATE);
    Polygon(dc, star, 5);
    // Going right from (20, 16), two edges are crossed, near x = 21.8 and 22.3, both running
    // downwards. Two is even, so ALTERNATE treats the point as outside; the winding number is 2,
    // not zero, so WINDING fills it.
    EXPECT_EQ(Px(20, 16), kWhite);
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
    EXPECT_EQ(Px(20, 16), kBlack);
}

TEST_F(GdiTest, FloodFillBothModes) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The null brush leaves the inside of the rectangle white for the flood fill to cover.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 4, 4, 12, 12);  // black border
    SelectObject(dc, red);
    // Border mode spreads over any colour until it meets black, so the fill stays inside the
    // frame.
    EXPECT_TRUE(ExtFloodFill(dc, 6, 6, kBlack, FLOODFILLBORDER));
    EXPECT_EQ(Px(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(Px(4, 4), kBlack);
    EXPECT_EQ(Px(2, 2), kWhite);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    // Surface mode spreads only over connected white pixels. It runs round the outside of the
    // frame as far as (30, 30) and leaves the red inside alone.
    EXPECT_TRUE(ExtFloodFill(dc, 1, 1, kWhite, FLOODFILLSURFACE));
    EXPECT_EQ(Px(30, 30), RGB(128, 128, 128));
    EXPECT_EQ(Px(6, 6), RGB(255, 0, 0));
    // The start pixel belongs to the black frame and not to a white surface, so there is nothing
    // to fill and the call reports failure.
    EXPECT_FALSE(ExtFloodFill(dc, 4, 4, kWhite, FLOODFILLSURFACE));
}
