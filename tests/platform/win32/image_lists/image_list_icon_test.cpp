// Icons in image lists: appending and replacing them, taking them out again as new icons with
// colour and mask, and drawing those with DrawIconEx; the framework's CImageList on top.
#include <gtest/gtest.h>

#include "platform/win32/image_lists/image_test_support.h"
#include "mfc/image_list.h"
#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/image_lists.h"

namespace {

// Sends icons through image lists and back, and judges the result by single pixels. Each test
// builds its icons in memory with SquareIcon, adds them to a list, then draws the list image or an
// icon extracted from it on the canvas SetUp made. Points inside the square must show the ink and
// points outside show what the mask lets through. The source icons, the extracted icons and the
// list are separate handles, so each is destroyed on its own.
constexpr COLORREF kCanvas = RGB(200, 30, 30);
constexpr COLORREF kInk = RGB(0, 0, 255);
constexpr int kSide = 16;

// A 16 x 16 icon: a square of `ink` in the middle (4 .. 11), transparent elsewhere; a
// semi-transparent ink when alpha < 255 (a 32-bit icon with an alpha channel).
HICON SquareIcon(COLORREF ink, DWORD alpha = 0) {
    // COLORREF keeps red in the low byte, while the icon's pixels keep blue there, so the two are
    // swapped: kInk is 0x00FF0000 as a COLORREF and becomes 0x000000FF here.
    const DWORD rgb = (DWORD(GetRValue(ink)) << 16) | (DWORD(GetGValue(ink)) << 8) | GetBValue(ink);
    auto inside = [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12; };
    // With alpha 0 the top byte stays zero in every pixel, so only the mask separates the square
    // from its surroundings. With 128 the inked pixels get 0x80 there.
    imagetest::Bytes bits = imagetest::IconBits(
        kSide, [&](int x, int y) { return inside(x, y) ? (rgb | (alpha << 24)) : 0u; },
        [&](int x, int y) { return !inside(x, y); });
    // TRUE asks for an icon, not a cursor, and 0x00030000 is the format version the call expects.
    // The zero sizes and flags keep the image's own 16 x 16.
    return CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, 0, 0, 0);
}

class ImageListIcons : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(kSide, kSide, kCanvas);
    }
    COLORREF Px(int x, int y) const { return canvas.Pixel(x, y); }
    void Clear() {
        RECT all{0, 0, kSide, kSide};
        HBRUSH b = CreateSolidBrush(kCanvas);
        FillRect(canvas.dc, &all, b);
        DeleteObject(b);
    }
    qvtest::Canvas canvas;
};

TEST_F(ImageListIcons, IconsAppendAtMinusOneAndDrawThroughTheirMask) {
    // As an image combo box makes it: 16 x 16, masked, empty, growing by one.
    HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_MASK, 0, 1);
    HICON blue = SquareIcon(kInk), green = SquareIcon(RGB(0, 160, 0));
    // Index -1 appends and returns the new image's index; an existing index is overwritten and
    // returned, leaving the count as it was.
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, blue), 0);
    EXPECT_EQ(ImageList_AddIcon(list, green), 1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, blue), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, green), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);

    // The four points straddle the square's edges: 4 and 11 are its first and last inked columns,
    // 3 and 12 lie just outside.
    ImageList_Draw(list, 2, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(Px(4, 4), kInk);
    EXPECT_EQ(Px(11, 11), kInk);
    EXPECT_EQ(Px(3, 4), kCanvas);
    EXPECT_EQ(Px(12, 11), kCanvas);
    Clear();
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(Px(8, 8), RGB(0, 160, 0));

    // Failures change nothing.
    EXPECT_EQ(ImageList_ReplaceIcon(list, 3, blue), -1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, nullptr), -1);
    EXPECT_EQ(ImageList_ReplaceIcon(nullptr, -1, blue), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    DestroyIcon(blue);
    DestroyIcon(green);
    ImageList_Destroy(list);
}

TEST_F(ImageListIcons, GetIconMakesANewIconWithColourAndMask) {
    HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_COLOR24 | ILC_MASK, 1, 1);
    HICON blue = SquareIcon(kInk);
    ASSERT_EQ(ImageList_AddIcon(list, blue), 0);
    HICON a = ImageList_GetIcon(list, 0, ILD_NORMAL);
    HICON b = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, blue);

    // GetIconInfo makes new bitmaps for the caller, so both are deleted below, apart from the
    // icon.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(a, &info));
    EXPECT_TRUE(info.fIcon);
    ASSERT_NE(info.hbmColor, nullptr);
    ASSERT_NE(info.hbmMask, nullptr);
    const qvtest::Image colour = qvtest::CaptureBitmap(info.hbmColor);
    const qvtest::Image mask = qvtest::CaptureBitmap(info.hbmMask);
    ASSERT_EQ(colour.width, kSide);
    EXPECT_EQ(colour.At(5, 5), kInk);
    EXPECT_EQ(colour.At(0, 0), RGB(0, 0, 0));  // black where the mask keeps the screen
    // Drawing ANDs the screen with the mask and then XORs the colour. Black mask with blue gives
    // blue; white mask with black leaves the screen unchanged.
    EXPECT_EQ(mask.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(mask.At(0, 0), RGB(255, 255, 255));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // Drawn with DrawIconEx it looks as the list draws it; a flicker-free brush shows where
    // the icon is transparent.
    DrawIconEx(canvas.dc, 0, 0, a, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(Px(6, 6), kInk);
    EXPECT_EQ(Px(1, 1), kCanvas);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    // With a brush the icon is composed over the brush's colour first, so white replaces the
    // canvas at (1, 1). The zero sizes again mean the icon's own size.
    DrawIconEx(canvas.dc, 0, 0, a, 0, 0, 0, white, DI_NORMAL);
    EXPECT_EQ(Px(6, 6), kInk);
    EXPECT_EQ(Px(1, 1), RGB(255, 255, 255));
    DeleteObject(white);

    EXPECT_TRUE(DestroyIcon(a));
    // The handle is already gone, so a second destroy fails, while b remains valid.
    EXPECT_FALSE(DestroyIcon(a));
    EXPECT_TRUE(DestroyIcon(b));
    EXPECT_EQ(ImageList_GetIcon(list, 1, ILD_NORMAL), nullptr);
    // The list holds one image, so 1 is past the end, and -1 has no append meaning when reading.
    EXPECT_EQ(ImageList_GetIcon(list, -1, ILD_NORMAL), nullptr);
    DestroyIcon(blue);
    ImageList_Destroy(list);
}

TEST_F(ImageListIcons, ListsWithoutMaskGiveOpaqueIcons) {
    HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_COLOR24, 1, 1);
    HICON blue = SquareIcon(kInk);
    ASSERT_EQ(ImageList_AddIcon(list, blue), 0);
    HICON opaque = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ASSERT_NE(opaque, nullptr);
    DrawIconEx(canvas.dc, 0, 0, opaque, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(Px(6, 6), kInk);
    EXPECT_NE(Px(1, 1), kCanvas);  // the list kept no transparency to give back
    DestroyIcon(opaque);
    DestroyIcon(blue);
    ImageList_Destroy(list);
}

TEST_F(ImageListIcons, AlphaIconsBlendInThirtyTwoBitLists) {
    HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_COLOR32 | ILC_MASK, 1, 1);
    HICON half = SquareIcon(RGB(0, 0, 254), 128);
    ASSERT_EQ(ImageList_AddIcon(list, half), 0);
    HICON back = ImageList_GetIcon(list, 0, ILD_NORMAL);
    DrawIconEx(canvas.dc, 0, 0, back, 0, 0, 0, nullptr, DI_NORMAL);
    // Half the canvas's red, half the icon's blue; untouched outside.
    const COLORREF mixed = Px(6, 6);
    // Alpha 128 leaves 127/255 of the canvas: red 200 * 127 / 255 is about 100, blue (32512 +
    // 3810) / 255 is 142. The tolerance allows for rounding.
    EXPECT_NEAR(GetRValue(mixed), 100, 2);
    EXPECT_NEAR(GetBValue(mixed), (254 * 128 + 30 * 127) / 255, 2);
    EXPECT_EQ(Px(1, 1), kCanvas);
    // Blending depends on what lies underneath: over the first result, red would drop to about 50
    // and the comparison with mixed would fail.
    Clear();
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(Px(6, 6), mixed);
    DestroyIcon(back);
    DestroyIcon(half);
    ImageList_Destroy(list);
}

TEST_F(ImageListIcons, FrameworkImageListAddsReplacesAndExtractsIcons) {
    // CImageList destroys its list in its destructor, so only the icons are destroyed by hand.
    CImageList images;
    ASSERT_TRUE(images.Create(kSide, kSide, ILC_MASK, 0, 1));
    HICON blue = SquareIcon(kInk), green = SquareIcon(RGB(0, 160, 0));
    EXPECT_EQ(images.Add(blue), 0);
    EXPECT_EQ(images.Add(blue), 1);
    EXPECT_EQ(images.Replace(1, green), 1);
    EXPECT_EQ(images.GetImageCount(), 2);
    HICON extracted = images.ExtractIcon(1);
    ASSERT_NE(extracted, nullptr);
    DrawIconEx(canvas.dc, 0, 0, extracted, kSide, kSide, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(Px(8, 8), RGB(0, 160, 0));
    EXPECT_EQ(Px(0, 15), kCanvas);
    EXPECT_EQ(images.ExtractIcon(2), nullptr);
    DestroyIcon(extracted);
    DestroyIcon(blue);
    DestroyIcon(green);
}

}  // namespace
