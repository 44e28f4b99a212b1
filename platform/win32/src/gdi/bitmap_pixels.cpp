// Reading and writing whole bitmaps as pixel images.
#include "win32/detail/bitmap_pixels.h"

#include "win32/bitmaps.h"
#include "win32/detail/gdi_object.h"
#include "win32/gdi_objects.h"

namespace win32::detail {

std::optional<PixelImage> ReadBitmapPixels(HBITMAP bitmap) {
    auto b = BitmapOf(bitmap);
    if (!b || !b->surface) return std::nullopt;
    if (b->Shadowed()) b->PullBits();
    PixelImage image = PixelImage::Filled(b->width, b->height, 0);
    for (int y = 0; y < b->height; ++y) {
        const DWORD* row = b->surface->Row(y);
        for (int x = 0; x < b->width; ++x) image.At(x, y) = b->surface->monochrome ? (row[x] & 0xFFFFFF) : row[x];
    }
    return image;
}

int BitmapDepth(HBITMAP bitmap) {
    auto b = BitmapOf(bitmap);
    return b ? b->bitsPixel : 0;
}

HBITMAP CreateBitmapFromPixels(const PixelImage& image, bool monochrome) {
    HBITMAP h = CreateBitmap(image.width, image.height, 1, monochrome ? 1 : 32, nullptr);
    if (h) WriteBitmapPixels(h, image);
    return h;
}

bool WriteBitmapPixels(HBITMAP bitmap, const PixelImage& image) {
    auto b = BitmapOf(bitmap);
    if (!b || !b->surface || b->width != image.width || b->height != image.height) return false;
    if (b->Shadowed()) b->PullBits();
    for (int y = 0; y < b->height; ++y) {
        DWORD* row = b->surface->Row(y);
        for (int x = 0; x < b->width; ++x) {
            const DWORD p = image.At(x, y);
            row[x] = b->surface->monochrome ? MonochromePixel(p & 0xFFFFFF) : p;
        }
    }
    b->PushBits();
    return true;
}

PixelImage ScalePixels(const PixelImage& image, int cx, int cy) {
    if (cx == image.width && cy == image.height) return image;
    PixelImage out = PixelImage::Filled(cx, cy, 0);
    if (image.width <= 0 || image.height <= 0) return out;
    for (int y = 0; y < cy; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * image.height / cy);
        for (int x = 0; x < cx; ++x)
            out.At(x, y) = image.At(static_cast<int>(static_cast<long long>(x) * image.width / cx), sy);
    }
    return out;
}

HBITMAP CreateTopDownSection(HDC dc, int width, int height, DWORD** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* raw = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    if (section && !raw) {
        DeleteObject(section);
        section = nullptr;
    }
    if (bits) *bits = section ? static_cast<DWORD*>(raw) : nullptr;
    return section;
}

}  // namespace win32::detail
