// Creating image lists and adding, replacing, removing and reading their images.
#include <algorithm>

#include "image_list_object.h"
#include "win32/detail/icon_object.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/image_lists.h"

using namespace win32::detail;

namespace {

using Lock = std::lock_guard<std::mutex>;

std::shared_ptr<ImageListObject> Lookup(HIMAGELIST list) {
    auto object = GetImageList(list);
    if (!object) SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

// Stores the cell of `image` starting at column `left` as image `index`; `mask` (1 =
// transparent) only for lists with a mask. Pixels outside the bitmaps are black and opaque.
void StoreImage(ImageListObject& list, int index, const PixelImage& image, int left, const PixelImage* mask,
                bool imageIs32Bit) {
    bool anyAlpha = false;
    const bool keepAlpha = list.KeepsAlpha() && imageIs32Bit;
    for (int y = 0; y < list.Cy(); ++y)
        for (int x = 0; x < list.Cx(); ++x) {
            const int sx = left + x;
            const bool inside = sx < image.width && y < image.height;
            DWORD p = inside ? image.At(sx, y) : 0;
            if (!keepAlpha) p &= 0xFFFFFF;
            anyAlpha |= (p >> 24) != 0;
            bool transparent = false;
            if (mask && list.HasMask() && sx < mask->width && y < mask->height)
                transparent = MonochromePixel(mask->At(sx, y) & 0xFFFFFF) != 0;
            list.SetPixel(index, x, y, p, transparent);
        }
    list.SetAlpha(index, anyAlpha);
}

int AddStrip(ImageListObject& list, const PixelImage& image, const PixelImage* mask, bool imageIs32Bit) {
    const int n = image.width / list.Cx();
    if (n <= 0 || !list.Reserve(list.Count() + n)) return -1;
    const int first = list.Count();
    list.SetCount(first + n);
    for (int k = 0; k < n; ++k) StoreImage(list, first + k, image, k * list.Cx(), mask, imageIs32Bit);
    return first;
}

std::optional<PixelImage> MaskOf(const ImageListObject& list, HBITMAP mask) {
    if (!mask || !list.HasMask()) return std::nullopt;
    return ReadBitmapPixels(mask);
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0 || initial < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_shared<ImageListObject>(cx, cy, flags, grow);
    if (!list->Reserve(initial)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddImageList(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    if (!RemoveImageList(list)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    auto l = Lookup(list);
    if (!l) return 0;
    Lock lock(l->mutex);
    return l->Count();
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
    auto l = Lookup(list);
    if (!l || count > 0x7FFFFFFF) return FALSE;
    Lock lock(l->mutex);
    if (!l->Reserve(static_cast<int>(count))) return FALSE;
    l->SetCount(static_cast<int>(count));
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    auto l = Lookup(list);
    auto pixels = ReadBitmapPixels(image);
    if (!l || !pixels) return -1;
    Lock lock(l->mutex);
    auto maskPixels = MaskOf(*l, mask);
    return AddStrip(*l, *pixels, maskPixels ? &*maskPixels : nullptr, BitmapDepth(image) == 32);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
    auto l = Lookup(list);
    auto pixels = ReadBitmapPixels(image);
    if (!l || !pixels || pixels->width == 0 || pixels->height == 0) return -1;
    Lock lock(l->mutex);
    if (!l->HasMask()) return AddStrip(*l, *pixels, nullptr, BitmapDepth(image) == 32);
    const DWORD key = maskColor == CLR_DEFAULT ? (pixels->At(0, 0) & 0xFFFFFF) : PixelFromColor(maskColor & 0xFFFFFF);
    PixelImage mask = PixelImage::Filled(pixels->width, pixels->height, 0);
    bool changed = false;
    for (int y = 0; y < pixels->height; ++y)
        for (int x = 0; x < pixels->width; ++x) {
            if ((pixels->At(x, y) & 0xFFFFFF) != key) continue;
            mask.At(x, y) = 0xFFFFFF;
            changed |= pixels->At(x, y) != 0;
            pixels->At(x, y) = 0;
        }
    // As documented, the caller's bitmap has its mask-coloured pixels turned black too.
    if (changed) WriteBitmapPixels(image, *pixels);
    return AddStrip(*l, *pixels, &mask, BitmapDepth(image) == 32);
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
    auto l = Lookup(list);
    auto pixels = ReadBitmapPixels(image);
    if (!l || !pixels) return FALSE;
    Lock lock(l->mutex);
    if (!l->Valid(index)) return FALSE;
    auto maskPixels = MaskOf(*l, mask);
    StoreImage(*l, index, *pixels, 0, maskPixels ? &*maskPixels : nullptr, BitmapDepth(image) == 32);
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    auto l = Lookup(list);
    auto o = GetIconObject(icon);
    if (!l || !o) return -1;
    Lock lock(l->mutex);
    if (index == -1) {
        if (!l->Reserve(l->Count() + 1)) return -1;
        index = l->Count();
        l->SetCount(index + 1);
    } else if (!l->Valid(index)) {
        return -1;
    }
    const bool keepAlpha = o->hasAlpha && l->KeepsAlpha();
    for (int y = 0; y < l->Cy(); ++y)
        for (int x = 0; x < l->Cx(); ++x) {
            const int u = static_cast<int>(static_cast<long long>(x) * o->width / l->Cx());
            const int v = static_cast<int>(static_cast<long long>(y) * o->height / l->Cy());
            DWORD p = o->Pixel(u, v);
            bool transparent = o->MaskBit(u, v);
            if (o->hasAlpha && !keepAlpha) {
                // Composed on black, as drawing the icon on a black background gives.
                const DWORD a = p >> 24;
                DWORD out = 0;
                for (int shift = 0; shift <= 16; shift += 8) out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
                p = out;
                transparent = a == 0;
            } else if (!keepAlpha) {
                p &= 0xFFFFFF;
            }
            l->SetPixel(index, x, y, p, transparent);
        }
    l->SetAlpha(index, keepAlpha);
    return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    auto l = Lookup(list);
    if (!l) return FALSE;
    Lock lock(l->mutex);
    if (index == -1) {
        l->SetCount(0);
        return TRUE;
    }
    if (!l->Valid(index)) return FALSE;
    for (int i = index; i + 1 < l->Count(); ++i) l->CopyImage(i + 1, i);
    l->SetCount(l->Count() - 1);
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info) {
    auto l = Lookup(list);
    if (!l || !info) return FALSE;
    Lock lock(l->mutex);
    if (!l->Valid(index)) return FALSE;
    info->hbmImage = l->ImageBitmap();
    info->hbmMask = l->MaskBitmap();
    info->Unused1 = 0;
    info->Unused2 = 0;
    info->rcImage = l->Cell(index);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    auto l = Lookup(list);
    if (!l || !cx || !cy) return FALSE;
    Lock lock(l->mutex);
    *cx = l->Cx();
    *cy = l->Cy();
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
    auto l = Lookup(list);
    if (!l || cx <= 0 || cy <= 0) return FALSE;
    Lock lock(l->mutex);
    return l->Resize(cx, cy) ? TRUE : FALSE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
    auto l = Lookup(list);
    if (!l) return nullptr;
    Lock lock(l->mutex);
    if (!l->Valid(index)) return nullptr;
    IconObject icon = IconObject::Blank(l->Cx(), l->Cy(), true);
    icon.hasAlpha = l->HasAlpha(index);
    for (int y = 0; y < l->Cy(); ++y)
        for (int x = 0; x < l->Cx(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * l->Cx() + x;
            const bool transparent = l->Transparent(index, x, y);
            const DWORD p = l->Pixel(index, x, y);
            // Transparent pixels are black in the icon, so its XOR leaves the screen alone.
            icon.pixels[i] = transparent ? (icon.hasAlpha ? 0 : 0xFF000000) : (icon.hasAlpha ? p : (p | 0xFF000000));
            icon.mask[i] = transparent ? 1 : 0;
        }
    return CreateIconHandle(std::move(icon));
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
    auto l = Lookup(list);
    if (!l) return CLR_NONE;
    Lock lock(l->mutex);
    const COLORREF previous = l->background;
    l->background = color;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    auto l = Lookup(list);
    if (!l) return CLR_NONE;
    Lock lock(l->mutex);
    return l->background;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST list) {
    auto l = Lookup(list);
    if (!l) return nullptr;
    Lock lock(l->mutex);
    auto copy = l->Clone();
    return copy ? AddImageList(std::move(copy)) : nullptr;
}

BOOL ImageList_Copy(HIMAGELIST destination, int destIndex, HIMAGELIST source, int sourceIndex, UINT flags) {
    auto l = Lookup(destination);
    if (!l || destination != source) return FALSE;
    Lock lock(l->mutex);
    if (!l->Valid(destIndex) || !l->Valid(sourceIndex)) return FALSE;
    if (flags & ILCF_SWAP) l->SwapImages(sourceIndex, destIndex);
    else l->CopyImage(sourceIndex, destIndex);
    return TRUE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST list, int index, int overlay) {
    auto l = Lookup(list);
    if (!l || overlay < 1 || overlay > 15) return FALSE;
    Lock lock(l->mutex);
    if (index != -1 && !l->Valid(index)) return FALSE;
    l->overlays[overlay] = index;
    return TRUE;
}
