#include "foundation/toolbar_bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/bitmaps.h"
#include "win32/window_dcs.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kYellow = RGB(255, 255, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

HBITMAP Solid(int w, int h, COLORREF colour) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP b = ::CreateCompatibleBitmap(screen, w, h);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, b);
    RECT all{0, 0, w, h};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(memory, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return b;
}

// One letter per image of the strip (r, g, b, y, or ? for an image that is not one colour),
// read from the strip's pixels; the strip must be a whole number of images.
std::string Letters(const AC_CToolbarBitmap& strip) {
    if (!strip.m_hObject) return "";
    const qvtest::Image image = qvtest::CaptureBitmap(static_cast<HBITMAP>(strip.m_hObject));
    const int w = strip.m_sizeButton.cx;
    if (image.width % w != 0 || image.height != strip.m_sizeButton.cy) return "size " + std::to_string(image.width);
    std::string out;
    for (int i = 0; i < image.width / w; ++i) {
        const COLORREF first = image.At(i * w, 0);
        bool uniform = true;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < w; ++x) uniform = uniform && image.At(i * w + x, y) == first;
        char c = '?';
        if (uniform) c = first == kRed ? 'r' : first == kGreen ? 'g' : first == kBlue ? 'b' : first == kYellow ? 'y' : '?';
        out += c;
    }
    return out;
}

struct StripTest : PlatformTest {
    void SetUp() override {
        PlatformTest::SetUp();
        screen = std::make_unique<CClientDC>(nullptr);
    }
    void TearDown() override {
        screen.reset();
        PlatformTest::TearDown();
    }
    // A strip of red, green and blue 16 x 16 images.
    void Fill(AC_CToolbarBitmap& strip) {
        strip.SetButtonImageSize(CSize(16, 16));
        for (COLORREF c : {kRed, kGreen, kBlue}) {
            CBitmap image;
            image.Attach(Solid(16, 16, c));
            ASSERT_TRUE(strip.AddToBitmap(*screen, image));
        }
    }
    std::unique_ptr<CClientDC> screen;
};

}  // namespace

TEST_F(StripTest, EditsAsTablesOfStrips) {
    enum Op { Add, Insert, Delete, Replace };
    struct Case {
        Op op;
        int at;
        BOOL result;
        const char* strip;
    } cases[] = {
        {Add, 0, TRUE, "rgby"},      {Insert, 0, TRUE, "yrgb"},   {Insert, 1, TRUE, "rygb"},
        {Insert, 3, TRUE, "rgby"},   {Delete, 1, TRUE, "gb"},     {Delete, 2, TRUE, "rb"},
        {Delete, 3, TRUE, "rg"},     {Delete, 0, FALSE, "rgb"},   {Delete, 4, FALSE, "rgb"},
        {Delete, -7, FALSE, "rgb"},  {Replace, 1, FALSE, "ryb"},  {Replace, 5, FALSE, "rgb"},
    };
    for (const Case& c : cases) {
        AC_CToolbarBitmap strip;
        Fill(strip);
        ASSERT_EQ(Letters(strip), "rgb");
        CBitmap yellow;
        yellow.Attach(Solid(16, 16, kYellow));
        BOOL result = FALSE;
        switch (c.op) {
        case Add: result = strip.AddToBitmap(*screen, yellow); break;
        case Insert: result = strip.InsertToBitmap(*screen, c.at, yellow); break;
        case Delete: result = strip.DeleteButtonFromBitmap(*screen, c.at); break;
        case Replace: strip.ReplaceBitmap(*screen, c.at, yellow); break;
        }
        EXPECT_EQ(result, c.result) << c.op << " at " << c.at;
        EXPECT_EQ(Letters(strip), c.strip) << c.op << " at " << c.at;
    }
}

TEST_F(StripTest, GrowsFromEmptyStretchingWhatItAppendsAndCuttingWhatItInserts) {
    AC_CToolbarBitmap strip(CSize(16, 15));
    CBitmap red;
    red.Attach(Solid(20, 20, kRed));
    ASSERT_TRUE(strip.AddToBitmap(*screen, red));
    EXPECT_EQ(Letters(strip), "r");
    CBitmap green;
    green.Attach(Solid(16, 15, kGreen));
    ASSERT_TRUE(strip.AddToBitmap(*screen, green));
    EXPECT_EQ(Letters(strip), "rg");  // 32 x 15, the second image at column 16

    // A 32 x 32 bitmap of four quadrants: appended it shrinks to 16 x 16, inserted only its
    // top-left quadrant is kept.
    HBITMAP quadrants = Solid(32, 32, kRed);
    {
        HDC memory = ::CreateCompatibleDC(*screen);
        HGDIOBJ old = ::SelectObject(memory, quadrants);
        RECT br{16, 16, 32, 32};
        HBRUSH blue = ::CreateSolidBrush(kBlue);
        ::FillRect(memory, &br, blue);
        ::DeleteObject(blue);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    CBitmap image;
    image.Attach(quadrants);
    AC_CToolbarBitmap added(CSize(16, 16)), inserted(CSize(16, 16));
    ASSERT_TRUE(added.AddToBitmap(*screen, image));
    ASSERT_TRUE(inserted.InsertToBitmap(*screen, 0, image));
    const qvtest::Image a = qvtest::CaptureBitmap(static_cast<HBITMAP>(added.m_hObject));
    EXPECT_EQ(a.At(2, 2), kRed);
    EXPECT_EQ(a.At(13, 13), kBlue);
    EXPECT_EQ(Letters(inserted), "r");

    CBitmap none;
    EXPECT_FALSE(strip.AddToBitmap(*screen, none));
    EXPECT_FALSE(strip.InsertToBitmap(*screen, 0, none));
    EXPECT_EQ(Letters(strip), "rg");
}

TEST_F(StripTest, TheNewStripIsCompatibleWithTheGivenContextNotWithTheImage) {
    AC_CToolbarBitmap strip;
    Fill(strip);
    CBitmap mono;
    mono.Attach(::CreateBitmap(16, 16, 1, 1, nullptr));  // all black
    ASSERT_TRUE(strip.AddToBitmap(*screen, mono));
    ASSERT_TRUE(strip.InsertToBitmap(*screen, 0, mono));
    BITMAP bm{};
    strip.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(Letters(strip), "?rgb?");
    const qvtest::Image image = qvtest::CaptureBitmap(static_cast<HBITMAP>(strip.m_hObject));
    EXPECT_EQ(image.At(0, 0), kBlack);
}

TEST_F(StripTest, DeletingTheOnlyImageEmptiesTheStrip) {
    AC_CToolbarBitmap strip(CSize(16, 16));
    CBitmap red;
    red.Attach(Solid(16, 16, kRed));
    ASSERT_TRUE(strip.AddToBitmap(*screen, red));
    EXPECT_TRUE(strip.DeleteButtonFromBitmap(*screen, 1));
    EXPECT_EQ(strip.m_hObject, nullptr);
    EXPECT_FALSE(strip.DeleteButtonFromBitmap(*screen, 1));
    AC_CToolbarBitmap noSize;
    EXPECT_FALSE(noSize.DeleteButtonFromBitmap(*screen, 1));
}

TEST_F(StripTest, DrawsImagesAndButtonsAtTheirOffsets) {
    qvtest::SetSysColor(COLOR_3DFACE, RGB(1, 2, 3));
    qvtest::SetSysColor(COLOR_3DHILIGHT, RGB(4, 5, 6));
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(7, 8, 9));
    AC_CToolbarBitmap strip;
    Fill(strip);
    for (BOOL raised : {TRUE, FALSE}) {
        qvtest::Canvas canvas = qvtest::CreateCanvas(60, 30, kWhite);
        strip.DrawButton(1, CDC::FromHandle(canvas.dc), 0, 0, raised);
        strip.DrawImage(2, CDC::FromHandle(canvas.dc), 30, 0);
        const COLORREF light = raised ? RGB(4, 5, 6) : RGB(7, 8, 9), dark = raised ? RGB(7, 8, 9) : RGB(4, 5, 6);
        // The 22 x 22 frame: black outline, top and left edge, right and bottom edge.
        EXPECT_EQ(canvas.Pixel(0, 0), kBlack);
        EXPECT_EQ(canvas.Pixel(21, 21), kBlack);
        EXPECT_EQ(canvas.Pixel(22, 22), kWhite);
        EXPECT_EQ(canvas.Pixel(1, 1), light);
        EXPECT_EQ(canvas.Pixel(19, 1), light);
        EXPECT_EQ(canvas.Pixel(1, 20), light);
        EXPECT_EQ(canvas.Pixel(20, 1), dark);
        EXPECT_EQ(canvas.Pixel(20, 19), dark);
        EXPECT_EQ(canvas.Pixel(2, 20), dark);
        EXPECT_EQ(canvas.Pixel(2, 2), RGB(1, 2, 3));
        EXPECT_EQ(canvas.Pixel(3, 3), kGreen);
        EXPECT_EQ(canvas.Pixel(18, 18), kGreen);
        EXPECT_EQ(canvas.Pixel(19, 19), RGB(1, 2, 3));
        EXPECT_EQ(canvas.Pixel(31, 1), kWhite);
        EXPECT_EQ(canvas.Pixel(32, 2), kBlue);
        EXPECT_EQ(canvas.Pixel(47, 17), kBlue);
        EXPECT_EQ(canvas.Pixel(48, 18), kWhite);
        ::DeleteDC(canvas.dc);
        ::DeleteObject(canvas.bitmap);
    }
}

TEST_F(StripTest, CutsOutScalesAndMakesButtonImages) {
    qvtest::SetSysColor(COLOR_3DHILIGHT, RGB(4, 5, 6));
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(7, 8, 9));
    AC_CToolbarBitmap strip;
    Fill(strip);
    HBITMAP green = strip.CreateBitmapFromButton(1);
    const qvtest::Image cut = qvtest::CaptureBitmap(green);
    EXPECT_EQ(cut.width, 16);
    EXPECT_EQ(cut.At(0, 0), kGreen);
    EXPECT_EQ(cut.At(15, 15), kGreen);
    ::DeleteObject(green);

    ASSERT_TRUE(strip.ScaleBitmap(*screen, 16, 0));
    const qvtest::Image scaled = qvtest::CaptureBitmap(static_cast<HBITMAP>(strip.m_hObject));
    EXPECT_EQ(scaled.width, 64);
    EXPECT_EQ(scaled.height, 16);
    EXPECT_EQ(strip.m_sizeButton.cx, 16);
    EXPECT_EQ(Letters(strip), "r??b");  // the images no longer line up with the image size
    AC_CToolbarBitmap empty;
    EXPECT_FALSE(empty.ScaleBitmap(*screen, 1, 1));

    for (bool raised : {true, false}) {
        AC_CToolbarBitmap button;
        HBITMAP red = Solid(8, 8, kRed);
        button.CreateFromBitmapAsButton(*screen, red, CSize(10, 10), raised);
        ::DeleteObject(red);
        EXPECT_EQ(button.m_sizeButton.cx, 10);
        const qvtest::Image b = qvtest::CaptureBitmap(static_cast<HBITMAP>(button.m_hObject));
        const COLORREF light = raised ? RGB(4, 5, 6) : RGB(7, 8, 9), dark = raised ? RGB(7, 8, 9) : RGB(4, 5, 6);
        EXPECT_EQ(b.At(9, 1), dark);
        EXPECT_EQ(b.At(9, 8), dark);
        EXPECT_EQ(b.At(2, 9), dark);
        EXPECT_EQ(b.At(1, 1), light);
        EXPECT_EQ(b.At(8, 1), light);
        EXPECT_EQ(b.At(1, 9), light);
        EXPECT_EQ(b.At(0, 0), kRed);
        EXPECT_EQ(b.At(5, 5), kRed);
    }
}

namespace {

// A strip class of a host: the smooth resampler of the bitmap base is still in reach beside
// the strip's own ScaleBitmap.
class HostStrip : public AC_CToolbarBitmap {
public:
    HBITMAP Smooth(HBITMAP source, WORD cx, WORD cy) { return ScaleBitmap(source, cx, cy); }
    // Frames of its own: DrawButton must call this one.
    void DrawButtonFrame(CDC* dc, int x, int y, BOOL) override { dc->FillSolidRect(x, y, 22, 22, kYellow); }
};

}  // namespace

TEST_F(StripTest, DerivedStripsReachTheBaseResamplerAndDrawTheirOwnFrames) {
    HostStrip strip;
    HBITMAP red = Solid(8, 4, kRed);
    HBITMAP half = strip.Smooth(red, 4, 2);
    ASSERT_TRUE(half);
    const qvtest::Image image = qvtest::CaptureBitmap(half);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.At(3, 1), kRed);
    ::DeleteObject(half);
    ::DeleteObject(red);

    Fill(strip);
    qvtest::Canvas canvas = qvtest::CreateCanvas(30, 30, kWhite);
    strip.DrawButton(2, CDC::FromHandle(canvas.dc), 0, 0, TRUE);
    EXPECT_EQ(canvas.Pixel(0, 0), kYellow);
    EXPECT_EQ(canvas.Pixel(3, 3), kBlue);
    ::DeleteDC(canvas.dc);
    ::DeleteObject(canvas.bitmap);
}
