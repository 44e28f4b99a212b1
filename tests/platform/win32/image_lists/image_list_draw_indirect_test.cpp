// ImageList_DrawIndirect and CImageList::DrawIndirect: the image part is cut to the size given,
// never scaled, and combined by the raster operation when ILD_ROP asks for it.
#include <gtest/gtest.h>

#include <vector>

#include "mfc/dc.h"
#include "mfc/image_list.h"
#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/image_lists.h"

namespace {

constexpr COLORREF kCanvas = RGB(255, 0, 0);
constexpr COLORREF kMask = RGB(0, 0, 255);

// One 8 x 8 image: column x has green x * 30, with the mask colour at (0, 0).
HIMAGELIST GradientList() {
    std::vector<DWORD> bits(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bits[static_cast<std::size_t>(y * 8 + x)] = (x == 0 && y == 0) ? 0xFF : DWORD(x * 30) << 8;
    HBITMAP strip = CreateBitmap(8, 8, 1, 32, nullptr);
    SetBitmapBits(strip, 256, bits.data());
    HIMAGELIST list = ImageList_Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1);
    ImageList_AddMasked(list, strip, kMask);
    DeleteObject(strip);
    return list;
}

IMAGELISTDRAWPARAMS Params(HIMAGELIST list, HDC dc, int x, int y, int cx, int cy) {
    IMAGELISTDRAWPARAMS p{};
    p.cbSize = sizeof(p);
    p.himl = list;
    p.hdcDst = dc;
    p.x = x;
    p.y = y;
    p.cx = cx;
    p.cy = cy;
    p.rgbBk = CLR_DEFAULT;
    p.rgbFg = CLR_DEFAULT;
    return p;
}

class DrawIndirectTest : public PlatformTest {};

TEST_F(DrawIndirectTest, ThePartIsCutToTheSizeNotScaled) {
    HIMAGELIST list = GradientList();
    qvtest::Canvas canvas = qvtest::CreateCanvas(16, 16, kCanvas);
    IMAGELISTDRAWPARAMS p = Params(list, canvas.dc, 2, 3, 5, 4);
    p.xBitmap = 1;
    ASSERT_TRUE(ImageList_DrawIndirect(&p));
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            const bool inside = x >= 2 && x < 7 && y >= 3 && y < 7;
            // Column 1 of the image lands on x = 2: an unscaled copy.
            EXPECT_EQ(canvas.Pixel(x, y), inside ? RGB(0, (x - 1) * 30, 0) : kCanvas) << x << "," << y;
        }
    // A size of 0 is the image size; the masked pixel stays transparent in the normal style.
    qvtest::Canvas whole = qvtest::CreateCanvas(16, 16, kCanvas);
    IMAGELISTDRAWPARAMS all = Params(list, whole.dc, 0, 0, 0, 0);
    ASSERT_TRUE(ImageList_DrawIndirect(&all));
    EXPECT_EQ(whole.Pixel(0, 0), kCanvas);
    EXPECT_EQ(whole.Pixel(7, 7), RGB(0, 210, 0));
    EXPECT_EQ(whole.Pixel(8, 7), kCanvas);
    ImageList_Destroy(list);
}

TEST_F(DrawIndirectTest, WithIldRopTheRasterOperationCombinesTheUnmaskedImage) {
    HIMAGELIST list = GradientList();
    qvtest::Canvas canvas = qvtest::CreateCanvas(8, 8, kCanvas);
    IMAGELISTDRAWPARAMS p = Params(list, canvas.dc, 0, 0, 8, 8);
    p.fStyle = ILD_ROP;
    p.dwRop = SRCPAINT;
    ASSERT_TRUE(ImageList_DrawIndirect(&p));
    // OR with the red canvas; the masked pixel is the image's black, so red stays.
    EXPECT_EQ(canvas.Pixel(0, 0), kCanvas);
    EXPECT_EQ(canvas.Pixel(3, 5), RGB(255, 90, 0));

    // Through the framework: SRCCOPY with ILD_ROP copies the masked pixel's black too.
    qvtest::Canvas copy = qvtest::CreateCanvas(8, 8, kCanvas);
    CImageList images;
    images.Attach(list);
    EXPECT_TRUE(
        images.DrawIndirect(CDC::FromHandle(copy.dc), 0, CPoint(1, 1), CSize(3, 3), CPoint(0, 0), ILD_ROP, SRCCOPY));
    EXPECT_EQ(copy.Pixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(copy.Pixel(3, 3), RGB(0, 60, 0));
    EXPECT_EQ(copy.Pixel(4, 4), kCanvas);
}

TEST_F(DrawIndirectTest, BadRecordsListsAndIndexesFail) {
    HIMAGELIST list = GradientList();
    qvtest::Canvas canvas = qvtest::CreateCanvas(8, 8, kCanvas);
    EXPECT_FALSE(ImageList_DrawIndirect(nullptr));
    IMAGELISTDRAWPARAMS p = Params(list, canvas.dc, 0, 0, 0, 0);
    p.cbSize = 8;
    EXPECT_FALSE(ImageList_DrawIndirect(&p));
    p = Params(list, canvas.dc, 0, 0, 0, 0);
    p.i = 1;
    EXPECT_FALSE(ImageList_DrawIndirect(&p));
    p = Params(nullptr, canvas.dc, 0, 0, 0, 0);
    EXPECT_FALSE(ImageList_DrawIndirect(&p));
    EXPECT_EQ(canvas.Pixel(4, 4), kCanvas);
    ImageList_Destroy(list);
}

}  // namespace
