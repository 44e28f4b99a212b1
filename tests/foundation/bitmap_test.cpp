/*
 * Exercises a bitmap class by drawing small pictures with known pixels and comparing single pixels
 * of the result with worked-out values. The fixture gives each test a 40 x 40 white canvas, and
 * two helpers build the sources: one paints a screen-compatible bitmap pixel by pixel, the other
 * makes a DIB section of a chosen depth and palette. Where pixels cannot tell which GDI call ran,
 * the test starts a recording on the device context before drawing and searches the records
 * afterwards. System colours, Windows version, display depth and loaded modules are set through
 * the test platform before the call that depends on them.
 */
#include "foundation/bitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/win32/resources/bmp_builder.h"
#include "qvtest/files.h"
#include "qvtest/gdi.h"
#include "qvtest/kernel.h"
#include "qvtest/screen_capture.h"
#include "qvtest/modules.h"
#include "resource.h"
#include "support/platform_test.h"
#include "win32/bitmap_resources.h"
#include "win32/bitmaps.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/image_lists.h"
#include "win32/modules.h"
#include "win32/raster_ops.h"
#include "win32/window_dcs.h"
#include "foundation/library.h"

namespace {

constexpr DWORD kPlatformNt = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A bitmap compatible with the screen, painted pixel by pixel.
HBITMAP Paint(int w, int h, const std::function<COLORREF(int, int)>& colour) {
    HDC screen = ::GetDC(nullptr);
    // Made compatible with the screen, not with the memory DC: a fresh memory DC holds a 1 x 1
    // monochrome bitmap, so a bitmap matching it would lose the colours.
    HBITMAP b = ::CreateCompatibleBitmap(screen, w, h);
    HDC memory = ::CreateCompatibleDC(screen);
    // The previous object goes back in after painting, because a bitmap can be selected into one
    // DC at a time and callers select this one elsewhere.
    HGDIOBJ old = ::SelectObject(memory, b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ::SetPixel(memory, x, y, colour(x, y));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // The caller owns the handle; the tests either attach it to a bitmap object or delete it
    // themselves.
    return b;
}

// A 4 x 3 picture whose every pixel differs: red grows to the right, green downwards.
COLORREF Gradient(int x, int y) { return RGB(40 * x + 10, 50 * y + 10, 99); }

// A DIB section of that depth with a palette, every pixel of colour index `index`.
HBITMAP Section(int bits, int w, int h, const std::vector<COLORREF>& palette = {}, BYTE index = 0) {
    // Room for the header and the largest table, 256 entries. The vector starts zeroed, so header
    // fields not set below are 0, which BI_RGB allows for the image size.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = w;
    info->bmiHeader.biHeight = h;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bits);
    info->bmiHeader.biCompression = BI_RGB;
    // An empty palette gives 0 here, which in a DIB header means the full table of the depth; one
    // entry gives 1 even at 4 bits.
    info->bmiHeader.biClrUsed = static_cast<DWORD>(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i)
        info->bmiColors[i] = RGBQUAD{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
    void* pixels = nullptr;
    HBITMAP b = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (b && bits == 4) {
        // DIB rows are padded to whole 32-bit units: 9 pixels of 4 bits are 36 bits, (36 + 31) /
        // 32 = 2 units, so 8 bytes a row.
        const std::size_t stride = static_cast<std::size_t>(((w * 4 + 31) / 32) * 4);
        // Two pixels share a byte, so the index is written to both halves: index 1 becomes 0x11.
        // Other depths skip this fill and ignore the index.
        std::fill_n(static_cast<BYTE*>(pixels), stride * static_cast<std::size_t>(h), BYTE(index << 4 | index));
    }
    return b;
}

struct BitmapTest : PlatformTest {
    void SetUp() override {
        PlatformTest::SetUp();
        // The canvas is created after the base set-up and freed before the base tear-down, so it
        // lives within the span of the platform's own set-up.
        canvas = qvtest::CreateCanvas(40, 40, kWhite);
    }
    void TearDown() override {
        ::DeleteDC(canvas.dc);
        ::DeleteObject(canvas.bitmap);
        PlatformTest::TearDown();
    }
    // Tests that need another background or size replace this; tear-down frees whichever handles
    // it holds by then.
    qvtest::Canvas canvas;
    // The wrapper does not own the DC. It is fetched anew at each use because a test may have put
    // another canvas in place.
    CDC* dc() { return CDC::FromHandle(canvas.dc); }
};

// The pixels of a canvas region equal those of the gradient picture at an offset.
void ExpectGradientAt(const qvtest::Canvas& c, int x0, int y0, int w, int h, int sx = 0, int sy = 0) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(c.Pixel(x0 + x, y0 + y), Gradient(sx + x, sy + y)) << x << "," << y;
}

}  // namespace

TEST_F(BitmapTest, DrawsAtTheCoordinatesItIsGiven) {
    QV_CBitmap bitmap;
    bitmap.Attach(Paint(4, 3, Gradient));
    CRect rect(10, 20, 12, 22);  // a 2 x 2 part of the top-left corner
    EXPECT_TRUE(bitmap.DrawBitmap(dc(), rect, SRCCOPY));
    ExpectGradientAt(canvas, 10, 20, 2, 2);
    // The picture is 4 pixels wide but the rectangle ends at x = 12, so this pixel must stay
    // untouched.
    EXPECT_EQ(canvas.Pixel(12, 20), kWhite);
    EXPECT_TRUE(bitmap.DrawBitmap(dc(), 30, 1, SRCCOPY));
    ExpectGradientAt(canvas, 30, 1, 4, 3);
    // Target (0, 30), size 2 x 1, source corner (2, 1): the canvas should show the source pixels
    // (2, 1) and (3, 1), that is RGB(90, 60, 99) and RGB(130, 60, 99).
    EXPECT_TRUE(bitmap.DrawBitmapPortion(dc(), 0, 30, 2, 1, 2, 1, SRCCOPY));
    ExpectGradientAt(canvas, 0, 30, 2, 1, 2, 1);
    EXPECT_EQ(canvas.Pixel(2, 30), kWhite);

    // Recording begins after the plain draws above, so the single record expected below can come
    // only from the stretched one.
    qvtest::StartRecording(canvas.dc);
    CRect stretched(5, 6, 13, 12);  // twice as large
    EXPECT_TRUE(bitmap.DrawStretchedBitmap(dc(), stretched, SRCCOPY));
    const auto records = qvtest::FindRecords(canvas.dc, "StretchBlt");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].args[0], 5);
    EXPECT_EQ(records[0].args[1], 6);
    // The call takes a width and a height, not the right and bottom edges: 13 - 5 = 8 and 12 - 6 =
    // 6.
    EXPECT_EQ(records[0].args[2], 8);
    EXPECT_EQ(records[0].args[3], 6);
    // Each source pixel covers a 2 x 2 block. The last canvas pixel, (12, 11), has x = 7 and y = 5
    // here and so shows source pixel (3, 2).
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.Pixel(5 + x, 6 + y), Gradient(x / 2, y / 2));

    // With no bitmap attached, both drawing calls report failure.
    QV_CBitmap none;
    EXPECT_FALSE(none.DrawBitmap(dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(none.DrawStretchedBitmap(dc(), stretched, SRCCOPY));
}

namespace {

// 6 x 6 on blue: a red bar across row 2 parts the rows above it, connected to (0, 0), from
// the rows below, connected to the lower left corner; the blue pixel (3, 4) is walled in red.
COLORREF Islands(int x, int y) {
    if (y == 2) return kRed;
    // Rows 3 and 5 are red from x = 2 to 4 and row 4 at 2 and 4, which closes a ring round (3, 4).
    // Below the bar, columns 0 and 1 and column 5 remain as two separate blue regions.
    if (y >= 3 && (x == 2 || x == 4 || ((y == 3 || y == 5) && x > 2 && x < 4))) return kRed;
    return kBlue;
}

}  // namespace

TEST_F(BitmapTest, ColourReplacingRecoloursTheBitmapItself) {
    QV_CBitmap bitmap;
    bitmap.Attach(Paint(6, 6, Islands));
    CRect rect(0, 0, 6, 6);
    EXPECT_TRUE(bitmap.DrawColorReplaceBitmap(dc(), rect, kGreen, SRCCOPY));
    // The check reads the bitmap, not the canvas, because the fill has to be stored in the source
    // and not just shown.
    qvtest::Image image = qvtest::CaptureBitmap(bitmap);
    EXPECT_EQ(image.At(0, 0), kGreen);
    EXPECT_EQ(image.At(5, 1), kGreen);
    EXPECT_EQ(image.At(0, 5), kBlue);  // not connected to (0, 0), no fill from the bottom
    EXPECT_EQ(canvas.Pixel(5, 1), kGreen);
    // A second fill colour recolours the region the first one filled.
    EXPECT_TRUE(bitmap.DrawColorReplaceBitmap(dc(), rect, kMagenta, SRCCOPY));
    image = qvtest::CaptureBitmap(bitmap);
    EXPECT_EQ(image.At(5, 0), kMagenta);
    EXPECT_EQ(image.At(3, 4), kBlue);

    QV_CBitmap stretched;
    stretched.Attach(Paint(6, 6, Islands));
    // At twice the size, canvas pixel (11, 3) shows bitmap pixel (5, 1) in the filled upper
    // region, and (0, 11) shows (0, 5), which the bar cuts off.
    CRect big(0, 0, 12, 12);
    EXPECT_TRUE(stretched.DrawColorReplaceStretchedBitmap(dc(), big, kGreen, SRCCOPY));
    EXPECT_EQ(canvas.Pixel(11, 3), kGreen);
    EXPECT_EQ(canvas.Pixel(0, 11), kBlue);
}

TEST_F(BitmapTest, FillingFromTheBottomStartsAtTheDrawnLowerLeftWhereverTheRectangleLies) {
    struct Case {
        CRect rect;
        bool stretch;
    } cases[] = {{CRect(0, 0, 6, 6), false}, {CRect(20, 25, 26, 31), false}, {CRect(15, 3, 27, 15), true},
                 {CRect(0, 0, 6, 6), true}};
    // The rectangles differ in position and scale but the expected bitmap is the same, so the
    // fill's starting points must follow the drawn picture and not fixed canvas coordinates. A
    // failure prints the rectangle's left edge; both cases at the origin print 0.
    for (const Case& c : cases) {
        QV_CBitmap bitmap;
        bitmap.Attach(Paint(6, 6, Islands));
        // This flag adds the second starting point. With it off, the test above finds (0, 5) still
        // blue.
        bitmap.SetFloodFillFromBottom(true);
        CRect rect = c.rect;
        if (c.stretch)
            bitmap.DrawColorReplaceStretchedBitmap(dc(), rect, kGreen, SRCCOPY);
        else
            bitmap.DrawColorReplaceBitmap(dc(), rect, kGreen, SRCCOPY);
        const qvtest::Image image = qvtest::CaptureBitmap(bitmap);
        EXPECT_EQ(image.At(0, 0), kGreen) << c.rect.left;
        EXPECT_EQ(image.At(0, 5), kGreen) << c.rect.left;  // from the second pixel of the bottom row
        // Walled off from both points.
        EXPECT_EQ(image.At(5, 5), kBlue) << c.rect.left;
        EXPECT_EQ(image.At(3, 4), kBlue) << c.rect.left;
    }
}

TEST_F(BitmapTest, TransparentDrawingLeavesTheTransparentColour) {
    QV_CBitmap bitmap;
    bitmap.Attach(Paint(3, 3, [](int x, int y) { return x == 1 && y == 1 ? kRed : kMagenta; }));
    // The comma expression frees the old handles before the new canvas is stored, so they do not
    // leak. Blue differs from both picture colours, which makes skipped pixels recognisable.
    canvas = (::DeleteDC(canvas.dc), ::DeleteObject(canvas.bitmap), qvtest::CreateCanvas(40, 40, kBlue));
    bitmap.DrawTransparentBitmap(*dc(), 7, 8, kMagenta);
    // Drawn at (7, 8), the red centre (1, 1) lands here; the other two points are the opposite
    // corners of the picture, both in the transparent colour.
    EXPECT_EQ(canvas.Pixel(8, 9), kRed);
    EXPECT_EQ(canvas.Pixel(7, 8), kBlue);
    EXPECT_EQ(canvas.Pixel(9, 10), kBlue);
}

TEST_F(BitmapTest, AlphaBlendingOverTheBackgroundAndWithoutTheBlendingFunction) {
    canvas = (::DeleteDC(canvas.dc), ::DeleteObject(canvas.bitmap), qvtest::CreateCanvas(40, 40, kBlue));
    auto picture = [](int x, int) { return x == 0 ? kMagenta : kRed; };
    {
        // The inner block ends this bitmap's life before the checks that follow it, which need no
        // bitmap object left.
        QV_CBitmap bitmap;
        bitmap.Attach(Paint(2, 2, picture));
        // Attaching alone does not look for the blending function; the first blend does, and the
        // answer is kept in static members shared by the bitmaps.
        EXPECT_EQ(QV_CBitmap::m_eIsAlphaAvailable, QV_CBitmap::eAlphaNotTested);
        // Only the low 8 bits of the alpha count: 0x180 blends at 0x80.
        EXPECT_TRUE(bitmap.AlphaBlend(*dc(), 4, 5, 0x180, kMagenta));
        EXPECT_EQ(QV_CBitmap::m_eIsAlphaAvailable, QV_CBitmap::eAlphaAvailable);
        EXPECT_NE(QV_CBitmap::m_hMsImg32Module, nullptr);
        const COLORREF blended = canvas.Pixel(5, 5);
        // Red over blue at 128 of 255: red is 255 * 128 / 255 = 128 and blue 255 * 127 / 255 =
        // 127. The tolerance of 1 leaves room for rounding.
        EXPECT_NEAR(GetRValue(blended), 128, 1);
        EXPECT_NEAR(GetBValue(blended), 127, 1);
        EXPECT_EQ(canvas.Pixel(4, 5), kBlue);  // transparent: the old background through the blend
    }
    // The last bitmap gone, the library is freed and looked for again next time.
    EXPECT_EQ(QV_CBitmap::m_eIsAlphaAvailable, QV_CBitmap::eAlphaNotTested);
    EXPECT_EQ(QV_CBitmap::m_hMsImg32Module, nullptr);
    EXPECT_EQ(QV_CBitmap::m_lpAlphaBlend, nullptr);

    // Two ways to be without blending: the whole library is absent, or it is there but lacks the
    // function.
    struct Removal {
        bool module;
    } removals[] = {{true}, {false}};
    for (const Removal& r : removals) {
        // The reset brings back what the previous round removed. The canvas is created again after
        // it, and the removal must come before the first blend, whose lookup result is remembered.
        qvtest::ResetPlatform();
        canvas = qvtest::CreateCanvas(40, 40, kBlue);
        if (r.module)
            ASSERT_TRUE(qvtest::RemoveModule(u"msimg32.dll"));
        else
            ASSERT_TRUE(qvtest::RemoveFunction(u"msimg32.dll", "AlphaBlend"));
        // Declared inside the loop so that it is gone before the next round; the shared state then
        // returns to not tested, and the next round does its own lookup.
        QV_CBitmap bitmap;
        bitmap.Attach(Paint(2, 2, picture));
        qvtest::StartRecording(canvas.dc);
        // The fallback still counts as success, so the return value does not tell a caller whether
        // blending took place.
        EXPECT_TRUE(bitmap.AlphaBlend(*dc(), 4, 5, 128, kMagenta));
        EXPECT_EQ(QV_CBitmap::m_eIsAlphaAvailable, QV_CBitmap::eAlphaNotAvailable);
        EXPECT_EQ(canvas.Pixel(5, 5), kRed);  // drawn transparently, not blended
        EXPECT_EQ(canvas.Pixel(4, 5), kBlue);
        EXPECT_TRUE(qvtest::FindRecords(canvas.dc, "AlphaBlend").empty());
        EXPECT_EQ(qvtest::FindRecords(canvas.dc, "TransparentBlt").size(), 1u);
        ::DeleteDC(canvas.dc);
        ::DeleteObject(canvas.bitmap);
        bitmap.DeleteObject();
    }
    // Restored, a new bitmap blends again.
    qvtest::ResetPlatform();
    canvas = qvtest::CreateCanvas(40, 40, kBlue);
    QV_CBitmap again;
    again.Attach(Paint(2, 2, picture));
    EXPECT_TRUE(again.AlphaBlend(*dc(), 0, 0, 128, kMagenta));
    EXPECT_NEAR(GetRValue(canvas.Pixel(1, 1)), 128, 1);
}

TEST_F(BitmapTest, DibHeadersDescribeTheBitmap) {
    struct Case {
        HBITMAP bitmap;
        WORD bitCount;
        // Row bytes rounded up to a multiple of 4, times the height: 5 pixels of 24 bits are 15
        // bytes, padded to 16, and two rows make 32.
        DWORD imageSize;
        // Two to the power of the depth up to 16 bits, whatever palette the bitmap was made with:
        // the 4-bit section has one entry and still reports 16. At 24 and 32 bits it is 0.
        DWORD coloursUsed;
    } cases[] = {
        {::CreateBitmap(8, 10, 1, 1, nullptr), 1, 40, 2},  // 4 bytes a row
        {Section(4, 9, 2, {kBlack}), 4, 16, 16},
        {Section(8, 5, 3), 8, 24, 256},
        {Section(16, 3, 2), 16, 16, 65536},
        {Section(24, 5, 2), 24, 32, 0},
        {Paint(3, 2, Gradient), 32, 24, 0},
    };
    for (const Case& c : cases) {
        QV_CBitmap bitmap;
        ASSERT_TRUE(bitmap.Attach(c.bitmap));
        // The caller owns the returned block, and it is released here as an array of bytes, not as
        // a BITMAPINFO.
        std::unique_ptr<BYTE[]> block(reinterpret_cast<BYTE*>(bitmap.CreateBitmapInfoStruct()));
        ASSERT_TRUE(block);
        const auto& h = reinterpret_cast<BITMAPINFO*>(block.get())->bmiHeader;
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biBitCount, c.bitCount);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biCompression, BI_RGB);
        EXPECT_EQ(h.biSizeImage, c.imageSize) << c.bitCount;
        EXPECT_EQ(h.biClrUsed, c.coloursUsed) << c.bitCount;
        EXPECT_EQ(h.biClrImportant, 0u);
        EXPECT_EQ(h.biXPelsPerMeter, 0);
        // Every depth but 24 has room for a colour table up to the end of the 280,040 bytes.
        if (c.bitCount != 24) {
            EXPECT_EQ(block[280039], 0);
        }
    }
    QV_CBitmap none;
    EXPECT_EQ(none.CreateBitmapInfoStruct(), nullptr);
}

TEST_F(BitmapTest, ColourTablesAreRemappedToTheSystemColours) {
    // The four system colours get values unlike each other and unlike the table entries, so a
    // mix-up between two mappings would show.
    qvtest::SetSysColor(COLOR_3DFACE, RGB(1, 2, 3));
    qvtest::SetSysColor(COLOR_3DHILIGHT, RGB(4, 5, 6));
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(7, 8, 9));
    qvtest::SetSysColor(COLOR_BTNTEXT, RGB(10, 11, 12));
    // The first four entries are the exact colours that get mapped. The last is one step of blue
    // away from the face grey and must come back unchanged, so near matches do not count.
    struct Case {
        COLORREF entry;
        COLORREF expected;
    } cases[] = {{RGB(192, 192, 192), RGB(1, 2, 3)}, {kWhite, RGB(4, 5, 6)}, {RGB(128, 128, 128), RGB(7, 8, 9)},
                 {kBlack, RGB(10, 11, 12)}, {RGB(192, 192, 193), RGB(192, 192, 193)}};
    for (const Case& c : cases) {
        EXPECT_EQ(QV_CBitmap::ConvertColorToSysColor(c.entry), c.expected);
        // A 4-bit section whose pixels all use entry 1; the bits written back with the new
        // table map to the section's own entry 0, the expected colour.
        QV_CBitmap bitmap;
        bitmap.Attach(Section(4, 3, 2, {c.expected, c.entry}, 1));
        EXPECT_TRUE(bitmap.ConvertBitmapToCurrentColorMap());
        EXPECT_EQ(qvtest::CaptureBitmap(bitmap).At(2, 1), c.expected);
    }
    // 24 bits: nothing changes and the answer is FALSE.
    QV_CBitmap deep;
    // This grey would become RGB(1, 2, 3) if it were mapped, so finding it intact shows that a
    // bitmap without a colour table is left alone.
    deep.Attach(Paint(2, 2, [](int, int) { return RGB(192, 192, 192); }));
    EXPECT_FALSE(deep.ConvertBitmapToCurrentColorMap());
    EXPECT_EQ(qvtest::CaptureBitmap(deep).At(1, 1), RGB(192, 192, 192));
    QV_CBitmap none;
    EXPECT_FALSE(none.ConvertBitmapToCurrentColorMap());
}

TEST_F(BitmapTest, BuildsFromBitmapsImageListsAndIcons) {
    HBITMAP source = Paint(4, 3, Gradient);
    QV_CBitmap copy;
    // The new bitmap is a copy: the source is read again below and stays the test's to delete.
    copy.CreateFromBitmap(*dc(), source);
    EXPECT_EQ(qvtest::CaptureBitmap(copy).pixels, qvtest::CaptureBitmap(source).pixels);
    QV_CBitmap stretched;
    stretched.CreateFromBitmap(*dc(), source, CSize(8, 6));
    const qvtest::Image big = qvtest::CaptureBitmap(stretched);
    ASSERT_EQ(big.width, 8);
    ASSERT_EQ(big.height, 6);
    // The last pixel of the doubled picture comes from the last source pixel: 7 / 2 = 3 and 5 / 2
    // = 2.
    EXPECT_EQ(big.At(7, 5), Gradient(3, 2));

    qvtest::SetSysColor(COLOR_3DFACE, RGB(1, 2, 3));
    HIMAGELIST list = ::ImageList_Create(32, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    HBITMAP image = Paint(32, 16, [](int x, int) { return x < 16 ? kMagenta : kRed; });
    ::ImageList_AddMasked(list, image, kMagenta);
    CImageList images;
    images.Attach(list);
    QV_CBitmap fromList;
    fromList.CreateFromImageList(*dc(), images, 0);
    const qvtest::Image listed = qvtest::CaptureBitmap(fromList);
    EXPECT_EQ(listed.width, 32);
    EXPECT_EQ(listed.height, 16);
    EXPECT_EQ(listed.At(3, 3), RGB(1, 2, 3));  // masked out: the face colour shows
    EXPECT_EQ(listed.At(20, 3), kRed);

    // An icon whose mask leaves its left half transparent.
    HBITMAP mask = Paint(16, 16, [](int x, int) { return x < 8 ? kWhite : kBlack; });
    // The colour half under the white mask must be black: the mask keeps the background there and
    // the colour is XORed onto it, so black changes nothing.
    HBITMAP colour = Paint(16, 16, [](int x, int) { return x < 8 ? kBlack : kBlue; });
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = ::CreateIconIndirect(&info);
    QV_CBitmap fromIcon;
    fromIcon.CreateFromIcon(*dc(), icon);
    const qvtest::Image iconImage = qvtest::CaptureBitmap(fromIcon);
    EXPECT_EQ(iconImage.width, 16);
    // The transparent half comes out white, unlike the image list above, whose masked part shows
    // the face colour.
    EXPECT_EQ(iconImage.At(2, 2), kWhite);
    EXPECT_EQ(iconImage.At(12, 2), kBlue);
    ::DestroyIcon(icon);
    // Creating the icon and filling the image list copied these bitmaps, so the originals still
    // have to be freed here.
    for (HBITMAP b : {source, image, mask, colour}) ::DeleteObject(b);
}

TEST_F(BitmapTest, MasksAndIconsSeparateTheTransparentColour) {
    QV_CBitmap bitmap;
    bitmap.Attach(Paint(3, 2, [](int x, int) { return x == 1 ? kMagenta : kRed; }));
    HBITMAP mask = nullptr, image = nullptr;
    // Both bitmaps come back through the reference parameters and belong to the caller, who
    // deletes them below.
    bitmap.GetMaskBitmaps(kMagenta, mask, image);
    const qvtest::Image m = qvtest::CaptureBitmap(mask), i = qvtest::CaptureBitmap(image);
    // White marks the transparent pixels in the mask, and the image is black at the same places.
    // That is the pairing an icon needs for its background to show through.
    EXPECT_EQ(m.At(1, 1), kWhite);
    EXPECT_EQ(m.At(0, 1), kBlack);
    EXPECT_EQ(i.At(1, 0), kBlack);
    EXPECT_EQ(i.At(2, 0), kRed);
    ::DeleteObject(mask);
    ::DeleteObject(image);

    HICON icon = bitmap.CreateIconFromBitmap(kMagenta);
    ASSERT_TRUE(icon);
    // Green appears neither in the picture nor in its transparent colour, so green at x = 1 can
    // only be background seen through the icon.
    canvas = (::DeleteDC(canvas.dc), ::DeleteObject(canvas.bitmap), qvtest::CreateCanvas(10, 10, kGreen));
    ::DrawIconEx(canvas.dc, 0, 0, icon, 3, 2, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(1, 0), kGreen);
    ::DestroyIcon(icon);
}

TEST_F(BitmapTest, EmbossingShadowsEveryNonWhitePixelWithAHighlightBelowRight) {
    qvtest::SetSysColor(COLOR_3DFACE, RGB(1, 2, 3));
    qvtest::SetSysColor(COLOR_3DHILIGHT, RGB(4, 5, 6));
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(7, 8, 9));
    QV_CBitmap white;
    white.Attach(Paint(5, 4, [](int, int) { return kWhite; }));
    white.Dither();
    for (COLORREF p : qvtest::CaptureBitmap(white).pixels) EXPECT_EQ(p, RGB(1, 2, 3));

    QV_CBitmap dot;
    dot.Attach(Paint(5, 4, [](int x, int y) { return x == 1 && y == 1 ? kRed : kWhite; }));
    dot.Dither();
    const qvtest::Image image = qvtest::CaptureBitmap(dot);
    EXPECT_EQ(image.At(1, 1), RGB(7, 8, 9));
    // The highlight is the shape moved by one pixel right and down, so (1, 1) lights (2, 2) and
    // goes no further: (3, 3) is plain face colour again.
    EXPECT_EQ(image.At(2, 2), RGB(4, 5, 6));
    EXPECT_EQ(image.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(image.At(3, 3), RGB(1, 2, 3));
}

TEST_F(BitmapTest, ResourcesLoadWithTheThreeDColoursMapped) {
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(1, 2, 3));
    // Loaded by the plain system call, without colour mapping, to serve as the reference for both
    // loads below.
    HBITMAP raw = ::LoadBitmapW(QvGetInstanceHandle(), MAKEINTRESOURCEW(IDB_TREE_EXPAND_BOXES));
    ASSERT_TRUE(raw);
    QV_CBitmap mapped(IDB_TREE_EXPAND_BOXES);
    ASSERT_TRUE(mapped.m_hObject);
    const qvtest::Image a = qvtest::CaptureBitmap(raw), b = qvtest::CaptureBitmap(mapped);
    ASSERT_EQ(a.width, b.width);
    // Counts the pixels in the shadow grey RGB(128, 128, 128). Without the final check that there
    // were some, the loop would pass on a resource with nothing to map.
    int faces = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == RGB(128, 128, 128)) {
            EXPECT_EQ(b.pixels[i], RGB(1, 2, 3));
            ++faces;
        } else {
            EXPECT_EQ(b.pixels[i], a.pixels[i]);
        }
    }
    EXPECT_GT(faces, 0);

    // Transparent loading: the transparent colour replaced by the background.
    QV_CBitmap transparent;
    transparent.LoadBitmapTransparent(IDB_TREE_EXPAND_BOXES, kBlue, kGreen);
    const qvtest::Image t = qvtest::CaptureBitmap(transparent);
    ASSERT_EQ(t.pixels.size(), a.pixels.size());
    // Here the shadow grey is expected unchanged although the system shadow colour is set to
    // RGB(1, 2, 3): this way of loading swaps just the transparent colour and maps no greys.
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        EXPECT_EQ(t.pixels[i], a.pixels[i] == kBlue ? kGreen : a.pixels[i]);
    ::DeleteObject(raw);
}

TEST_F(BitmapTest, PrintsStretchedOntoThePageOnEitherVersion) {
    // Versions 5.1 and 6.0 must print the same page; the major number is added to most messages to
    // tell the rounds apart.
    for (DWORD major : {5u, 6u}) {
        qvtest::SetVersion(major, major == 5 ? 1 : 0, 2600, kPlatformNt, u"");
        HDC page = qvtest::CreatePrinterDC(200, 100);
        QV_CBitmap bitmap;
        bitmap.Attach(Paint(4, 3, Gradient));
        CRect rect(50, 20, 90, 50);  // ten times as large
        EXPECT_TRUE(bitmap.PrintBitmap(CDC::FromHandle(page), rect)) << major;
        const qvtest::Image printed = qvtest::CaptureDC(page);
        EXPECT_EQ(printed.At(50, 20), Gradient(0, 0)) << major;
        // The right and bottom edges are exclusive, so (89, 49) is the last printed pixel: offsets
        // 39 and 29 divided by 10 give source pixel (3, 2), and x = 90 is already blank page.
        EXPECT_EQ(printed.At(89, 49), Gradient(3, 2)) << major;
        EXPECT_EQ(printed.At(61, 31), Gradient(1, 1)) << major;
        EXPECT_EQ(printed.At(49, 20), kWhite) << major;
        EXPECT_EQ(printed.At(90, 49), kWhite) << major;
        QV_CBitmap none;
        EXPECT_FALSE(none.PrintBitmap(CDC::FromHandle(page), rect));
        ::DeleteDC(page);
    }
}

TEST_F(BitmapTest, PrintScalingIsTheRatioOfTheResolutions) {
    HDC page = qvtest::CreatePrinterDC(100, 100);
    HDC screen = ::GetDC(nullptr);
    // Left empty on purpose: the factors depend on the two device contexts alone.
    QV_CBitmap bitmap;
    float fx = 0, fy = 0;
    bitmap.GetPrintScalingFactors(CDC::FromHandle(screen), CDC::FromHandle(page), fx, fy);
    EXPECT_FLOAT_EQ(fx, 6.25f);
    EXPECT_FLOAT_EQ(fy, 6.25f);
    // With the arguments swapped the factor is still 6.25 and not 0.16, so the larger resolution
    // is divided by the smaller in either direction.
    bitmap.GetPrintScalingFactors(CDC::FromHandle(page), CDC::FromHandle(screen), fx, fy);
    EXPECT_FLOAT_EQ(fx, 6.25f);
    EXPECT_FLOAT_EQ(fy, 6.25f);
    bitmap.GetPrintScalingFactors(CDC::FromHandle(screen), CDC::FromHandle(screen), fx, fy);
    EXPECT_FLOAT_EQ(fx, 1.0f);
    EXPECT_FLOAT_EQ(fy, 1.0f);
    ::ReleaseDC(nullptr, screen);
    ::DeleteDC(page);
}

TEST_F(BitmapTest, APaletteDisplayGetsTheBitmapDrawnTransparentlyWithoutBlending) {
    // The depth belongs to the display, so this test draws on the screen DC instead of the canvas,
    // and sets the depth before fetching that DC.
    qvtest::SetDisplayBitsPerPixel(8);
    HDC screen = ::GetDC(nullptr);
    ::PatBlt(screen, 0, 0, 10, 10, WHITENESS);
    QV_CBitmap bitmap;
    // Drawn at (3, 3), the transparent column falls on x = 3, where the whitened screen must
    // remain, and the red one on x = 4.
    bitmap.Attach(Paint(2, 2, [](int x, int) { return x == 0 ? kMagenta : kRed; }));
    qvtest::StartRecording(screen);
    EXPECT_TRUE(bitmap.AlphaBlend(*CDC::FromHandle(screen), 3, 3, 128, kMagenta));
    EXPECT_TRUE(qvtest::FindRecords(screen, "AlphaBlend").empty());
    EXPECT_EQ(qvtest::FindRecords(screen, "TransparentBlt").size(), 1u);
    const qvtest::Image shown = qvtest::CaptureScreen();
    EXPECT_EQ(shown.At(4, 3), kRed);
    EXPECT_EQ(shown.At(3, 3), kWhite);
    ::ReleaseDC(nullptr, screen);
}

namespace {

void WriteFile(LPCWSTR path, const bmptest::Bytes& bytes) {
    // Binary mode keeps bytes such as 0x0A as they are. The stream closes when the function
    // returns, so the file is complete before a test loads it.
    std::ofstream out(qvtest::RealPath(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST_F(BitmapTest, FilesLoadThroughTheCheckingReaderOrNotAtAll) {
    qvtest::SetSysColor(COLOR_3DFACE, RGB(1, 2, 3));
    bmptest::BmpShape shape;
    shape.width = 3;
    shape.height = 2;
    // These colours are written 0xRRGGBB, the reverse of a COLORREF: 0x112233 is read back as
    // RGB(0x11, 0x22, 0x33). The middle column is the grey 192, which loading maps.
    shape.bits = bmptest::Rows(3, 2, 24, false, [](int x, int) { return x == 1 ? 0xC0C0C0u : 0x112233u; });
    const bmptest::Bytes good = bmptest::File(shape);
    WriteFile(u"C:\\good.bmp", good);
    QV_CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmapImagefromFile(CString(u"C:\\good.bmp")));
    const qvtest::Image loaded = qvtest::CaptureBitmap(bitmap);
    ASSERT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.At(0, 1), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(loaded.At(1, 0), RGB(1, 2, 3));  // the grey mapped to the face colour

    bmptest::Bytes truncated(good.begin(), good.end() - 5);
    bmptest::Bytes farOffset = good;
    // Byte 10 is the low byte of the little-endian bfOffBits field in the BMP file header.
    farOffset[10] = 0xFF;  // the bits beyond the end of the file
    bmptest::Bytes huge = good;
    // The width starts at byte 18, lowest byte first, so its fourth byte turns 3 into 0x40000003,
    // or 1,073,741,827.
    huge[18 + 3] = 0x40;  // a width of a billion pixels
    WriteFile(u"C:\\truncated.bmp", truncated);
    WriteFile(u"C:\\offset.bmp", farOffset);
    WriteFile(u"C:\\huge.bmp", huge);
    for (LPCWSTR path : {u"C:\\truncated.bmp", u"C:\\offset.bmp", u"C:\\huge.bmp", u"C:\\missing.bmp"}) {
        // A new object for each path, so a null handle afterwards proves that the refused load
        // left nothing behind. The last path names a file that was not written.
        QV_CBitmap refused;
        EXPECT_FALSE(refused.LoadBitmapImagefromFile(CString(path)));
        EXPECT_EQ(refused.m_hObject, nullptr);
    }
}
