// A drawing surface: rows of 32-bit pixels in the byte order of a 32-bit DIB
// (0x00RRGGBB as a little-endian word), either owned or viewing memory owned elsewhere.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

class Surface {
public:
    // An owned surface, every pixel 0 (black).
    Surface(int width, int height);
    // A view of external pixels; `stride` is in pixels and negative for bottom-up memory
    // (`rows` then points at the first row in memory, the bottom one).
    Surface(DWORD* rows, int width, int height, std::ptrdiff_t stride);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    DWORD* Row(int y) { return top_ + y * stride_; }
    const DWORD* Row(int y) const { return top_ + y * stride_; }
    DWORD Get(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, DWORD v) { Row(y)[x] = v; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // A monochrome surface holds only black and white pixels.
    bool monochrome = false;

private:
    std::vector<DWORD> owned_;
    DWORD* top_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
};

// Colour conversions between COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB).
inline DWORD PixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ColorFromPixel(DWORD p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}
// The nearer of black and white.
DWORD MonochromePixel(DWORD p);

}  // namespace win32::detail
