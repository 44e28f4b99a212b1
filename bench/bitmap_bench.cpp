// Bitmaps against pixman on the same pixels in the same run: smooth resizing of a routine
// preview (pixman: its separable box filter, the same area average), alpha blending with a
// transparent colour (pixman: OVER through a constant mask), and how resizing, blending and
// colour replacing grow from 0.2 to 2 megapixels.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/bitmap.h"
#include "foundation/smooth_resize.h"
#include "qvtest/gdi.h"
#include "qvtest/reset.h"
#include "win32/bitmaps.h"
#include "win32/raster_ops.h"

namespace {

// A routine preview: white paper, black rung lines and contacts, grey text blocks.
BYTE Preview(std::uint32_t x, std::uint32_t y, int channel) {
    // A one-pixel line on row 30 of each 60-row band, broken over the first 21 of every 200
    // columns: x = 20 falls through to paper, x = 21 is black.
    if (y % 60 == 30 && x % 200 > 20) return 0;
    if (x % 200 < 3 && y % 60 > 10 && y % 60 < 50) return 0;
    // Text blocks cover rows 37 to 43 and columns 61 to 149. The channels get 96, 136 and 176, so
    // a mix-up of byte order would show in the mean difference that PixmanResize reports.
    if (y % 60 > 36 && y % 60 < 44 && x % 200 > 60 && x % 200 < 150) return static_cast<BYTE>(96 + 40 * channel);
    // The mask keeps the paper between 240 and 255, so it is not flat: at x = 1, y = 1 it is 255 -
    // 10 = 245.
    return static_cast<BYTE>(255 - ((x * 7 + y * 3) & 15));
}

std::vector<BYTE> Rgb24(std::uint32_t w, std::uint32_t h) {
    std::vector<BYTE> p(qv::Rgb24ImageSize(w, h));
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) p[y * qv::Rgb24Stride(w) + 3 * x + static_cast<std::uint32_t>(k)] = Preview(x, y, k);
    return p;
}

// The width alone picks the direction, and equal widths go to ShrinkRgb24; the callers here change
// both sides in the same direction. The source is built before the timed loop.
void QvResize(benchmark::State& state, std::uint32_t sw, std::uint32_t sh, std::uint32_t dw, std::uint32_t dh) {
    const std::vector<BYTE> src = Rgb24(sw, sh);
    std::vector<BYTE> dst(qv::Rgb24ImageSize(dw, dh));
    for (auto _ : state) {
        if (dw <= sw)
            qv::ShrinkRgb24(src.data(), src.size(), sw, sh, dst.data(), dst.size(), dw, dh);
        else
            qv::EnlargeRgb24(src.data(), src.size(), sw, sh, dst.data(), dst.size(), dw, dh);
        benchmark::DoNotOptimize(dst.data());
    }
    // Throughput counts destination pixels: 480 x 270 gives 129,600 per iteration.
    state.SetItemsProcessed(state.iterations() * std::int64_t{dw} * dh);
}

// Times pixman on the picture QvResize uses, then repeats the resize once with our functions
// outside the timed loop and compares the pixels, so that the two timings stand for the same
// result.
void PixmanResize(benchmark::State& state, std::uint32_t sw, std::uint32_t sh, std::uint32_t dw, std::uint32_t dh) {
    std::vector<BYTE> src = Rgb24(sw, sh);
    std::vector<BYTE> dst(qv::Rgb24ImageSize(dw, dh));
    // pixman works directly in these vectors and does not copy them, so src and dst must outlive
    // both images. It takes the stride in bytes and needs a multiple of four.
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_r8g8b8, static_cast<int>(sw), static_cast<int>(sh),
                                                 reinterpret_cast<std::uint32_t*>(src.data()),
                                                 static_cast<int>(qv::Rgb24Stride(sw)));
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_r8g8b8, static_cast<int>(dw), static_cast<int>(dh),
                                                 reinterpret_cast<std::uint32_t*>(dst.data()),
                                                 static_cast<int>(qv::Rgb24Stride(dw)));
    // A pixman transform maps destination points to source points, so the scale is source over
    // destination: 1920 / 480 = 4 for the shrink, 320 / 1280 = 0.25 for the enlargement.
    const double sx = static_cast<double>(sw) / dw, sy = static_cast<double>(sh) / dh;
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_image_set_transform(s, &t);
    int n = 0;
    // The call allocates the parameters and sets n to their count; pixman_image_set_filter keeps
    // its own copy, so they are freed right after it.
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
    pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
    free(params);
    // Near the edges the filter can reach outside the source. PAD repeats the border pixels there;
    // the default would mix in transparent black and darken the rim.
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, static_cast<int>(dw),
                                 static_cast<int>(dh));
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{dw} * dh);
    pixman_image_unref(s);
    pixman_image_unref(d);
    // The peer computes the same area average: its pixels may differ by rounding only.
    std::vector<BYTE> ours(dst.size());
    if (dw <= sw)
        qv::ShrinkRgb24(src.data(), src.size(), sw, sh, ours.data(), ours.size(), dw, dh);
    else
        qv::EnlargeRgb24(src.data(), src.size(), sw, sh, ours.data(), ours.size(), dw, dh);
    double total = 0;
    // Only the 3 * dw pixel bytes of a row are compared; any stride padding is left out.
    for (std::uint32_t y = 0; y < dh; ++y)
        for (std::uint64_t b = 0; b < 3 * std::uint64_t{dw}; ++b) {
            const std::size_t at = y * qv::Rgb24Stride(dw) + b;
            total += std::abs(int{ours[at]} - int{dst[at]});
        }
    const double mean = total / (3.0 * dw * dh);
    state.counters["mean_difference"] = mean;
    // The mean is per channel byte: at 480 x 270 there are 388,800 of them, so a total difference
    // above 777,600 turns the run into an error.
    if (mean > 2.0) state.SkipWithError("pixman's box average differs from ours");
}

void Shrink_Qv(benchmark::State& state) { QvResize(state, 1920, 1080, 480, 270); }
void Shrink_Pixman(benchmark::State& state) { PixmanResize(state, 1920, 1080, 480, 270); }
void Enlarge_Qv(benchmark::State& state) { QvResize(state, 320, 180, 1280, 720); }
void Enlarge_Pixman(benchmark::State& state) { PixmanResize(state, 320, 180, 1280, 720); }
BENCHMARK(Shrink_Qv)->Unit(benchmark::kMillisecond);
BENCHMARK(Shrink_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(Enlarge_Qv)->Unit(benchmark::kMillisecond);
BENCHMARK(Enlarge_Pixman)->Unit(benchmark::kMillisecond);

constexpr COLORREF kTransparent = RGB(255, 0, 255);

// An image whose left quarter is the transparent colour.
HBITMAP Picture(int w, int h) {
    qvtest::Canvas c = qvtest::CreateCanvas(w, h, RGB(30, 90, 200));
    RECT left{0, 0, w / 4, h};
    HBRUSH brush = ::CreateSolidBrush(kTransparent);
    ::FillRect(c.dc, &left, brush);
    ::DeleteObject(brush);
    ::DeleteDC(c.dc);
    // The bitmap outlives its DC and is the caller's to free; OnPicture hands it to a QV_CBitmap.
    return c.bitmap;
}

// One iteration is 1,000 blends of a 256 x 256 image at alpha 128.
constexpr int kBlends = 1000;

// Runs `body(bitmap, dc)` on a fresh platform with the picture of w x h in `bitmap` and a
// yellow canvas of the same size behind `dc`.
template <class Body>
void OnPicture(int w, int h, Body body) {
    qvtest::ResetPlatform();
    {
        // The inner scope destroys the QV_CBitmap before the closing ResetPlatform, so that no
        // handle of this run is released after the reset.
        qvtest::Canvas target = qvtest::CreateCanvas(w, h, RGB(250, 240, 10));
        QV_CBitmap bitmap;
        bitmap.Attach(Picture(w, h));
        body(bitmap, CDC::FromHandle(target.dc));
        ::DeleteDC(target.dc);
        ::DeleteObject(target.bitmap);
    }
    qvtest::ResetPlatform();
}

void AlphaBlend_Qv(benchmark::State& state) {
    OnPicture(256, 256, [&](QV_CBitmap& bitmap, CDC* dc) {
        for (auto _ : state)
            for (int i = 0; i < kBlends; ++i) benchmark::DoNotOptimize(bitmap.AlphaBlend(*dc, 0, 0, 128, kTransparent));
        state.SetItemsProcessed(state.iterations() * kBlends * 256 * 256);
    });
}

void AlphaBlend_Pixman(benchmark::State& state) {
    // The same picture with the transparent colour as alpha 0, premultiplied.
    std::vector<std::uint32_t> src(256 * 256), dst(256 * 256, 0xFFFAF00A);
    // Opaque pixels have alpha 255, so premultiplying leaves RGB(30, 90, 200) as 1E5AC8. x < 64 is
    // the left quarter that Picture paints in the transparent colour.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) src[static_cast<std::size_t>(y * 256 + x)] = x < 64 ? 0 : 0xFF1E5AC8;
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 256, src.data(), 256 * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, 256, 256, dst.data(), 256 * 4);
    // Channels of pixman_color_t have 16 bits: 0x8080 is 128 * 257, the exact widening of the
    // 8-bit alpha 128. Only the mask's alpha takes part here, so its colours may be zero.
    pixman_color_t half{0, 0, 0, 0x8080};
    pixman_image_t* mask = pixman_image_create_solid_fill(&half);
    for (auto _ : state)
        for (int i = 0; i < kBlends; ++i) {
            // The target is not repainted between blends, so each starts from the last result:
            // right of the transparent quarter, red goes from 250 to about 140, then to about 85,
            // nearing the source's 30.
            pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, 256, 256);
            benchmark::DoNotOptimize(dst.data());
        }
    state.SetItemsProcessed(state.iterations() * kBlends * 256 * 256);
    pixman_image_unref(s);
    pixman_image_unref(d);
    pixman_image_unref(mask);
}
BENCHMARK(AlphaBlend_Qv)->Unit(benchmark::kMillisecond);
BENCHMARK(AlphaBlend_Pixman)->Unit(benchmark::kMillisecond);

// Growth from 0.2 to 2 megapixels (4:3 images); the figure is the ratio of the two times.
int Width(std::int64_t pixels) { return static_cast<int>(pixels == 200000 ? 516 : 1633); }
// 516 x 388 is 200,208 pixels and 1633 x 1225 is 2,000,425, a ratio of 9.99. Any argument other
// than 200000 gets the large size in both functions.
int Height(std::int64_t pixels) { return static_cast<int>(pixels == 200000 ? 388 : 1225); }

void Growth_Resize(benchmark::State& state) {
    const std::uint32_t w = static_cast<std::uint32_t>(Width(state.range(0))), h = static_cast<std::uint32_t>(Height(state.range(0)));
    // Two thirds of each side, rounded down: 516 x 388 becomes 344 x 258, which takes the
    // shrinking path.
    QvResize(state, w, h, w * 2 / 3, h * 2 / 3);
}

void Growth_AlphaBlend(benchmark::State& state) {
    const int w = Width(state.range(0)), h = Height(state.range(0));
    OnPicture(w, h, [&](QV_CBitmap& bitmap, CDC* dc) {
        for (auto _ : state) benchmark::DoNotOptimize(bitmap.AlphaBlend(*dc, 0, 0, 128, kTransparent));
        state.SetItemsProcessed(state.iterations() * w * h);
    });
}

void Growth_ColorReplace(benchmark::State& state) {
    const int w = Width(state.range(0)), h = Height(state.range(0));
    OnPicture(w, h, [&](QV_CBitmap& bitmap, CDC* dc) {
        bitmap.SetFloodFillFromBottom(true);
        CRect rect(0, 0, w, h);
        int turn = 0;
        // Alternate fill colours so that every call recolours the whole background again.
        for (auto _ : state)
            benchmark::DoNotOptimize(
                bitmap.DrawColorReplaceBitmap(dc, rect, ++turn % 2 ? RGB(1, 2, 3) : RGB(4, 5, 6), SRCCOPY));
        state.SetItemsProcessed(state.iterations() * w * h);
    });
}
BENCHMARK(Growth_Resize)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Growth_AlphaBlend)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Growth_ColorReplace)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

}  // namespace
