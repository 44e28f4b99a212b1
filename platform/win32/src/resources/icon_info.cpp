// The bitmaps behind icons: GetIconInfo makes them, CreateIconIndirect takes copies of them.
#include "icon_loading.h"
#include "win32/detail/bitmap_pixels.h"
#include "win32/detail/surface.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/icons.h"

using namespace win32::detail;

BOOL GetIconInfo(HICON icon, PICONINFO info) {
    auto o = GetIconObject(icon);
    if (!o) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    PixelImage colour = PixelImage::Filled(o->width, o->height, 0);
    PixelImage mask = PixelImage::Filled(o->width, o->height, 0);
    for (int y = 0; y < o->height; ++y)
        for (int x = 0; x < o->width; ++x) {
            // Without alpha the colour bitmap's alpha bytes are zero, as the original's are.
            colour.At(x, y) = o->hasAlpha ? o->Pixel(x, y) : (o->Pixel(x, y) & 0xFFFFFF);
            mask.At(x, y) = o->MaskBit(x, y) ? 0xFFFFFF : 0;
        }
    info->fIcon = o->isIcon ? TRUE : FALSE;
    info->xHotspot = static_cast<DWORD>(o->hotSpot.x);
    info->yHotspot = static_cast<DWORD>(o->hotSpot.y);
    info->hbmColor = CreateBitmapFromPixels(colour, false);
    info->hbmMask = CreateBitmapFromPixels(mask, true);
    if (!info->hbmColor || !info->hbmMask) {
        if (info->hbmColor) DeleteObject(info->hbmColor);
        if (info->hbmMask) DeleteObject(info->hbmMask);
        info->hbmColor = info->hbmMask = nullptr;
        return FALSE;
    }
    return TRUE;
}

namespace {

bool MaskSet(const PixelImage& mask, int x, int y) {
    if (x >= mask.width || y >= mask.height) return false;
    return MonochromePixel(mask.At(x, y) & 0xFFFFFF) != 0;
}

}  // namespace

HICON CreateIconIndirect(PICONINFO info) {
    if (!info || !info->hbmMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mask = ReadBitmapPixels(info->hbmMask);
    std::optional<PixelImage> colour;
    if (info->hbmColor) colour = ReadBitmapPixels(info->hbmColor);
    if (!mask || (info->hbmColor && !colour) || (!colour && mask->height < 2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int width = colour ? colour->width : mask->width;
    const int height = colour ? colour->height : mask->height / 2;
    if (width > kMaxIconSide || height > kMaxIconSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    IconObject o = IconObject::Blank(width, height, info->fIcon != FALSE);
    bool anyAlpha = false;
    const bool deep = colour && BitmapDepth(info->hbmColor) == 32;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            o.mask[i] = MaskSet(*mask, x, y) ? 1 : 0;
            if (colour) {
                o.pixels[i] = colour->At(x, y);
                anyAlpha |= deep && (o.pixels[i] >> 24) != 0;
            } else {
                // A black and white icon: the lower half of the mask is the XOR image.
                o.pixels[i] = MaskSet(*mask, x, y + height) ? 0xFFFFFFFF : 0xFF000000;
            }
        }
    o.hasAlpha = anyAlpha;
    if (!anyAlpha)
        for (DWORD& p : o.pixels) p |= 0xFF000000;
    if (!o.isIcon) o.hotSpot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    return CreateIconHandle(std::move(o));
}
