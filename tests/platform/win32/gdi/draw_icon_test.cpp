/*
 * Draws small made-up icons, bitmaps and text on a green canvas and compares single pixels with
 * values worked out by hand. Two helper icons feed most of the tests: one carries alpha, the other
 * relies on its mask. The fixture gives each test a new canvas, and a test replaces it where
 * earlier drawing would show through transparent pixels. Pixel checks through the fixture read
 * whichever canvas is current, so the replacement has to come before the next drawing call.
 */
#include <gtest/gtest.h>

#include "platform/win32/image_lists/image_test_support.h"
#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/text_output.h"

namespace {

// With green at half intensity and the other channels at 0, keeping, blending and inverting each
// leave a different colour.
constexpr COLORREF kCanvas = RGB(0, 128, 0);

// Colours are DWORDs with alpha in the top byte, then red, green and blue, the reverse channel
// order of a COLORREF. TRUE asks for an icon rather than a cursor, and zero sizes without
// LR_DEFAULTSIZE keep the size stored in the bits.
HICON MakeIcon(int size, const std::function<DWORD(int, int)>& colour, const std::function<bool(int, int)>& masked) {
    imagetest::Bytes bits = imagetest::IconBits(size, colour, masked);
    return CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, 0, 0, 0);
}

// Left column opaque red, second column transparent, third half-transparent blue, right column
// fully transparent but with alpha 0 and a colour.
HICON AlphaIcon() {
    // The mask is set on columns 1 to 3, yet column 2 must still blend: once an icon has alpha,
    // the alpha decides and the mask does not.
    return MakeIcon(4, [](int x, int) -> DWORD {
        switch (x) {
            case 0: return 0xFFFF0000;
            case 1: return 0x00000000;
            case 2: return 0x800000FF;
            default: return 0x00FFFFFF;
        }
    }, [](int x, int) { return x != 0; });
}

// No alpha: column 0 white opaque, column 1 transparent (mask 1, black), column 2 inverting
// (mask 1, white), column 3 opaque blue.
HICON MaskedIcon() {
    // With alpha 0 in all pixels the icon falls back to its mask: where the mask is 1 the canvas
    // is kept and XORed with the colour, so black leaves it alone and white inverts it.
    return MakeIcon(4, [](int x, int) -> DWORD {
        static constexpr DWORD kColours[4] = {0x00FFFFFF, 0x00000000, 0x00FFFFFF, 0x000000FF};
        return kColours[x];
    }, [](int x, int) { return x == 1 || x == 2; });
}

class DrawIcons : public PlatformTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the canvas is created.
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(48, 48, kCanvas);
    }
    COLORREF Px(int x, int y) const { return canvas.Pixel(x, y); }
    qvtest::Canvas canvas;
};

TEST_F(DrawIcons, AlphaIconsBlendAndTransparentPixelsKeepTheCanvas) {
    HICON icon = AlphaIcon();
    ASSERT_NE(icon, nullptr);
    // Zero sizes without DI_DEFAULTSIZE mean the icon's own 4 x 4, so it covers x 2 to 5 and y 3
    // to 6.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 2, 3, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Px(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(Px(3, 3), kCanvas);
    EXPECT_EQ(Px(4, 4), RGB(0, 64, 128));  // half blue over half-intensity green
    EXPECT_EQ(Px(5, 6), kCanvas);          // alpha 0 wins over the colour
    EXPECT_EQ(Px(6, 3), kCanvas);          // outside the icon
    EXPECT_EQ(Px(2, 7), kCanvas);
}

TEST_F(DrawIcons, MaskedIconsAndThePartsOfTheDrawing) {
    HICON icon = MaskedIcon();
    ASSERT_NE(icon, nullptr);
    struct Case {
        UINT flags;
        COLORREF expected[4];
    };
    // DI_NORMAL is DI_MASK and DI_IMAGE together. Alone, the mask is drawn as black and white, and
    // the image as plain colours with nothing transparent. The inverting column turns (0, 128, 0)
    // into (255, 127, 255).
    const Case cases[] = {
        {DI_NORMAL, {RGB(255, 255, 255), kCanvas, RGB(255, 127, 255), RGB(0, 0, 255)}},
        {DI_NORMAL | DI_COMPAT, {RGB(255, 255, 255), kCanvas, RGB(255, 127, 255), RGB(0, 0, 255)}},
        {DI_MASK, {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)}},
        {DI_IMAGE, {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Without a fresh canvas the transparent column would show the pixels of the case before.
        canvas = qvtest::CreateCanvas(48, 48, kCanvas);
        ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, c.flags));
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(x, 2), c.expected[x]) << x;
        EXPECT_EQ(Px(4, 0), kCanvas);
    }
}

TEST_F(DrawIcons, SizesStretchingAndTheFlickerFreeBrush) {
    HICON icon = MaskedIcon();
    // Stretched to 8 x 2, each icon column is two pixels wide: x = 3 falls in the transparent
    // column and x = 7 in the blue one, while y = 2 is already outside.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 8, 2, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Px(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(Px(3, 0), kCanvas);
    EXPECT_EQ(Px(7, 1), RGB(0, 0, 255));
    EXPECT_EQ(Px(0, 2), kCanvas);

    // DrawIcon and DI_DEFAULTSIZE draw at the system's icon size.
    canvas = qvtest::CreateCanvas(48, 48, kCanvas);
    // At 32 x 32 each column is eight pixels wide, so x = 31 is the last blue pixel.
    ASSERT_TRUE(DrawIcon(canvas.dc, 0, 0, icon));
    EXPECT_EQ(Px(31, 31), RGB(0, 0, 255));
    EXPECT_EQ(Px(32, 31), kCanvas);

    canvas = qvtest::CreateCanvas(48, 48, kCanvas);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    // The brush fills the icon's area first and the icon is drawn over it, so the inverting column
    // turns yellow into blue instead of inverting the canvas.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 1, 1, icon, 0, 0, 0, yellow, DI_NORMAL));
    EXPECT_EQ(Px(2, 1), RGB(255, 255, 0));  // the transparent column shows the brush
    EXPECT_EQ(Px(3, 1), RGB(0, 0, 255));    // and the inverting one inverts it
    EXPECT_EQ(Px(5, 1), kCanvas);
    DeleteObject(yellow);

    // Cleared first, so the code checked below can only come from the failing call.
    SetLastError(0);
    EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, reinterpret_cast<HICON>(0x1234), 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
    EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST_F(DrawIcons, IconInfoRoundTripsThroughCreateIconIndirect) {
    for (HICON icon : {AlphaIcon(), MaskedIcon()}) {
        ICONINFO info{};
        // The two bitmaps returned are new ones that belong to the caller, who has to delete them.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_TRUE(info.fIcon);
        // An icon's hotspot is its centre, 4 / 2 = 2.
        EXPECT_EQ(info.xHotspot, 2u);
        BITMAP colour{}, mask{};
        ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof(colour), &colour));
        ASSERT_TRUE(GetObjectW(info.hbmMask, sizeof(mask), &mask));
        EXPECT_EQ(colour.bmBitsPixel, 32);
        EXPECT_EQ(mask.bmBitsPixel, 1);
        EXPECT_EQ(mask.bmWidth, 4);
        EXPECT_EQ(qvtest::CaptureBitmap(info.hbmMask).At(1, 0), RGB(255, 255, 255));
        EXPECT_EQ(qvtest::CaptureBitmap(info.hbmMask).At(0, 0), RGB(0, 0, 0));

        HICON copy = CreateIconIndirect(&info);
        ASSERT_NE(copy, nullptr);
        // The icon has its own copies: deleting the bitmaps leaves it whole.
        EXPECT_TRUE(DeleteObject(info.hbmColor));
        EXPECT_TRUE(DeleteObject(info.hbmMask));
        qvtest::Canvas a = qvtest::CreateCanvas(8, 8, kCanvas), b = qvtest::CreateCanvas(8, 8, kCanvas);
        DrawIconEx(a.dc, 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL);
        DrawIconEx(b.dc, 1, 1, copy, 0, 0, 0, nullptr, DI_NORMAL);
        EXPECT_EQ(qvtest::CaptureDC(a.dc).pixels, qvtest::CaptureDC(b.dc).pixels);
    }

    // A black and white icon: the mask is twice as high, AND over XOR.
    HBITMAP twoHalves = CreateBitmap(2, 4, 1, 1, nullptr);
    // Rows are padded to 16 bits and the highest bit is the leftmost pixel, so two bytes describe
    // each row of two pixels.
    const BYTE bits[8] = {0x80, 0, 0x00, 0, 0x00, 0, 0x40, 0};  // rows: AND 10, 00; XOR 00, 01
    SetBitmapBits(twoHalves, sizeof(bits), bits);
    ICONINFO mono{TRUE, 0, 0, twoHalves, nullptr};
    HICON bw = CreateIconIndirect(&mono);
    ASSERT_NE(bw, nullptr);
    qvtest::Canvas c = qvtest::CreateCanvas(4, 4, kCanvas);
    DrawIconEx(c.dc, 0, 0, bw, 0, 0, 0, nullptr, DI_NORMAL);
    // AND 1 with XOR 0 keeps the canvas, AND 0 with XOR 0 gives black, and AND 0 with XOR 1 gives
    // white.
    EXPECT_EQ(c.Pixel(0, 0), kCanvas);
    EXPECT_EQ(c.Pixel(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.Pixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(c.Pixel(2, 0), kCanvas);

    // A 32-bit DIB section with alpha keeps its alpha; the mask then no longer matters.
    BITMAPINFO bi{};
    // The negative height makes the section top-down.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
    static_cast<DWORD*>(pixels)[0] = 0xFFFF0000;
    static_cast<DWORD*>(pixels)[1] = 0x00000000;
    HBITMAP opaqueMask = CreateBitmap(2, 1, 1, 1, nullptr);
    ICONINFO alpha{TRUE, 0, 0, opaqueMask, section};
    HICON blended = CreateIconIndirect(&alpha);
    ASSERT_NE(blended, nullptr);
    c = qvtest::CreateCanvas(4, 4, kCanvas);
    DrawIconEx(c.dc, 0, 0, blended, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.Pixel(1, 0), kCanvas);

    // The mask is required even when a colour bitmap is given.
    ICONINFO none{TRUE, 0, 0, nullptr, section};
    SetLastError(0);
    EXPECT_EQ(CreateIconIndirect(&none), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(GetIconInfo(reinterpret_cast<HICON>(0x40), &none));
}

TEST_F(DrawIcons, DrawStateNormalDrawsTheImageAsIs) {
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    // The top byte is 0 in all of these, yet the bitmap is drawn opaque: a plain DST_BITMAP does
    // not read it as alpha.
    const DWORD red[6] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    SetBitmapBits(bitmap, sizeof(red), red);
    // The bitmap handle travels in the LPARAM, and zero sizes take the image's own 3 x 2.
    ASSERT_TRUE(DrawStateW(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 5, 5, 0, 0,
                           DST_BITMAP | DSS_NORMAL));
    EXPECT_EQ(Px(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(Px(7, 6), RGB(255, 0, 0));
    EXPECT_EQ(Px(8, 5), kCanvas);

    HICON icon = MaskedIcon();
    ASSERT_TRUE(DrawStateW(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 10, 10, 0, 0, DST_ICON));
    EXPECT_EQ(Px(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(Px(11, 10), kCanvas);

    // A complex image is drawn by the callback, at the position given.
    auto draw = [](HDC hdc, LPARAM, WPARAM, int cx, int cy) -> BOOL {
        // The callback draws from (0, 0); the position passed to DrawStateW moves the result to
        // (20, 20).
        RECT r{0, 0, cx, cy};
        return FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))) != 0;
    };
    ASSERT_TRUE(DrawStateW(canvas.dc, nullptr, draw, 0, 0, 20, 20, 2, 2, DST_COMPLEX));
    EXPECT_EQ(Px(21, 21), RGB(0, 0, 0));
    EXPECT_EQ(Px(22, 21), kCanvas);
    // DST_COMPLEX has nothing to draw with when there is no callback, so it fails.
    EXPECT_FALSE(DrawStateW(canvas.dc, nullptr, nullptr, 0, 0, 0, 0, 2, 2, DST_COMPLEX));
    DeleteObject(bitmap);
}

TEST_F(DrawIcons, DrawStateDisabledEmbossesTheShape) {
    // Two greys found nowhere else in the test tell shadow from highlight.
    qvtest::SetSysColor(COLOR_3DHILIGHT, RGB(250, 250, 250));
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(100, 100, 100));
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    std::vector<DWORD> bits(16, 0xFFFFFF);
    // The index is y * 4 + x, so these are (1, 1), (2, 1), (1, 2) and (2, 2).
    bits[5] = bits[6] = bits[9] = bits[10] = 0;  // a black 2 x 2 square in the middle
    SetBitmapBits(bitmap, 64, bits.data());
    ASSERT_TRUE(DrawStateW(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 0, 0, 0, 0,
                           DST_BITMAP | DSS_DISABLED));
    // The highlight is the same square moved by (1, 1), and the shadow lies on top: where they
    // overlap, at (2, 2), the shadow's colour is left.
    EXPECT_EQ(Px(1, 1), RGB(100, 100, 100));
    EXPECT_EQ(Px(2, 2), RGB(100, 100, 100));
    EXPECT_EQ(Px(3, 3), RGB(250, 250, 250));  // the highlight shows down and to the right
    EXPECT_EQ(Px(3, 2), RGB(250, 250, 250));
    EXPECT_EQ(Px(0, 0), kCanvas);             // white is background: untouched
    EXPECT_EQ(Px(3, 0), kCanvas);

    canvas = qvtest::CreateCanvas(48, 48, kCanvas);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // DSS_MONO paints the dark pixels with the brush and again leaves white ones out.
    ASSERT_TRUE(DrawStateW(canvas.dc, blue, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 0, 0, 0, 0,
                           DST_BITMAP | DSS_MONO));
    EXPECT_EQ(Px(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(Px(0, 0), kCanvas);
    DeleteObject(blue);

    // Text: shadow and highlight pixels only, none in the text colour.
    canvas = qvtest::CreateCanvas(48, 24, kCanvas);
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    // A length of 0 in the WPARAM means the text ends at its terminator.
    ASSERT_TRUE(DrawStateW(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(u"Hi"), 0, 2, 2, 0, 0,
                           DST_TEXT | DSS_DISABLED));
    int shadow = 0, light = 0, black = 0;
    for (COLORREF p : qvtest::CaptureDC(canvas.dc).pixels) {
        shadow += p == RGB(100, 100, 100);
        light += p == RGB(250, 250, 250);
        black += p == RGB(0, 0, 0);
    }
    // The exact counts depend on the font's glyphs, so only a lower bound is checked.
    EXPECT_GT(shadow, 5);
    EXPECT_GT(light, 5);
    EXPECT_EQ(black, 0);
    DeleteObject(bitmap);
}

}  // namespace
