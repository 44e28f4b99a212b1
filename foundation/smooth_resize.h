// Area-weighted resampling of 24-bit bottom-up DIB pixel buffers (blue, green, red; rows
// padded to 4 bytes). Every destination pixel is the exact average of the source area it
// covers, truncated: the shares are integers over a common denominator, so a uniform image
// stays uniform and the marks that end a pixel never drift with the image size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32/base_types.h"

namespace qv {

// The longest side the resampler accepts (sides are 16-bit values).
inline constexpr std::uint32_t kMaxResampleSide = 65535;

// The bytes of one row of a 24-bit DIB of that width.
constexpr std::uint64_t Rgb24Stride(std::uint64_t width) { return (width * 3 + 3) & ~std::uint64_t{3}; }
constexpr std::uint64_t Rgb24ImageSize(std::uint64_t width, std::uint64_t height) {
    return Rgb24Stride(width) * height;
}

// One entry of a resampling table for a grid of n entries laid over a grid of m entries
// spanning the same distance: an entry is m units long, an entry of the other grid n units.
// `share` is the part of the entry that falls in the current cell of the other grid, `next`
// the part that falls in the following one (non-zero only when the entry straddles a
// boundary); `boundary` is set when the entry reaches the end of the current cell (it
// straddles it or ends exactly on it).
struct ResampleShare {
    std::uint32_t share = 0;
    std::uint32_t next = 0;
    bool boundary = false;
};
std::vector<ResampleShare> ResampleShares(std::uint32_t n, std::uint32_t m);

// Shrinking (dstW <= srcW, dstH <= srcH) and enlarging (the other accepted sizes). Each
// buffer must hold Rgb24ImageSize of its sizes; false (nothing written) when one is too small
// or the sizes do not suit the routine.
bool ShrinkRgb24(const BYTE* src, std::size_t srcSize, std::uint32_t srcW, std::uint32_t srcH, BYTE* dst,
                 std::size_t dstSize, std::uint32_t dstW, std::uint32_t dstH);
bool EnlargeRgb24(const BYTE* src, std::size_t srcSize, std::uint32_t srcW, std::uint32_t srcH, BYTE* dst,
                  std::size_t dstSize, std::uint32_t dstW, std::uint32_t dstH);

}  // namespace qv
