// The object behind an HIMAGELIST: the image and mask bitmaps holding the images in a grid
// of four columns, and the list's settings.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/bitmap_pixels.h"
#include "win32/detail/surface.h"
#include "win32/gdi_types.h"
#include "win32/image_lists.h"

namespace win32::detail {

inline constexpr int kImageListColumns = 4;

class ImageListObject {
public:
    ImageListObject(int cx, int cy, UINT flags, int grow) : cx_(cx), cy_(cy), flags_(flags), grow_(grow) {}
    ~ImageListObject();
    ImageListObject(const ImageListObject&) = delete;
    ImageListObject& operator=(const ImageListObject&) = delete;

    // Guards everything below; held by the public functions for the whole call.
    std::mutex mutex;

    int Cx() const { return cx_; }
    int Cy() const { return cy_; }
    UINT Flags() const { return flags_; }
    bool HasMask() const { return (flags_ & ILC_MASK) != 0; }
    // 32-bit lists keep the alpha of 32-bit images and draw them blended.
    bool KeepsAlpha() const { return (flags_ & ILC_COLORDDB) == ILC_COLOR32; }
    int Count() const { return count_; }
    bool Valid(int index) const { return index >= 0 && index < count_; }
    HBITMAP ImageBitmap() const { return image_; }
    HBITMAP MaskBitmap() const { return mask_; }
    COLORREF background = CLR_NONE;
    int overlays[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Makes room for `count` images (growing by the grow count at least); false when the
    // bitmaps cannot be that large.
    bool Reserve(int count);
    void SetCount(int count);
    // Changes the image size; every image is removed.
    bool Resize(int cx, int cy);
    RECT Cell(int index) const;

    // Pixels of image `index`: colour 0xAARRGGBB, mask true where transparent.
    DWORD Pixel(int index, int x, int y) const;
    bool Transparent(int index, int x, int y) const;
    bool HasAlpha(int index) const { return alpha_[static_cast<std::size_t>(index)]; }
    void SetPixel(int index, int x, int y, DWORD colour, bool transparent);
    void SetAlpha(int index, bool alpha) { alpha_[static_cast<std::size_t>(index)] = alpha; }
    void CopyImage(int from, int to);
    void SwapImages(int a, int b);

    std::shared_ptr<ImageListObject> Clone() const;

private:
    bool Allocate(int capacity);
    Surface* ImageSurface() const;
    Surface* MaskSurface() const;

    int cx_;
    int cy_;
    UINT flags_;
    int grow_;
    int count_ = 0;
    int capacity_ = 0;
    HBITMAP image_ = nullptr;
    HBITMAP mask_ = nullptr;
    std::vector<bool> alpha_;
};

// The object of a live list; null otherwise.
std::shared_ptr<ImageListObject> GetImageList(HIMAGELIST list);
HIMAGELIST AddImageList(std::shared_ptr<ImageListObject> list);
std::shared_ptr<ImageListObject> RemoveImageList(HIMAGELIST list);

}  // namespace win32::detail
