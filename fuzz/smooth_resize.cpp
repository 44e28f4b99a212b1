// The area-averaging resampler over sizes up to 65,535. Input: source width and height,
// destination width and height (16 bits each, little-endian), a flag byte, then pixel bytes.
// Sides are kept, but a buffer is limited to 2^18 pixels by cutting its other side.
//
// Each buffer is exactly as large as its sizes say, so the sanitizer sees any access outside
// it. The routine for the sizes answers true and the other one false, and mixed sizes are
// refused by both. A uniform image (flag bit 0) stays uniform; every other result lies within
// each channel's source range, and for small sizes equals the exact area average truncated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/smooth_resize.h"

namespace {

constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 18;

std::uint32_t Read16(const std::uint8_t* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }

void Bound(std::uint32_t w, std::uint32_t& h) {
    if (w && std::uint64_t{w} * h > kMaxPixels) h = static_cast<std::uint32_t>(kMaxPixels / w);
}

std::uint64_t Overlap(std::uint64_t i, std::uint64_t srcLen, std::uint64_t j, std::uint64_t dstLen) {
    const std::uint64_t a0 = i * dstLen, a1 = a0 + dstLen, b0 = j * srcLen, b1 = b0 + srcLen;
    const std::uint64_t lo = std::max(a0, b0), hi = std::min(a1, b1);
    return hi > lo ? hi - lo : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    std::uint32_t sw = Read16(data), sh = Read16(data + 2), dw = Read16(data + 4), dh = Read16(data + 6);
    Bound(sw, sh);
    Bound(dw, dh);
    const bool uniform = data[8] & 1;
    const std::uint8_t* pixels = data + 9;
    const std::size_t count = size - 9;

    const std::uint64_t srcStride = qv::Rgb24Stride(sw), dstStride = qv::Rgb24Stride(dw);
    std::vector<std::uint8_t> src(qv::Rgb24ImageSize(sw, sh)), dst(qv::Rgb24ImageSize(dw, dh), 0xA5);
    std::uint8_t lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    const std::uint8_t value = count ? pixels[0] : 0x80;
    for (std::uint32_t y = 0; y < sh; ++y)
        for (std::uint32_t x = 0; x < sw; ++x)
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::size_t i = (std::size_t{y} * sw + x) * 3 + k;
                const std::uint8_t v = uniform || !count ? value : pixels[i % count];
                src[y * srcStride + 3 * x + k] = v;
                lo[k] = std::min(lo[k], v);
                hi[k] = std::max(hi[k], v);
            }
    // Padding bytes the resampler must never take for pixels.
    for (std::uint32_t y = 0; y < sh; ++y)
        for (std::uint64_t b = 3 * std::uint64_t{sw}; b < srcStride; ++b) src[y * srcStride + b] = value ^ 0xFF;

    const bool shrink = dw <= sw && dh <= sh, enlarge = dw >= sw && dh >= sh;
    const bool shrunk = qv::ShrinkRgb24(src.data(), src.size(), sw, sh, dst.data(), dst.size(), dw, dh);
    if (shrunk != shrink) std::abort();
    if (!shrink) {
        const bool enlarged = qv::EnlargeRgb24(src.data(), src.size(), sw, sh, dst.data(), dst.size(), dw, dh);
        if (enlarged != enlarge) std::abort();
    } else if (enlarge) {
        // Equal sizes suit both routines; the enlarging one must agree.
        std::vector<std::uint8_t> again(dst.size(), 0xA5);
        if (!qv::EnlargeRgb24(src.data(), src.size(), sw, sh, again.data(), again.size(), dw, dh)) std::abort();
        for (std::uint32_t y = 0; y < dh; ++y)
            for (std::uint64_t b = 0; b < 3 * std::uint64_t{dw}; ++b)
                if (again[y * dstStride + b] != dst[y * dstStride + b]) std::abort();
    }
    if (!shrink && !enlarge) return 0;
    if (sw == 0 || sh == 0) return 0;  // nothing to average: the destination is left as it was

    const bool exact = std::uint64_t{sw} * sh * dw * dh <= 20000;
    for (std::uint32_t y = 0; y < dh; ++y)
        for (std::uint32_t x = 0; x < dw; ++x)
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint8_t v = dst[y * dstStride + 3 * x + k];
                if (uniform && v != value) std::abort();
                if (v < lo[k] || v > hi[k]) std::abort();
                if (!exact) continue;
                std::uint64_t sum = 0;
                for (std::uint32_t sy = 0; sy < sh; ++sy)
                    for (std::uint32_t sx = 0; sx < sw; ++sx)
                        sum += Overlap(sx, sw, x, dw) * Overlap(sy, sh, y, dh) * src[sy * srcStride + 3 * sx + k];
                if (sum / (std::uint64_t{sw} * sh) != v) std::abort();
            }
    return 0;
}
