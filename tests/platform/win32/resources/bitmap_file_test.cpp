// Bitmap files through LoadImageW(LR_LOADFROMFILE) and the same DIBs as resources: one
// reader for every header, depth and compression, and what it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/win32/image_lists/image_test_support.h"
#include "platform/win32/resources/bmp_builder.h"
#include "qvtest/files.h"
#include "qvtest/gdi.h"
#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/resources.h"

namespace {

using bmptest::Bytes;
using bmptest::BmpShape;

// Five pixels take 15 bytes at 24 bits and are stored as 16; at 16 bits, 10 become 12. A reader
// that ignored the padding would skew the later rows.
constexpr int kW = 5;  // odd, so that rows are padded at every depth
constexpr int kH = 3;

// A COLORREF has red in its low byte, while the expected values are 0x00RRGGBB. RGB(10, 20, 30) is
// 0x001E140A and comes out as 0x000A141E.
DWORD Px(COLORREF c) { return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c); }

// Entry 1 is RGB(37, 244, 5). As 37 is odd, the red parts of up to 256 entries all differ, so a
// wrong index shows as a wrong colour.
std::vector<COLORREF> Palette(int n) {
    std::vector<COLORREF> p;
    for (int i = 0; i < n; ++i) p.push_back(RGB((i * 37) & 0xFF, 255 - ((i * 11) & 0xFF), (i * 5) & 0xFF));
    return p;
}
// Each row starts two further on than the one above, so rows read in the wrong order show up. With
// n of 2 the row term drops out and all rows are alike.
DWORD Index(int x, int y, int n) { return static_cast<DWORD>((x + 2 * y) % n); }

// An image to be written and the colours it must read back as. The expected function counts y from
// the top even when the rows are stored bottom-up.
struct Case {
    const char* name;
    BmpShape shape;
    std::function<DWORD(int, int)> expected;  // 0x00RRGGBB, top-down
};

Case Palettised(const char* name, DWORD header, int bpp, bool topDown = false) {
    // Pixels use 16 indices even at 8 bits, so an info header can carry a short table of 16
    // entries, while the 12-byte core header gets all 256.
    const int n = bpp == 1 ? 2 : 16;
    // Core tables are always full; 1-bit images load monochrome, so black and white.
    std::vector<COLORREF> pal = bpp == 1 ? std::vector<COLORREF>{RGB(0, 0, 0), RGB(255, 255, 255)}
                                         : Palette(header == 12 ? (1 << bpp) : n);
    BmpShape s;
    s.headerSize = header;
    s.width = kW;
    s.height = kH;
    s.topDown = topDown;
    s.bpp = bpp;
    s.palette = pal;
    s.bits = bmptest::Rows(kW, kH, bpp, topDown, [n](int x, int y) { return Index(x, y, n); });
    // The palette is captured by value, since the function is called long after this one has
    // returned.
    return {name, s, [pal, n](int x, int y) { return Px(pal[Index(x, y, n)]); }};
}

// The channels stay below 256 for this image size (at most 200, 167 and 83), so none spills into
// the next. Pixel (1, 1) is 0x0032570D. A larger kW or kH could break that.
DWORD Rgb24(int x, int y) { return DWORD(x * 50) << 16 | DWORD(y * 80 + 7) << 8 | DWORD(x * y * 10 + 3); }

// Builds an image from two functions: stored gives the raw pixel as it lies in the file, expected
// the colour a correct reader makes of it. They differ where the channels are narrower, are in
// another order, or carry an extra byte.
Case Direct(const char* name, DWORD header, int bpp, DWORD compression, bool topDown = false) {
    BmpShape s;
    s.headerSize = header;
    s.width = kW;
    s.height = kH;
    s.topDown = topDown;
    s.bpp = bpp;
    s.compression = compression;
    std::function<DWORD(int, int)> stored, expected;
    // The 5-bit channels reach at most 28, 20 and 31, so they fit without masking.
    if (bpp == 16 && compression == BI_RGB) {  // 5-5-5
        stored = [](int x, int y) { return DWORD(x * 7) << 10 | DWORD(y * 10) << 5 | DWORD(31 - x); };
        expected = [](int x, int y) {
            // Scales 0..31 to 0..255 with rounding: 7 gives 1800 / 31 = 58. A plain shift by three
            // would give 56 and fail.
            auto e = [](DWORD c) { return (c * 255 + 15) / 31; };
            return e(x * 7) << 16 | e(y * 10) << 8 | e(31 - x);
        };
    } else if (bpp == 16) {  // 5-6-5 bit fields
        // Green has six bits here and its own scaling: 21 gives 5386 / 63 = 85. Reading this as
        // 5-5-5 would put wrong colours in all three channels.
        s.masks[0] = 0xF800;
        s.masks[1] = 0x07E0;
        s.masks[2] = 0x001F;
        stored = [](int x, int y) { return DWORD(x * 7) << 11 | DWORD(y * 20 + 1) << 5 | DWORD(31 - x); };
        expected = [](int x, int y) {
            auto e5 = [](DWORD c) { return (c * 255 + 15) / 31; };
            auto e6 = [](DWORD c) { return (c * 255 + 31) / 63; };
            return e5(x * 7) << 16 | e6(y * 20 + 1) << 8 | e5(31 - x);
        };
    } else if (bpp == 32 && compression == BI_BITFIELDS) {  // red in the low byte
        // Red and blue are swapped against the usual layout, so a reader that ignores the masks
        // returns them exchanged.
        s.masks[0] = 0x000000FF;
        s.masks[1] = 0x0000FF00;
        s.masks[2] = 0x00FF0000;
        stored = [](int x, int y) {
            const DWORD p = Rgb24(x, y);
            return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
        };
        expected = Rgb24;
    } else if (bpp == 32) {
        // The top byte is set in the file but absent from the expected colour, so it must not
        // appear in the pixels read back.
        stored = [](int x, int y) { return 0x80000000u | Rgb24(x, y); };
        expected = Rgb24;
    } else {
        stored = Rgb24;
        expected = Rgb24;
    }
    s.bits = bmptest::Rows(kW, kH, bpp, topDown, stored);
    return {name, s, expected};
}

// Run-length images, bottom row first: runs, absolute runs, deltas, end of line and of bitmap.
Case Rle8() {
    BmpShape s;
    s.width = kW;
    s.height = kH;
    s.bpp = 8;
    s.compression = BI_RLE8;
    s.palette = Palette(8);
    // A count and an index make a run. 00 03 announces three literal indices, followed by a
    // padding byte to keep the length even. 00 00 ends a row, 00 02 moves right and up by the next
    // two bytes, and 00 01 ends the bitmap. The pixels skipped by the move are expected to be
    // index 0.
    s.bits = {0x02, 0x01, 0x00, 0x03, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00,  // 1 1 2 3 4
              0x05, 0x05, 0x00, 0x00,                                      // 5 5 5 5 5
              0x00, 0x02, 0x02, 0x00, 0x01, 0x06, 0x00, 0x01};             // 0 0 6 0 0
    // The stream starts with the bottom row, so its rows appear here in reverse.
    const std::vector<std::vector<int>> rows = {{0, 0, 6, 0, 0}, {5, 5, 5, 5, 5}, {1, 1, 2, 3, 4}};
    auto pal = s.palette;
    return {"rle8", s, [rows, pal](int x, int y) { return Px(pal[rows[y][x]]); }};
}

Case Rle4() {
    BmpShape s;
    s.width = kW;
    s.height = kH;
    s.bpp = 4;
    s.compression = BI_RLE4;
    s.palette = Palette(16);
    // A run alternates between the two halves of its byte: five pixels of 12 give 1 2 1 2 1. The
    // literal run of five needs three bytes, the last half used, and is padded to four. The top
    // row is never written.
    s.bits = {0x05, 0x12, 0x00, 0x00,                          // 1 2 1 2 1
              0x00, 0x05, 0x34, 0x56, 0x70, 0x00, 0x00, 0x00,  // 3 4 5 6 7
              0x00, 0x01};                                     // the rest stays 0
    const std::vector<std::vector<int>> rows = {{0, 0, 0, 0, 0}, {3, 4, 5, 6, 7}, {1, 2, 1, 2, 1}};
    auto pal = s.palette;
    return {"rle4", s, [rows, pal](int x, int y) { return Px(pal[rows[y][x]]); }};
}

// Every entry goes through the file, DIB section and resource paths, so a new combination needs
// only a line here. In Palettised and Direct the number after the name is the header size.
std::vector<Case> Cases() {
    return {
        Palettised("core 1", 12, 1),
        Palettised("core 4", 12, 4),
        Palettised("core 8", 12, 8),
        Direct("core 24", 12, 24, BI_RGB),
        Palettised("info 1", 40, 1),
        Palettised("info 4", 40, 4),
        Palettised("info 8", 40, 8),
        Palettised("info 8 top-down", 40, 8, true),
        Palettised("v5 8", 124, 8),
        Direct("info 16", 40, 16, BI_RGB),
        Direct("info 16 bit fields", 40, 16, BI_BITFIELDS),
        Direct("52-byte 16 bit fields", 52, 16, BI_BITFIELDS),
        Direct("info 24", 40, 24, BI_RGB),
        Direct("info 24 top-down", 40, 24, BI_RGB, true),
        Direct("info 32", 40, 32, BI_RGB),
        Direct("info 32 bit fields", 40, 32, BI_BITFIELDS),
        Direct("56-byte 32 bit fields", 56, 32, BI_BITFIELDS),
        Direct("v4 32 bit fields", 108, 32, BI_BITFIELDS),
        Direct("v5 32 bit fields top-down", 124, 32, BI_BITFIELDS, true),
        Direct("v5 24", 124, 24, BI_RGB),
        Rle8(),
        Rle4(),
    };
}

class BitmapFiles : public PlatformTest {
protected:
    static void Write(const std::u16string& path, const Bytes& bytes) {
        // The stream closes when this function returns, so the bytes are on disk before LoadImageW
        // opens the file.
        std::ofstream out(qvtest::RealPath(path.c_str()), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Each call overwrites the same file, so an image has to be loaded before the next is written.
    static HBITMAP FromFile(const Bytes& bytes, UINT flags = 0, int cx = 0, int cy = 0) {
        Write(u"C:\\image.bmp", bytes);
        return static_cast<HBITMAP>(LoadImageW(nullptr, u"C:\\image.bmp", IMAGE_BITMAP, cx, cy, flags | LR_LOADFROMFILE));
    }
    // The packed DIB as bitmap resource 1 of the executable.
    HBITMAP FromResource(const Bytes& dib, UINT flags = 0) {
        imagetest::ResWriter w;
        w.Add(2, 1, dib);
        // Kept in a member so that the bytes handed over by pointer outlive this call. The next
        // call replaces them.
        resources_ = w.bytes();
        qvtest::SetHostResources(resources_.data(), resources_.size());
        return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_BITMAP, 0, 0, flags));
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with its next image.
    static void ExpectPixels(HBITMAP b, const std::function<DWORD(int, int)>& expected) {
        ASSERT_NE(b, nullptr);
        BITMAP bm{};
        ASSERT_TRUE(GetObjectW(b, sizeof(bm), &bm));
        ASSERT_EQ(bm.bmWidth, kW);
        ASSERT_EQ(bm.bmHeight, kH);
        const auto px = bmptest::ReadBack(b, kW, kH);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(kW * kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                EXPECT_EQ(px[static_cast<std::size_t>(y * kW + x)], expected(x, y)) << "at " << x << ", " << y;
    }
    Bytes resources_;
};

TEST_F(BitmapFiles, EveryHeaderDepthAndCompressionReadsBackFromFileAndResource) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("file");
            ExpectPixels(FromFile(bmptest::File(c.shape)), c.expected);
        }
        {
            SCOPED_TRACE("file, DIB section");
            HBITMAP section = FromFile(bmptest::File(c.shape), LR_CREATEDIBSECTION);
            DIBSECTION ds{};
            // GetObjectW fills a whole DIBSECTION only for a section. An ordinary bitmap would
            // return the smaller size of a BITMAP.
            ASSERT_EQ(GetObjectW(section, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
            EXPECT_EQ(ds.dsBm.bmBitsPixel, c.shape.bpp);
            ExpectPixels(section, c.expected);
        }
        {
            SCOPED_TRACE("resource");
            ExpectPixels(FromResource(bmptest::PackedDib(c.shape)), c.expected);
        }
    }
}

TEST_F(BitmapFiles, TheBitsStartAtTheFilesOffset) {
    const Case c = Direct("24", 40, 24, BI_RGB);
    ExpectPixels(FromFile(bmptest::File(c.shape, 6)), c.expected);
    // An offset of zero puts the bits right after the colour table.
    Bytes zero = bmptest::File(c.shape);
    // Bytes 10 to 13 of the file header hold the offset of the bits.
    for (int i = 10; i < 14; ++i) zero[static_cast<std::size_t>(i)] = 0;
    ExpectPixels(FromFile(zero), c.expected);
}

TEST_F(BitmapFiles, ColourOptionsAndSizesApplyAsForResources) {
    qvtest::SetSysColor(COLOR_3DFACE, RGB(10, 20, 30));
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(40, 50, 60));
    BmpShape s;
    s.width = 2;
    s.height = 1;
    s.bpp = 8;
    // Pixel 0 uses the first grey and pixel 1 the second, which the mapping turns into the face
    // and shadow colours set above.
    s.palette = {RGB(192, 192, 192), RGB(128, 128, 128)};
    s.bits = bmptest::Rows(2, 1, 8, false, [](int x, int) { return DWORD(x); });
    const auto mapped = qvtest::CaptureBitmap(FromFile(bmptest::File(s), LR_LOADMAP3DCOLORS));
    ASSERT_EQ(mapped.width, 2);
    EXPECT_EQ(mapped.At(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(mapped.At(1, 0), RGB(40, 50, 60));
    const auto plain = qvtest::CaptureBitmap(FromFile(bmptest::File(s)));
    EXPECT_EQ(plain.At(0, 0), RGB(192, 192, 192));
    HBITMAP stretched = FromFile(bmptest::File(s), 0, 6, 4);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW(stretched, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, 6);
    EXPECT_EQ(bm.bmHeight, 4);
}

TEST_F(BitmapFiles, MissingFilesAndNamesFail) {
    // Cleared first, so that an error left by an earlier call cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(LoadImageW(nullptr, u"C:\\absent.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(LoadImageW(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

// Blocks that do not hold what their headers say.
struct Bad {
    const char* name;
    // Applied before the bytes are built, so the damage reaches both the file and the resource
    // form.
    std::function<void(BmpShape&)> shape;                 // changes to a good 24-bit 5 x 3 image
    // Applied to the finished file. Left empty where the shape alone is wrong, which also tells
    // the test to try the resource.
    std::function<void(Bytes&)> file;  // changes to its file bytes only
};

// Writes the low byte first: 0x12345678 is stored as 78 56 34 12. The four bytes must already
// exist in b.
void Poke32(Bytes& b, std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

// Each entry spoils a good image in one respect, so that a refusal points to that check. Those
// with a file function damage the file bytes: position 10 is the offset of the bits, 14 bytes are
// the file header alone, and 30 leave 16 of the 40-byte info header.
std::vector<Bad> BadCases() {
    auto none = [](BmpShape&) {};
    return {
        {"rows cut short", [](BmpShape& s) { s.bits.pop_back(); }},
        {"zero width", [](BmpShape& s) { s.width = 0; }},
        {"huge width", [](BmpShape& s) { s.width = 0x7FFFFFFF; }},
        {"huge height", [](BmpShape& s) { s.height = 0x40000; }},
        {"width beyond the rows", [](BmpShape& s) { s.width = 0x8000; }},
        {"unknown header size", [](BmpShape& s) { s.headerSize = 64; }},
        {"depth 7", [](BmpShape& s) { s.bpp = 7; }},
        {"core depth 16", [](BmpShape& s) { s.headerSize = 12; s.bpp = 16; }},
        {"run-length on 24 bits", [](BmpShape& s) { s.compression = BI_RLE8; }},
        {"JPEG", [](BmpShape& s) { s.compression = BI_JPEG; }},
        {"more colours than the depth", [](BmpShape& s) {
             s.bpp = 4;
             s.palette = Palette(16);
             // Four bits can address 16 colours, so 17 is one too many. The palette and rows are
             // otherwise in order.
             s.clrUsed = 17;
             s.bits = bmptest::Rows(kW, kH, 4, false, [](int, int) { return 1u; });
         }},
        {"colour table past the end", [](BmpShape& s) {
             s.bpp = 8;
             s.clrUsed = 200;
             s.palette = Palette(4);
             // The header claims 200 entries, 800 bytes, but only four are given. Without pixel
             // rows, no later bytes can pass for the rest of the table.
             s.bits.clear();
         }},
        {"a table of 100000 colours at 24 bits", [](BmpShape& s) { s.clrUsed = 100000; }},
        {"bit-field masks past the end", [](BmpShape& s) {
             s.bpp = 16;
             s.compression = BI_BITFIELDS;
             s.bits.clear();
         }},
        {"top-down run-length", [](BmpShape& s) {
             s.bpp = 8;
             s.compression = BI_RLE8;
             s.topDown = true;
             s.palette = Palette(2);
             // A well-formed stream, so the top-down order is the sole reason to refuse it.
             s.bits = {0x05, 0x01, 0x00, 0x01};
         }},
        {"absolute run past the end", [](BmpShape& s) {
             s.bpp = 8;
             s.compression = BI_RLE8;
             s.palette = Palette(2);
             // Five literal indices are announced and two follow.
             s.bits = {0x00, 0x05, 0x01, 0x01};
         }},
        {"delta cut short", [](BmpShape& s) {
             s.bpp = 8;
             s.compression = BI_RLE8;
             s.palette = Palette(2);
             // A move needs two bytes, right and up, but the stream ends after the first.
             s.bits = {0x00, 0x02, 0x01};
         }},
        {"run-length size past the end", [](BmpShape& s) {
             s.bpp = 8;
             s.compression = BI_RLE8;
             s.palette = Palette(2);
             s.bits = {0x05, 0x01, 0x00, 0x01};
             // One more than the four bytes in the stream.
             s.sizeImage = 5;
         }},
        {"run-length image of too many pixels", [](BmpShape& s) {
             s.bpp = 8;
             s.compression = BI_RLE8;
             s.palette = Palette(2);
             s.width = 0x8000;
             s.height = 0x8000;
             // A lone end marker is a complete stream, yet the size asks for 2^30 pixels. The
             // refusal has to come from the dimensions, as the data is not short.
             s.bits = {0x00, 0x01};
         }},
        {"file offset past the end", none, [](Bytes& b) { Poke32(b, 10, static_cast<DWORD>(b.size() + 1)); }},
        {"file offset inside the header", none, [](Bytes& b) { Poke32(b, 10, 20); }},
        {"file offset below the file header", none, [](Bytes& b) { Poke32(b, 10, 4); }},
        {"not BM", none, [](Bytes& b) { b[1] = 'X'; }},
        {"file header only", none, [](Bytes& b) { b.resize(14); }},
        {"header cut short", none, [](Bytes& b) { b.resize(30); }},
    };
}

TEST_F(BitmapFiles, MalformedBlocksAreRefused) {
    for (const Bad& bad : BadCases()) {
        SCOPED_TRACE(bad.name);
        // Built afresh for each entry, because the shape is changed in place.
        Case c = Direct("24", 40, 24, BI_RGB);
        bad.shape(c.shape);
        Bytes file = bmptest::File(c.shape);
        if (bad.file) bad.file(file);
        // Both kinds of result must refuse the block, with the error cleared before each attempt.
        for (UINT flags : {0u, UINT{LR_CREATEDIBSECTION}}) {
            SetLastError(0);
            EXPECT_EQ(FromFile(file, flags), nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
        }
        // The same block as a resource, where the file header plays no part.
        if (!bad.file) {
            SetLastError(0);
            EXPECT_EQ(FromResource(bmptest::PackedDib(c.shape)), nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
        }
    }
}

}  // namespace
