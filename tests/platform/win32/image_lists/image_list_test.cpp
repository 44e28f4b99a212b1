/*
 * Drives the image list API with small bitmaps and icons built in memory, draws the images on a 32
 * x 32 red canvas and compares single pixels with the expected colours. The usual path is pixel
 * data into a GDI bitmap, the bitmap into a list, the list onto the canvas, then a read of the
 * canvas. The canvas is shared by the steps of a test and keeps what was drawn, so a step that
 * expects untouched pixels has to clear it first. The later tests feed the same path from icon and
 * bitmap resources, and check that the functions can be found through the common controls library.
 */
#include <gtest/gtest.h>

#include "platform/win32/image_lists/image_test_support.h"
#include "qvtest/gdi.h"
#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/commctrl.h"
#include "win32/detail/module_registry.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/image_lists.h"
#include "win32/modules.h"

namespace {

// Red is the background so that a pixel left undrawn reads back as pure red, which differs from
// the mask colour and from most image colours used here.
constexpr COLORREF kCanvas = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 32-bit bitmap of `count` images of 4 x 4 side by side: image i is filled with
// colours[i], with a blue (mask colour) pixel at (1, 1).
HBITMAP Strip(const std::vector<COLORREF>& colours, bool blueDot = true) {
    // The width follows from the number of colours: two colours give an 8 x 4 bitmap, which a list
    // of 4-pixel images takes as two images.
    const int width = 4 * static_cast<int>(colours.size());
    std::vector<DWORD> bits(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = colours[static_cast<std::size_t>(x / 4)];
            // x % 4 is the column inside the current image, so the dot repeats in each one: for
            // two images it lands at x = 1 and x = 5 on row 1.
            if (blueDot && x % 4 == 1 && y == 1) c = kBlue;
            // A COLORREF holds red in its low byte, while a 32-bit bitmap pixel holds blue there,
            // so the channels are reordered. RGB(255, 255, 0) is 0x0000FFFF as a COLORREF and
            // becomes 0x00FFFF00 here. The top byte stays zero, and the tests expect such images
            // to draw as opaque.
            bits[static_cast<std::size_t>(y) * width + x] = (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
        }
    HBITMAP b = CreateBitmap(width, 4, 1, 32, nullptr);
    // The size is in bytes, four for each pixel: one image is 16 pixels, or 64 bytes.
    SetBitmapBits(b, static_cast<DWORD>(bits.size() * 4), bits.data());
    // Ownership passes to the caller, who releases the bitmap with DeleteObject.
    return b;
}

// Fixture holding the canvas that the tests draw on, with short helpers to read, reset and sample
// it.
class ImageLists : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(32, 32, kCanvas);
    }
    COLORREF Px(int x, int y) const { return canvas.Pixel(x, y); }
    // Replaces the canvas with a new one, so a device context taken from canvas.dc before this
    // call must not be used after it.
    void Clear() { canvas = qvtest::CreateCanvas(32, 32, kCanvas); }
    // The colour of image `index` as drawn opaquely at (0, 0), read at (3, 3).
    COLORREF ColourOf(HIMAGELIST list, int index) {
        // Clearing first means a failed draw leaves red at the sampled point instead of a colour
        // from an earlier image. It also discards whatever the test had drawn before. The point
        // (3, 3) is the last pixel of a 4 x 4 image and stays clear of the dot at (1, 1).
        Clear();
        EXPECT_TRUE(ImageList_Draw(list, index, canvas.dc, 0, 0, ILD_IMAGE));
        return Px(3, 3);
    }
    qvtest::Canvas canvas;
};

TEST_F(ImageLists, MaskedImagesAreTransparentOrFilledWithTheBackground) {
    // The list starts with room for one image and grows by one, so adding the two-image strip also
    // makes it grow.
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1);
    ASSERT_NE(list, nullptr);
    HBITMAP strip = Strip({RGB(0, 255, 0), RGB(255, 255, 0)});
    // The result is the index of the first image added, not the number added; the count is checked
    // separately.
    EXPECT_EQ(ImageList_AddMasked(list, strip, kBlue), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    // The caller's bitmap has its mask-coloured pixels turned black, as documented.
    EXPECT_EQ(qvtest::CaptureBitmap(strip).At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(qvtest::CaptureBitmap(strip).At(0, 0), RGB(0, 255, 0));

    // Image pixel (1, 1) lands on canvas (11, 11). The image covers x from 10 to 13, so (14, 10)
    // is the first column to its right and shows that the neighbouring image in the strip is not
    // drawn too.
    ASSERT_TRUE(ImageList_Draw(list, 1, canvas.dc, 10, 10, ILD_TRANSPARENT));
    EXPECT_EQ(Px(11, 11), kCanvas);  // the blue pixel keeps the canvas
    EXPECT_EQ(Px(10, 10), RGB(255, 255, 0));
    EXPECT_EQ(Px(14, 10), kCanvas);

    // ILD_NORMAL uses the list's background colour: none (the default) is transparent.
    EXPECT_EQ(ImageList_GetBkColor(list), CLR_NONE);
    Clear();
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(Px(1, 1), kCanvas);
    // The setter returns the previous colour, here still the default.
    EXPECT_EQ(ImageList_SetBkColor(list, RGB(0, 128, 128)), CLR_NONE);
    Clear();
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(Px(1, 1), RGB(0, 128, 128));
    EXPECT_EQ(Px(0, 0), RGB(0, 255, 0));
    // ILD_TRANSPARENT wins over the background; an explicit colour wins over the list's.
    Clear();
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(Px(1, 1), kCanvas);
    Clear();
    // The two zeros after the position are the width and height, and zero means the full size of
    // the image. The first colour is the background and the second the blend colour.
    ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 0, 0, RGB(9, 9, 9), CLR_DEFAULT, ILD_NORMAL);
    EXPECT_EQ(Px(1, 1), RGB(9, 9, 9));
    Clear();
    ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 0, 0, CLR_NONE, CLR_DEFAULT, ILD_NORMAL);
    EXPECT_EQ(Px(1, 1), kCanvas);
    // A part of the image only.
    Clear();
    // A width of 2 and a height of 3 cover columns 0 to 1 and rows 0 to 2. So (1, 2) is the last
    // pixel inside, (2, 2) the first column outside and (1, 3) the first row outside.
    ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 2, 3, CLR_NONE, CLR_DEFAULT, ILD_NORMAL);
    EXPECT_EQ(Px(1, 2), RGB(0, 255, 0));
    EXPECT_EQ(Px(2, 2), kCanvas);
    EXPECT_EQ(Px(1, 3), kCanvas);
    // The mask alone: black where the image is, white where it is transparent.
    Clear();
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_MASK);
    EXPECT_EQ(Px(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(Px(1, 1), RGB(255, 255, 255));

    // Without a mask the colour is just an image colour, drawn as it is.
    HIMAGELIST plain = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
    HBITMAP again = Strip({RGB(0, 255, 0)});
    EXPECT_EQ(ImageList_AddMasked(plain, again, kBlue), 0);
    Clear();
    ImageList_Draw(plain, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(Px(1, 1), kBlue);
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(plain, 0, &info));
    EXPECT_EQ(info.hbmMask, nullptr);
    EXPECT_TRUE(ImageList_Destroy(plain));
    EXPECT_TRUE(ImageList_Destroy(list));
    // A destroyed handle has to be recognised as such: a second destroy fails, the count is 0 and
    // drawing reports failure.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_FALSE(ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL));
    // Destroying the lists does not release the source bitmaps, which still belong to the test.
    DeleteObject(strip);
    DeleteObject(again);
}

TEST_F(ImageLists, StripsImageInfoAndRemovalShiftingIndexes) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32, 2, 2);
    // The colours differ in their red value alone, in steps of 10, so one sampled pixel tells
    // which image sits at an index.
    const std::vector<COLORREF> colours = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0), RGB(50, 0, 0),
                                           RGB(60, 0, 0)};
    HBITMAP first = Strip({colours[0], colours[1], colours[2]}, false);
    HBITMAP second = Strip({colours[3], colours[4], colours[5]}, false);
    EXPECT_EQ(ImageList_Add(list, first, nullptr), 0);
    EXPECT_EQ(ImageList_Add(list, second, nullptr), 3);  // grows past the initial size
    ASSERT_EQ(ImageList_GetImageCount(list), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ColourOf(list, i), colours[static_cast<std::size_t>(i)]) << i;

    // Each image has its own cell of the list's bitmap, holding its pixels.
    std::vector<RECT> cells;
    for (int i = 0; i < 6; ++i) {
        IMAGEINFO info{};
        ASSERT_TRUE(ImageList_GetImageInfo(list, i, &info));
        EXPECT_EQ(info.rcImage.right - info.rcImage.left, 4);
        EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 4);
        // The captured bitmap is the list's own storage, so the test reads it and does not delete
        // it.
        const auto pixels = qvtest::CaptureBitmap(info.hbmImage);
        EXPECT_EQ(pixels.At(info.rcImage.left + 2, info.rcImage.top + 2), colours[static_cast<std::size_t>(i)]);
        // Two cells are disjoint if they are apart on at least one axis. Comparing with each
        // earlier cell covers all pairs without assuming how the list arranges its images.
        for (const RECT& o : cells)
            EXPECT_TRUE(o.right <= info.rcImage.left || info.rcImage.right <= o.left || o.bottom <= info.rcImage.top ||
                        info.rcImage.bottom <= o.top);
        cells.push_back(info.rcImage);
    }
    IMAGEINFO info{};
    EXPECT_FALSE(ImageList_GetImageInfo(list, 6, &info));

    // Later images move down by one: red values 10, 20, 30, 40, 50, 60 become 10, 30, 40, 50, 60.
    // Old index 2 is now 1, old index 5 is now 4, and 5 is out of range.
    ASSERT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 5);
    EXPECT_EQ(ColourOf(list, 0), colours[0]);
    EXPECT_EQ(ColourOf(list, 1), colours[2]);
    EXPECT_EQ(ColourOf(list, 4), colours[5]);
    EXPECT_FALSE(ImageList_Remove(list, 5));
    EXPECT_FALSE(ImageList_Draw(list, 5, canvas.dc, 0, 0, ILD_NORMAL));

    // Replace, copy and swap within the list, then empty it.
    HBITMAP white = Strip({RGB(255, 255, 255)}, false);
    // From here the order is tracked by red value: replacing index 2 gives 10, 30, white, 50, 60.
    EXPECT_TRUE(ImageList_Replace(list, 2, white, nullptr));
    EXPECT_EQ(ColourOf(list, 2), RGB(255, 255, 255));
    EXPECT_FALSE(ImageList_Replace(list, 9, white, nullptr));
    // The destination comes before the source in the arguments. Swapping 0 and 4 gives 60, 30,
    // white, 50, 10.
    EXPECT_TRUE(ImageList_Copy(list, 0, list, 4, ILCF_SWAP));
    EXPECT_EQ(ColourOf(list, 0), colours[5]);
    EXPECT_EQ(ColourOf(list, 4), colours[0]);
    // Despite the flag's name the source image stays in place: index 0 is copied over index 1,
    // giving 60, 60, white, 50, 10.
    EXPECT_TRUE(ImageList_Copy(list, 1, list, 0, ILCF_MOVE));
    EXPECT_EQ(ColourOf(list, 1), colours[5]);
    EXPECT_EQ(ColourOf(list, 0), colours[5]);

    HIMAGELIST copy = ImageList_Duplicate(list);
    ASSERT_NE(copy, nullptr);
    // An index of -1 removes all images. The duplicate must keep its five, which shows that the
    // two lists share no storage.
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_GetImageCount(copy), 5);
    EXPECT_EQ(ColourOf(copy, 4), colours[0]);

    // Growing the count keeps the existing images at their indexes; the contents of the two new
    // slots are not checked.
    EXPECT_TRUE(ImageList_SetImageCount(copy, 7));
    EXPECT_EQ(ImageList_GetImageCount(copy), 7);
    EXPECT_EQ(ColourOf(copy, 2), RGB(255, 255, 255));
    EXPECT_TRUE(ImageList_SetIconSize(copy, 8, 6));
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(copy, &cx, &cy));
    EXPECT_EQ(cx, 8);
    EXPECT_EQ(cy, 6);
    EXPECT_EQ(ImageList_GetImageCount(copy), 0);  // a new size removes every image

    // A bitmap narrower than one image adds nothing.
    HBITMAP narrow = CreateBitmap(3, 4, 1, 32, nullptr);
    // The number of images is the bitmap width divided by the image width, rounded down: 3 / 4 is
    // 0, reported as -1.
    EXPECT_EQ(ImageList_Add(list, narrow, nullptr), -1);
    EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR, 1, 1), nullptr);
    for (HBITMAP b : {first, second, white, narrow}) DeleteObject(b);
}

TEST_F(ImageLists, IconsAppendReplaceAndComeBack) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1);
    // A 4 x 4 icon: a blue left half, transparent right half.
    imagetest::Bytes bits = imagetest::IconBits(
        4, [](int x, int) { return x < 2 ? 0x000000FFu : 0u; }, [](int x, int) { return x >= 2; });
    // The colour data has zero alpha throughout, so the AND mask decides what is transparent.
    // Passing 0 for both sizes without asking for the default size keeps the icon at 4 x 4.
    HICON icon = CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
    // An index of -1 appends, just as adding an icon does, and the new index is returned.
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, icon), 1);
    HBITMAP green = Strip({RGB(0, 255, 0)}, false);
    // A plain green image goes in at index 2 first, so the blue seen there later can come only
    // from the replacement.
    EXPECT_EQ(ImageList_Add(list, green, nullptr), 2);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 2, icon), 2);
    // An index that is neither -1 nor an existing image fails and leaves the count at 3.
    EXPECT_EQ(ImageList_ReplaceIcon(list, 7, icon), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    ImageList_Draw(list, 2, canvas.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(Px(0, 0), kBlue);
    EXPECT_EQ(Px(3, 3), kCanvas);

    // The icon of an image draws as the image does.
    HICON back = ImageList_GetIcon(list, 2, ILD_NORMAL);
    ASSERT_NE(back, nullptr);
    // A second canvas of the same size and colour allows a comparison of whole canvases. The first
    // one must not be cleared before that, as it still holds image 2.
    qvtest::Canvas other = qvtest::CreateCanvas(32, 32, kCanvas);
    DrawIconEx(other.dc, 0, 0, back, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(qvtest::CaptureDC(other.dc).pixels, qvtest::CaptureDC(canvas.dc).pixels);
    EXPECT_EQ(ImageList_GetIcon(list, 3, ILD_NORMAL), nullptr);

    // Icons are stretched to the list's size.
    HIMAGELIST big = ImageList_Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1);
    EXPECT_EQ(ImageList_AddIcon(big, icon), 0);
    Clear();
    ImageList_Draw(big, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    // Doubling the size moves the edge between the halves from x = 2 to x = 4, so columns 3 and 4
    // lie on either side of it. Row 7 is the bottom row and shows that the height was stretched as
    // well.
    EXPECT_EQ(Px(3, 7), kBlue);
    EXPECT_EQ(Px(4, 7), kCanvas);
    DeleteObject(green);
}

TEST_F(ImageLists, SelectedAndFocusedImagesBlendWithTheForeground) {
    // A default blend colour means the system highlight colour, so it is fixed here to make the
    // expected values independent of the host's settings.
    qvtest::SetSysColor(COLOR_HIGHLIGHT, RGB(0, 0, 200));
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1);
    HBITMAP strip = Strip({RGB(200, 0, 0)});
    ImageList_AddMasked(list, strip, kBlue);
    struct Case {
        UINT style;
        COLORREF foreground;
        COLORREF expected;
    };
    // Selection mixes half and half: red 200 / 2 = 100 and highlight blue 200 / 2 = 100. Focus
    // takes a quarter of the highlight: 200 * 3/4 = 150 red and 200 / 4 = 50 blue. With no blend
    // colour the canvas is mixed in: (200 + 255) / 2 = 227.5.
    const Case cases[] = {
        {ILD_NORMAL, CLR_DEFAULT, RGB(200, 0, 0)},
        {ILD_SELECTED, CLR_DEFAULT, RGB(100, 0, 100)},
        {ILD_BLEND50, RGB(0, 200, 0), RGB(100, 100, 0)},
        {ILD_FOCUS, CLR_DEFAULT, RGB(150, 0, 50)},
        {ILD_SELECTED, CLR_NONE, RGB(227, 0, 0)},  // with the destination
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Clear();
        ASSERT_TRUE(ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 0, 0, CLR_NONE, c.foreground, c.style));
        const COLORREF p = Px(0, 0);
        // A tolerance of one per channel allows either rounding of halves such as 227.5.
        EXPECT_NEAR(GetRValue(p), GetRValue(c.expected), 1);
        EXPECT_NEAR(GetGValue(p), GetGValue(c.expected), 1);
        EXPECT_NEAR(GetBValue(p), GetBValue(c.expected), 1);
        EXPECT_EQ(Px(1, 1), kCanvas);  // the transparent pixel stays transparent
    }
    // Blending needs a mask.
    HIMAGELIST plain = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    ImageList_Add(plain, strip, nullptr);
    Clear();
    ImageList_Draw(plain, 0, canvas.dc, 0, 0, ILD_SELECTED);
    EXPECT_EQ(Px(0, 0), RGB(200, 0, 0));

    // An overlay draws another image transparently on top.
    HBITMAP dot = Strip({kBlue}, false);
    std::vector<DWORD> onePixel(16, 0x0000FF);
    onePixel[0] = 0xFFFF00;  // one yellow pixel in a blue (mask) field
    // Overwrites all 16 pixels of the bitmap, 64 bytes, with the pattern above. These values are
    // raw pixels, so blue is in the low byte.
    SetBitmapBits(dot, 64, onePixel.data());
    EXPECT_EQ(ImageList_AddMasked(list, dot, kBlue), 1);
    // Image 1 is registered under overlay number 1. The draw style carries the overlay number, not
    // the image index; the two just happen to be equal here.
    EXPECT_TRUE(ImageList_SetOverlayImage(list, 1, 1));
    Clear();
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
    EXPECT_EQ(Px(0, 0), RGB(255, 255, 0));
    // The overlay is masked out at this pixel, so the base image shows through.
    EXPECT_EQ(Px(2, 0), RGB(200, 0, 0));
    DeleteObject(strip);
    DeleteObject(dot);
}

TEST_F(ImageLists, AlphaImagesOfThirtyTwoBitListsBlend) {
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    std::vector<DWORD> bits(16, 0xFF00FF00);
    // One fully transparent pixel, one blue pixel at alpha 128, and the rest opaque green.
    bits[0] = 0x00000000;
    bits[1] = 0x800000FF;
    SetBitmapBits(bitmap, 64, bits.data());
    // CreateBitmap drops alpha bytes; go through a section to keep them.
    BITMAPINFO bi{};
    // The negative height makes the section top-down, so the first two values are the pixels at
    // (0, 0) and (1, 0).
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* raw = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &raw, nullptr, 0);
    std::copy(bits.begin(), bits.end(), static_cast<DWORD*>(raw));
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    EXPECT_EQ(ImageList_Add(list, section, nullptr), 0);
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(Px(0, 0), kCanvas);
    // Colour values are not premultiplied: blue is 255 * 128 / 255 = 128, and the red canvas keeps
    // 255 * 127 / 255 = 127.
    EXPECT_EQ(Px(1, 0), RGB(127, 0, 128));
    EXPECT_EQ(Px(2, 0), RGB(0, 255, 0));
    // A 24-bit list has no alpha: the pixels are opaque.
    HIMAGELIST flat = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
    ImageList_Add(flat, section, nullptr);
    Clear();
    ImageList_Draw(flat, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(Px(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(Px(1, 0), RGB(0, 0, 255));
    DeleteObject(bitmap);
    DeleteObject(section);
}

TEST_F(ImageLists, LoadedFromABitmapStripWithAMaskColour) {
    // Two 16-pixel images: the first red, the second green, each with a blue border.
    const imagetest::Bytes dib = imagetest::Dib(32, 16, 24, {}, [](int x, int y) -> DWORD {
        // The column within the current image, so both images get their own left and right border.
        const int cx = x % 16;
        if (cx == 0 || cx == 15 || y == 0 || y == 15) return 0x0000FF;
        return x < 16 ? 0xFF0000 : 0x00FF00;
    });
    imagetest::ResWriter w;
    // Type 2 is the bitmap resource type and 7 the integer name that the loads below ask for.
    w.Add(2, 7, dib);
    const imagetest::Bytes image = w.bytes();
    qvtest::SetHostResources(image.data(), image.size());
    HINSTANCE self = GetModuleHandleW(nullptr);

    // Only the image width is passed. The height comes from the bitmap, and 32 / 16 gives two
    // images. The blue border is the mask colour.
    HIMAGELIST list = ImageList_LoadImageW(self, MAKEINTRESOURCEW(7), 16, 1, RGB(0, 0, 255), IMAGE_BITMAP, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    ImageList_Draw(list, 1, canvas.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(Px(0, 0), kCanvas);
    EXPECT_EQ(Px(15, 8), kCanvas);
    EXPECT_EQ(Px(8, 8), RGB(0, 255, 0));
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 0, &info));
    EXPECT_NE(info.hbmMask, nullptr);

    // With no mask colour the same border is kept as ordinary blue pixels.
    HIMAGELIST noMask = ImageList_LoadBitmap(self, MAKEINTRESOURCEW(7), 16, 1, CLR_NONE);
    ASSERT_NE(noMask, nullptr);
    Clear();
    ImageList_Draw(noMask, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(Px(0, 0), kBlue);
    EXPECT_EQ(Px(8, 8), RGB(255, 0, 0));
    // No resource has the name 8, so no list is created.
    EXPECT_EQ(ImageList_LoadBitmap(self, MAKEINTRESOURCEW(8), 16, 1, CLR_NONE), nullptr);
}

TEST_F(ImageLists, ExportedByTheCommonControlsLibrary) {
    HMODULE comctl = LoadLibraryW(u"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    EXPECT_NE(GetProcAddress(comctl, "DllGetVersion"), nullptr);
    // The cast takes its type from the declared function, so a change of signature there carries
    // over to the calls made through the pointer.
    auto create = win32::detail::ProcAs<decltype(&ImageList_Create)>(GetProcAddress(comctl, "ImageList_Create"));
    auto count = win32::detail::ProcAs<decltype(&ImageList_GetImageCount)>(GetProcAddress(comctl, "ImageList_GetImageCount"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(count, nullptr);
    HIMAGELIST list = create(16, 16, ILC_COLOR32, 4, 4);
    // The initial size of 4 is reserved room, not images, so a new list counts 0.
    EXPECT_EQ(count(list), 0);
    for (const char* name : {"ImageList_DrawEx", "ImageList_AddMasked", "ImageList_LoadImageW", "ImageList_GetIcon"})
        EXPECT_NE(GetProcAddress(comctl, name), nullptr) << name;
    // The library is released last, after the final call through a pointer obtained from it.
    FreeLibrary(comctl);
}

}  // namespace
