/*
 * Checks area-averaging resampling at three levels: the weight tables, the routines on raw 24-bit
 * buffers, and the bitmap class that works on GDI handles. Small cases are worked by hand, and
 * random images are compared with a slow average computed here in integers. The buffer helpers
 * address pixels through the row stride, since rows are padded to a multiple of four bytes. A
 * request that narrows one direction while it widens the other is refused, so the helper that
 * picks a routine is given sizes that do not mix the two.
 */
#include "foundation/smooth_resize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "foundation/bitmap.h"
#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/bitmaps.h"
#include "win32/window_dcs.h"

namespace {

using Pixels = std::vector<BYTE>;

// A 24-bit buffer whose padding bytes hold `padding`, so a routine that took them as pixels shows it.
Pixels Image(std::uint32_t w, std::uint32_t h, BYTE padding = 0) {
    return Pixels(qv::Rgb24ImageSize(w, h), padding);
}
void SetGrey(Pixels& p, std::uint32_t w, std::uint32_t x, std::uint32_t y, BYTE v) {
    const std::size_t at = y * qv::Rgb24Stride(w) + 3 * x;
    p[at] = p[at + 1] = p[at + 2] = v;
}
BYTE Channel(const Pixels& p, std::uint32_t w, std::uint32_t x, std::uint32_t y, int k) {
    return p[y * qv::Rgb24Stride(w) + 3 * x + static_cast<std::size_t>(k)];
}

// The exact area average computed the slow way: source pixel i spans [i * dstW, (i + 1) * dstW)
// and destination pixel j spans [j * srcW, (j + 1) * srcW) on a common grid.
std::uint64_t Overlap(std::uint64_t i, std::uint64_t srcLen, std::uint64_t j, std::uint64_t dstLen) {
    // Going from 3 pixels to 2, source pixel 1 spans [2, 4) and destination pixel 0 spans [0, 3),
    // so they share 1 unit. The values are unsigned: hi is compared with lo first because hi - lo
    // would wrap for spans that do not meet.
    const std::uint64_t a0 = i * dstLen, a1 = a0 + dstLen, b0 = j * srcLen, b1 = b0 + srcLen;
    const std::uint64_t lo = std::max(a0, b0), hi = std::min(a1, b1);
    return hi > lo ? hi - lo : 0;
}
Pixels Reference(const Pixels& src, std::uint32_t sw, std::uint32_t sh, std::uint32_t dw, std::uint32_t dh) {
    Pixels out = Image(dw, dh);
    for (std::uint32_t y = 0; y < dh; ++y)
        for (std::uint32_t x = 0; x < dw; ++x)
            for (int k = 0; k < 3; ++k) {
                std::uint64_t sum = 0;
                for (std::uint32_t sy = 0; sy < sh; ++sy)
                    for (std::uint32_t sx = 0; sx < sw; ++sx)
                        sum += Overlap(sx, sw, x, dw) * Overlap(sy, sh, y, dh) * Channel(src, sw, sx, sy, k);
                // A destination pixel covers sw * sh units of the grid, which is the sum of its
                // weights. Dividing once, after both directions are added up, affects the result:
                // greys 1, 0 over 1, 2 give 4 / 4 = 1, while truncating the row averages 0.5 and
                // 1.5 first would end at 0.
                out[y * qv::Rgb24Stride(dw) + 3 * x + static_cast<std::size_t>(k)] =
                    static_cast<BYTE>(sum / (std::uint64_t{sw} * sh));
            }
    return out;
}

bool Resample(const Pixels& src, std::uint32_t sw, std::uint32_t sh, Pixels& dst, std::uint32_t dw, std::uint32_t dh) {
    // An unchanged size goes to the shrinking routine, which accepts a destination equal to the
    // source.
    if (dw <= sw && dh <= sh) return qv::ShrinkRgb24(src.data(), src.size(), sw, sh, dst.data(), dst.size(), dw, dh);
    return qv::EnlargeRgb24(src.data(), src.size(), sw, sh, dst.data(), dst.size(), dw, dh);
}

class ExposedBitmap : public QV_CBitmap {
public:
    using QV_CBitmap::EnlargeData;
    using QV_CBitmap::PrepareRGBBitmapInfo;
    using QV_CBitmap::ScaleBitmap;
    using QV_CBitmap::ShrinkData;
};

struct WeightCase {
    // expected lists pairs, a share followed by a mark. Mark 0 means the cell of the coarser grid
    // goes on, -1 that it ends exactly here, and a positive mark that it ends inside this pixel
    // and that much of the pixel starts the next cell.
    int n, m;
    bool shrink;
    std::vector<float> expected;
};

}  // namespace

// For 3 against 2 the shares in whole units are 2, then 1 with 1 left over, then 2. Shrinking
// divides them by 3, so the weights of a destination pixel add up to 1: 2/3 + 1/3. Enlarging
// divides them by 2, so a destination pixel lying wholly in one source pixel has weight 1 and the
// middle one takes 0.5 from both sides.
TEST(ResampleWeights, WorkedValues) {
    const WeightCase cases[] = {
        {3, 2, true, {2.f / 3, 0, 1.f / 3, 1.f / 3, 2.f / 3, -1}},
        {3, 2, false, {1, 0, 0.5f, 0.5f, 1, -1}},
        {4, 2, true, {0.5f, 0, 0.5f, -1, 0.5f, 0, 0.5f, -1}},
        {2, 2, true, {1, -1, 1, -1}},
    };
    for (const WeightCase& c : cases) {
        std::unique_ptr<float[]> table(QV_CBitmap::CreateResampleWeights(c.n, c.m, c.shrink));
        ASSERT_TRUE(table);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(table[i], c.expected[i]) << c.n << "/" << c.m << " entry " << i;
    }
    EXPECT_EQ(QV_CBitmap::CreateResampleWeights(-1, 2, true), nullptr);
}

TEST(ResampleWeights, MarksAreExactForLongGrids) {
    // Every cell of the other grid ends exactly once, the last on the last entry, and the
    // shares of every cell add up to its length, whatever the lengths.
    for (auto [n, m] : {std::pair{10007u, 3u}, {65535u, 33u}, {65535u, 65534u}, {100u, 33u}, {7u, 7u}}) {
        const auto table = qv::ResampleShares(n, m);
        std::uint64_t boundaries = 0, cell = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            // A cell starts with what the boundary before it carried over. For 3 against 2, shares
            // 2 and 1 close the first cell at 3 = n, and the carried 1 plus the last 2 close the
            // second.
            cell += table[i].share;
            if (table[i].boundary) {
                EXPECT_EQ(cell, n) << n << "/" << m << " at " << i;
                ++boundaries;
                cell = table[i].next;
            }
        }
        EXPECT_EQ(boundaries, m) << n << "/" << m;
        EXPECT_TRUE(table.back().boundary);
        EXPECT_EQ(table.back().next, 0u);
    }
}

TEST(SmoothResize, WorkedRows) {
    Pixels four = Image(4, 1);
    const BYTE greys[] = {0, 100, 200, 255};
    for (std::uint32_t x = 0; x < 4; ++x) SetGrey(four, 4, x, 0, greys[x]);
    Pixels two = Image(2, 1);
    ASSERT_TRUE(qv::ShrinkRgb24(four.data(), four.size(), 4, 1, two.data(), two.size(), 2, 1));
    EXPECT_EQ(Channel(two, 2, 0, 0, 1), 50);
    EXPECT_EQ(Channel(two, 2, 1, 0, 1), 227);  // 227.5 truncated

    Pixels pair = Image(2, 1);
    SetGrey(pair, 2, 1, 0, 200);
    Pixels three = Image(3, 1);
    ASSERT_TRUE(qv::EnlargeRgb24(pair.data(), pair.size(), 2, 1, three.data(), three.size(), 3, 1));
    EXPECT_EQ(Channel(three, 3, 0, 0, 0), 0);
    EXPECT_EQ(Channel(three, 3, 1, 0, 0), 100);
    EXPECT_EQ(Channel(three, 3, 2, 0, 0), 200);
}

TEST(SmoothResize, UniformImagesStayUniform) {
    struct Case {
        std::uint32_t sw, sh, dw, dh;
    } cases[] = {{100, 100, 33, 33}, {100, 1, 33, 1}, {33, 33, 100, 100}, {1000, 7, 333, 3},
                 {7, 3, 1000, 333}, {5, 5, 5, 5}, {3, 1, 3, 1000}, {10007, 1, 3, 1}, {3, 1, 10007, 1}};
    for (const Case& c : cases) {
        // Padding bytes of 0 would drag an average that read them below 255.
        Pixels src = Image(c.sw, c.sh, 0);
        for (std::uint32_t y = 0; y < c.sh; ++y)
            for (std::uint32_t x = 0; x < c.sw; ++x) SetGrey(src, c.sw, x, y, 255);
        Pixels dst = Image(c.dw, c.dh);
        ASSERT_TRUE(Resample(src, c.sw, c.sh, dst, c.dw, c.dh));
        for (std::uint32_t y = 0; y < c.dh; ++y) {
            for (std::uint32_t x = 0; x < c.dw; ++x) {
                // 255 leaves no slack: weights adding up to slightly less than a whole would
                // truncate to 254. The sizes 10007 to 3 and 3 to 10007 test that over long runs.
                ASSERT_EQ(Channel(dst, c.dw, x, y, 2), 255) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh
                                                            << " at " << x << "," << y;
            }
        }
    }
}

TEST(SmoothResize, MatchesTheExactAreaAverage) {
    std::mt19937 random(14);
    struct Case {
        std::uint32_t sw, sh, dw, dh;
    } cases[] = {{7, 5, 3, 2}, {9, 9, 9, 4}, {5, 3, 5, 3}, {3, 2, 7, 5}, {4, 4, 4, 9}, {1, 1, 6, 6}, {6, 6, 1, 1}};
    for (const Case& c : cases) {
        Pixels src = Image(c.sw, c.sh, 0xEE);
        // Random bytes go over the 3 * sw pixel bytes of a row and leave the 0xEE padding in
        // place: at width 7 that is 21 bytes of pixels and 3 of padding.
        for (std::uint32_t y = 0; y < c.sh; ++y)
            for (std::uint32_t x = 0; x < 3 * c.sw; ++x) src[y * qv::Rgb24Stride(c.sw) + x] = static_cast<BYTE>(random());
        Pixels dst = Image(c.dw, c.dh);
        ASSERT_TRUE(Resample(src, c.sw, c.sh, dst, c.dw, c.dh));
        const Pixels expected = Reference(src, c.sw, c.sh, c.dw, c.dh);
        for (std::uint32_t y = 0; y < c.dh; ++y) {
            for (std::uint32_t x = 0; x < 3 * c.dw; ++x) {
                ASSERT_EQ(dst[y * qv::Rgb24Stride(c.dw) + x], expected[y * qv::Rgb24Stride(c.dw) + x])
                    << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " byte " << x << " row " << y;
            }
        }
        if (c.sw == c.dw && c.sh == c.dh) {
            for (std::uint32_t y = 0; y < c.sh; ++y)  // the same size reproduces the image
                EXPECT_EQ(0, std::memcmp(&dst[y * qv::Rgb24Stride(c.sw)], &src[y * qv::Rgb24Stride(c.sw)], 3 * c.sw));
        }
    }
}

TEST(SmoothResize, RoutinesRefuseBuffersAndSizesThatDoNotFit) {
    Pixels src = Image(4, 4), dst = Image(2, 2);
    EXPECT_FALSE(qv::ShrinkRgb24(src.data(), src.size() - 1, 4, 4, dst.data(), dst.size(), 2, 2));
    EXPECT_FALSE(qv::ShrinkRgb24(src.data(), src.size(), 4, 4, dst.data(), dst.size() - 1, 2, 2));
    // The routines work in one direction: shrinking refuses 2 x 2 to 4 x 4, enlarging refuses 4 x
    // 4 to 2 x 2 and also 2 x 2 to 4 x 1, which is wider but less tall.
    EXPECT_FALSE(qv::ShrinkRgb24(dst.data(), dst.size(), 2, 2, src.data(), src.size(), 4, 4));
    EXPECT_FALSE(qv::EnlargeRgb24(src.data(), src.size(), 4, 4, dst.data(), dst.size(), 2, 2));
    EXPECT_FALSE(qv::EnlargeRgb24(dst.data(), dst.size(), 2, 2, src.data(), src.size(), 4, 1));
    EXPECT_FALSE(qv::ShrinkRgb24(src.data(), src.size(), 70000, 1, dst.data(), dst.size(), 1, 1));
    ExposedBitmap b;
    // A row of 65535 pixels takes 196605 bytes, padded to 196608; times 65535 rows that is about
    // 12.9 billion, more than the 32-bit biSizeImage can hold.
    EXPECT_EQ(b.PrepareRGBBitmapInfo(65535, 65535), nullptr);  // over 4 GiB
    std::unique_ptr<BYTE[]> info(reinterpret_cast<BYTE*>(b.PrepareRGBBitmapInfo(3, 2)));
    const auto& h = reinterpret_cast<BITMAPINFO*>(info.get())->bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 3);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, BI_RGB);
    EXPECT_EQ(h.biSizeImage, 24u);  // 12 bytes a row
}

using SmoothBitmapResizeTest = PlatformTest;

namespace {

HBITMAP GreyRow(const std::vector<BYTE>& greys, int height = 1) {
    HDC screen = ::GetDC(nullptr);
    // The bitmap is made from the screen DC because a new memory DC has a monochrome bitmap
    // selected, and one compatible with that would lose the greys. The caller owns the result.
    HBITMAP b = ::CreateCompatibleBitmap(screen, static_cast<int>(greys.size()), height);
    HDC memory = ::CreateCompatibleDC(screen);
    // old is put back before the DC goes, since a bitmap can be selected into just one DC at a
    // time and the tests read this one afterwards.
    HGDIOBJ old = ::SelectObject(memory, b);
    for (int y = 0; y < height; ++y)
        for (std::size_t x = 0; x < greys.size(); ++x)
            ::SetPixel(memory, static_cast<int>(x), y, RGB(greys[x], greys[x], greys[x]));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return b;
}

}  // namespace

TEST_F(SmoothBitmapResizeTest, ReplacesTheBitmapOrLeavesItWhenRefused) {
    QV_CBitmap bitmap;
    bitmap.Attach(GreyRow({0, 100, 200, 255}, 2));
    const HGDIOBJ original = bitmap.m_hObject;
    bitmap.SmoothBitmapResize(5, 1);  // wider and less tall
    EXPECT_EQ(bitmap.m_hObject, original);
    bitmap.SmoothBitmapResize(3, 4);  // narrower and taller
    EXPECT_EQ(bitmap.m_hObject, original);

    bitmap.SmoothBitmapResize(2, 2);
    ASSERT_NE(bitmap.m_hObject, original);
    const qvtest::Image shrunk = qvtest::CaptureBitmap(bitmap);
    ASSERT_EQ(shrunk.width, 2);
    ASSERT_EQ(shrunk.height, 2);
    EXPECT_EQ(shrunk.At(0, 0), RGB(50, 50, 50));
    EXPECT_EQ(shrunk.At(1, 1), RGB(227, 227, 227));

    bitmap.SmoothBitmapResize(3, 2);  // wider at the same height: enlarging
    const qvtest::Image wider = qvtest::CaptureBitmap(bitmap);
    ASSERT_EQ(wider.width, 3);
    EXPECT_EQ(wider.At(0, 1), RGB(50, 50, 50));
    EXPECT_EQ(wider.At(1, 1), RGB(138, 138, 138));  // (50 + 227) / 2 truncated
    EXPECT_EQ(wider.At(2, 0), RGB(227, 227, 227));
}

TEST_F(SmoothBitmapResizeTest, SameSizeReproducesTheImage) {
    ExposedBitmap bitmap;
    HBITMAP src = GreyRow({1, 2, 3, 250, 7}, 3);
    // ScaleBitmap returns a bitmap of its own and leaves src alone, so both are deleted below.
    HBITMAP copy = bitmap.ScaleBitmap(src, 5, 3);
    ASSERT_TRUE(copy);
    const qvtest::Image a = qvtest::CaptureBitmap(src), b = qvtest::CaptureBitmap(copy);
    EXPECT_EQ(a.pixels, b.pixels);
    ::DeleteObject(copy);
    ::DeleteObject(src);
    EXPECT_EQ(bitmap.ScaleBitmap(nullptr, 2, 2), nullptr);
}
