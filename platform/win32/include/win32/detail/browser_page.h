// Pieces of a browser page that tests drive without a window: decoding its images, and the
// track sizes of a frameset's rows or columns.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

// An image of a page as premultiplied 0xAARRGGBB pixels, top-down rows.
struct PageImage {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// The largest image a page may show: neither side beyond 8192 pixels, at most 4 Mi pixels.
inline constexpr int kMaxPageImageSide = 8192;
inline constexpr long long kMaxPageImagePixels = 1ll << 22;

// A PNG or bitmap file, known by its first bytes; a packed DIB (a bitmap resource) only when
// the content type is "image/x-dib". Nothing for anything else, a damaged image, or one
// beyond the bounds.
std::optional<PageImage> DecodePageImage(std::string_view bytes, std::string_view contentType);

// The sizes of a frameset's rows or columns ("rows"/"cols": pixels, percentages of `total`
// and "*" shares, e.g. "100,20%,2*,*") summing to `total`. Pixels come first, then
// percentages, and the shares divide what is left; when they ask for more than there is,
// pixels and then percentages shrink in proportion, and when nothing takes what is left
// the others grow in proportion. An empty list is one track; at most 64 tracks are read.
std::vector<int> FrameTrackSizes(std::string_view list, int total);

}  // namespace win32::detail
