// Drawing surfaces.
#include "win32/detail/surface.h"

namespace win32::detail {

Surface::Surface(int width, int height)
    : owned_(static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(height > 0 ? height : 0), 0),
      width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      stride_(width_) {
    top_ = owned_.data();
}

Surface::Surface(DWORD* rows, int width, int height, std::ptrdiff_t stride)
    : width_(width), height_(height), stride_(stride) {
    // Bottom-up memory: the top row is the last one in memory.
    top_ = stride < 0 ? rows + static_cast<std::ptrdiff_t>(height - 1) * -stride : rows;
}

DWORD MonochromePixel(DWORD p) {
    const long r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    const long toBlack = r * r + g * g + b * b;
    const long toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
    return toWhite < toBlack ? 0x00FFFFFF : 0;
}

}  // namespace win32::detail
