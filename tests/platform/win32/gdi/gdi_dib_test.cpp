/*
 * Pins how device-independent bitmaps move between GDI bitmaps and plain memory: round trips at
 * six depths, the byte layout of rows, sections whose bits the caller shares, and drawing straight
 * from a pixel array. Each test describes its memory with MakeInfo and passes the result by cast
 * as a BITMAPINFO. The sign of the height picks the row order throughout: positive is bottom-up,
 * negative is top-down.
 */
#include <cstring>

#include "platform/win32/gdi/gdi_test_support.h"

namespace {

// BITMAPINFO declares a single colour entry; this has the same layout with room for the 256 an
// 8-bit DIB can index. The header must stay first and the table directly behind it, because the
// tests cast the address.
struct Info {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};
};

// Fields left at zero mean uncompressed pixels and, at 8 bits or fewer, a full colour table for
// the depth.
Info MakeInfo(int w, int h, int bpp) {
    Info i;
    i.header.biSize = sizeof(BITMAPINFOHEADER);
    i.header.biWidth = w;
    i.header.biHeight = h;
    i.header.biPlanes = 1;
    i.header.biBitCount = static_cast<WORD>(bpp);
    return i;
}

const COLORREF kColors[4] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)};

}  // namespace

// Colours from the default tables survive SetDIBits/GetDIBits at every depth, both row orders.
TEST_F(GdiTest, DibRoundTripsAtEveryDepth) {
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        for (int height : {2, -2}) {
            HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 2);
            // Row 1 holds row 0 reversed, so swapped rows would show. At 1 bpp only black and
            // white alternate, since two table entries cannot hold more.
            for (int x = 0; x < 4; ++x) SetPixel(dc, x, 0, kColors[bpp == 1 ? x % 2 : x]);
            for (int x = 0; x < 4; ++x) SetPixel(dc, x, 1, kColors[bpp == 1 ? (x + 1) % 2 : 3 - x]);
            HDC mem = CreateCompatibleDC(dc);
            SelectObject(mem, bmp);
            BitBlt(mem, 0, 0, 4, 2, dc, 0, 0, SRCCOPY);
            Info info = MakeInfo(4, height, bpp);
            std::vector<BYTE> bits(64);
            ASSERT_EQ(GetDIBits(mem, bmp, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
            ASSERT_EQ(GetDIBits(dc, bmp, 0, 2, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2)
                << bpp;
            // Back into a fresh bitmap and compare pixels.
            HBITMAP copy = CreateCompatibleBitmap(dc, 4, 2);
            // At 8 bits or fewer the pixels are indices, so this relies on the colour table that
            // GetDIBits left in info.
            ASSERT_EQ(SetDIBits(dc, copy, 0, 2, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
            SelectObject(mem, copy);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(mem, x, y), Px(x, y)) << bpp << " " << height << " " << x << "," << y;
            // The context goes first because a bitmap still selected into one cannot be deleted.
            DeleteDC(mem);
            DeleteObject(bmp);
            DeleteObject(copy);
        }
    }
}

TEST_F(GdiTest, BottomUpDibStoresTheBottomRowFirst) {
    HBITMAP bmp = CreateCompatibleBitmap(dc, 1, 2);
    HDC mem = CreateCompatibleDC(dc);
    SelectObject(mem, bmp);
    SetPixel(mem, 0, 0, RGB(255, 0, 0));
    SetPixel(mem, 0, 1, RGB(0, 0, 255));
    Info info = MakeInfo(1, 2, 24);
    BYTE bits[8] = {};
    ASSERT_EQ(GetDIBits(mem, bmp, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
    EXPECT_EQ(bits[0], 255);  // blue byte of the bottom pixel first
    EXPECT_EQ(bits[4 + 2], 255);  // the red top pixel in the second (4-byte aligned) row
    // Top-down swaps the rows: red is now byte 2 of the first row, and blue is byte 0 of the
    // second, at offset 4.
    info = MakeInfo(1, -2, 24);
    ASSERT_EQ(GetDIBits(mem, bmp, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
    EXPECT_EQ(bits[2], 255);
    EXPECT_EQ(bits[4], 255);
    DeleteDC(mem);
    DeleteObject(bmp);
}

TEST_F(GdiTest, DibSectionsAtLowDepthsAreDrawnAndRead) {
    Info info = MakeInfo(8, -2, 8);
    info.colors[0] = RGBQUAD{0, 0, 0, 0};
    info.colors[1] = RGBQUAD{0, 0, 255, 0};  // red
    info.colors[2] = RGBQUAD{255, 0, 0, 0};  // blue
    info.header.biClrUsed = 3;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* p = static_cast<BYTE*>(bits);
    p[0] = 1;  // top-left red
    HDC mem = CreateCompatibleDC(dc);
    SelectObject(mem, section);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
    // Drawing writes palette indices into the caller's bits.
    SetPixel(mem, 3, 1, RGB(0, 0, 255));
    // Eight one-byte pixels need no padding, so row 1 starts at byte 8; blue is table entry 2.
    EXPECT_EQ(p[8 + 3], 2);
    BitBlt(dc, 0, 0, 8, 2, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(Px(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Px(3, 1), RGB(0, 0, 255));
    DeleteDC(mem);
    EXPECT_TRUE(DeleteObject(section));
    Info bad = MakeInfo(8, 2, 7);
    // No DIB has 7 bits per pixel. The failed call must also clear bits, which still held the
    // first section's address.
    EXPECT_EQ(CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&bad), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST_F(GdiTest, SetDIBitsToDeviceAndStretchDIBits) {
    Info info = MakeInfo(2, 2, 32);  // bottom-up
    DWORD px[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};  // bottom row: blue, green; top: red, white
    EXPECT_EQ(SetDIBitsToDevice(dc, 1, 1, 2, 2, 0, 0, 0, 2, px, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
    EXPECT_EQ(Px(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(Px(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(Px(2, 2), RGB(0, 255, 0));
    // Each source pixel becomes a 2 x 2 block, so (11, 11) still shows the top-left red and (13,
    // 13) the bottom-right green.
    StretchDIBits(dc, 10, 10, 4, 4, 0, 0, 2, 2, px, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(Px(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(Px(11, 11), RGB(255, 0, 0));
    EXPECT_EQ(Px(13, 13), RGB(0, 255, 0));
}
