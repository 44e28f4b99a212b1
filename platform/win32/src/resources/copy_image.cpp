// CopyImage: bitmaps, icons and cursors copied, resized and made monochrome.
#include "icon_loading.h"
#include "win32/bitmaps.h"
#include "win32/detail/bitmap_pixels.h"
#include "win32/detail/gdi_object.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/icons.h"

using namespace win32::detail;

namespace {

constexpr int kMaxSide = 0x8000;

// A DIB section of `bpp` bits (the source's colour table for palettised sources).
HBITMAP NewDibSection(int width, int height, WORD bpp, const std::vector<RGBQUAD>& colors) {
    std::vector<DWORD> storage(sizeof(BITMAPINFOHEADER) / 4 + 256, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = bpp;
    if (bpp <= 8) {
        std::vector<RGBQUAD> table = colors;
        if (table.empty() && bpp == 1) table = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        if (table.size() > (1u << bpp)) table.resize(1u << bpp);
        info->bmiHeader.biClrUsed = static_cast<DWORD>(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) info->bmiColors[i] = table[i];
    }
    return CreateDIBSection(nullptr, info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

HANDLE CopyBitmap(HBITMAP source, int cx, int cy, UINT flags) {
    auto object = BitmapOf(source);
    auto pixels = ReadBitmapPixels(source);
    if (!object || !pixels) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const int width = cx ? cx : pixels->width, height = cy ? cy : pixels->height;
    const bool monochrome = (flags & LR_MONOCHROME) || object->Monochrome();
    const bool section = (flags & LR_CREATEDIBSECTION) && !(flags & LR_MONOCHROME);
    if ((flags & LR_COPYRETURNORG) && width == pixels->width && height == pixels->height &&
        monochrome == (object->bitsPixel == 1) && section == object->dib)
        return source;
    PixelImage scaled = ScalePixels(*pixels, width, height);
    HBITMAP copy = nullptr;
    if (section) {
        const WORD bpp = object->dib ? object->bitsPixel : (object->Monochrome() ? 1 : 32);
        copy = NewDibSection(width, height, bpp, object->dib ? object->colors : std::vector<RGBQUAD>{});
        if (copy) WriteBitmapPixels(copy, scaled);
    } else {
        copy = CreateBitmapFromPixels(scaled, monochrome);
    }
    if (copy && (flags & LR_COPYDELETEORG)) DeleteObject(source);
    return copy;
}

HANDLE CopyIconImage(HICON source, bool icon, int cx, int cy, UINT flags) {
    auto object = GetIconObject(source);
    if (!object) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    const int systemSize = icon ? kDefaultIconSize : kDefaultCursorSize;
    const int width = cx ? cx : ((flags & LR_DEFAULTSIZE) ? systemSize : object->width);
    const int height = cy ? cy : ((flags & LR_DEFAULTSIZE) ? systemSize : object->height);
    if (width > kMaxIconSide || height > kMaxIconSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if ((flags & LR_COPYRETURNORG) && width == object->width && height == object->height && !(flags & LR_MONOCHROME))
        return source;
    IconObject copy = ScaleIcon(*object, width, height);
    copy.shared = false;
    copy.owner = nullptr;
    if (flags & LR_MONOCHROME) MakeMonochrome(copy);
    HICON result = CreateIconHandle(std::move(copy));
    if (flags & LR_COPYDELETEORG) DestroyIcon(source);
    return result;
}

}  // namespace

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
    if (cx < 0 || cy < 0 || cx > kMaxSide || cy > kMaxSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (type) {
        case IMAGE_BITMAP: return CopyBitmap(static_cast<HBITMAP>(image), cx, cy, flags);
        case IMAGE_ICON:
        case IMAGE_CURSOR: return CopyIconImage(static_cast<HICON>(image), type == IMAGE_ICON, cx, cy, flags);
        default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}
