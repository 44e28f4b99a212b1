// Whole-bitmap pixel access for code that builds bitmaps from other images (bitmap
// resources, icons, image lists, CopyImage).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

// Top-down rows of 0xAARRGGBB pixels; alpha is what the bitmap stores (0 for most).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;

    static PixelImage Filled(int width, int height, DWORD pixel) {
        return PixelImage{width, height, std::vector<DWORD>(static_cast<std::size_t>(width) * height, pixel)};
    }
    DWORD& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    DWORD At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The pixels of a live bitmap (a monochrome one reads as black and white); none otherwise.
std::optional<PixelImage> ReadBitmapPixels(HBITMAP bitmap);
// Bits per pixel of a live bitmap (1 for monochrome, 32 for other device-dependent ones); 0 otherwise.
int BitmapDepth(HBITMAP bitmap);
// A device-dependent bitmap with these pixels: 32-bit keeping the alpha bytes, or
// monochrome (each pixel the nearer of black and white).
HBITMAP CreateBitmapFromPixels(const PixelImage& image, bool monochrome);
// Writes pixels into a live bitmap of the same size (converted for monochrome and DIB sections).
bool WriteBitmapPixels(HBITMAP bitmap, const PixelImage& image);
// A top-down 32-bit DIB section of that size and its first pixel row; null (and *bits null)
// when it cannot be made.
HBITMAP CreateTopDownSection(HDC dc, int width, int height, DWORD** bits);
// Nearest-neighbour resampling.
PixelImage ScalePixels(const PixelImage& image, int cx, int cy);

}  // namespace win32::detail
