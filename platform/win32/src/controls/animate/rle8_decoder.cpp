// The 8-bit frame decoders. Run-length frames are coded as changes on the previous frame:
// pairs of (count, index) runs, and escapes (a 0 count) for the line end, the frame end, a
// move right and up over unchanged pixels, and literal runs padded to an even length.
#include <algorithm>

#include "win32/detail/avi_clip.h"

namespace win32::detail::avi {

bool DecodeRle8(std::span<const BYTE> in, int width, int height, std::span<BYTE> pixels) {
    if (width <= 0 || height <= 0) return false;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    if (pixels.size() < w * h) return false;
    // Positions are kept wide and never wrap: a delta may take them far outside the frame.
    unsigned long long x = 0, y = 0;
    auto put = [&](BYTE v) {
        if (x < w && y < h) pixels[y * w + x] = v;
        ++x;
    };
    std::size_t i = 0;
    while (y < h) {
        if (i == in.size()) return true;  // data may end without the frame end
        if (in.size() - i < 2) return false;
        const BYTE count = in[i], value = in[i + 1];
        i += 2;
        if (count) {
            if (x >= w) {
                x += count;
                continue;
            }
            const std::size_t inside = std::min<std::size_t>(count, w - x);
            if (y < h) std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * w + x), inside, value);
            x += count;
            continue;
        }
        switch (value) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1: return true;
        case 2:
            if (in.size() - i < 2) return false;
            x += in[i];
            y += in[i + 1];
            i += 2;
            break;
        default: {
            if (in.size() - i < value) return false;
            for (unsigned k = 0; k < value; ++k) put(in[i + k]);
            i += std::min<std::size_t>(value + (value & 1u), in.size() - i);
            break;
        }
        }
    }
    return true;
}

bool DecodeUncompressed8(std::span<const BYTE> in, int width, int height, std::span<BYTE> pixels) {
    if (width <= 0 || height <= 0) return false;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t stride = (w + 3) & ~std::size_t{3};
    if (pixels.size() < w * h || in.size() / stride < h) return false;
    for (std::size_t row = 0; row < h; ++row)
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(row * stride), w,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row * w));
    return true;
}

}  // namespace win32::detail::avi
