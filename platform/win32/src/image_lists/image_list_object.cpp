// Image list storage: the table of lists and the grid of images in their bitmaps.
#include "image_list_object.h"

#include <algorithm>

#include "win32/bitmaps.h"
#include "win32/detail/gdi_object.h"
#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/gdi_objects.h"

namespace win32::detail {
namespace {

constexpr int kMaxSide = 0x8000;

HandleTable<ImageListObject>& Table() {
    static auto* table = new HandleTable<ImageListObject>(HandleKind::ImageList);
    return *table;
}

void ResetImageLists() { Table().Clear(); }
ResetRegistration g_reset(reset_order::Graphics, &ResetImageLists);

}  // namespace

std::shared_ptr<ImageListObject> GetImageList(HIMAGELIST list) { return Table().Get(HandleValue(list)); }
HIMAGELIST AddImageList(std::shared_ptr<ImageListObject> list) {
    return MakeHandle<HIMAGELIST>(Table().Add(std::move(list)));
}
std::shared_ptr<ImageListObject> RemoveImageList(HIMAGELIST list) { return Table().Remove(HandleValue(list)); }

ImageListObject::~ImageListObject() {
    if (image_) DeleteObject(image_);
    if (mask_) DeleteObject(mask_);
}

Surface* ImageListObject::ImageSurface() const {
    auto b = BitmapOf(image_);
    return b ? b->surface.get() : nullptr;
}

Surface* ImageListObject::MaskSurface() const {
    auto b = mask_ ? BitmapOf(mask_) : nullptr;
    return b ? b->surface.get() : nullptr;
}

RECT ImageListObject::Cell(int index) const {
    const int x = (index % kImageListColumns) * cx_, y = (index / kImageListColumns) * cy_;
    return RECT{x, y, x + cx_, y + cy_};
}

bool ImageListObject::Allocate(int capacity) {
    capacity = std::max(capacity, 1);
    capacity = (capacity + kImageListColumns - 1) / kImageListColumns * kImageListColumns;
    const long long width = static_cast<long long>(cx_) * kImageListColumns;
    const long long height = static_cast<long long>(cy_) * (capacity / kImageListColumns);
    if (width > kMaxSide || height > kMaxSide) return false;
    HBITMAP image = CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 32, nullptr);
    HBITMAP mask = HasMask() ? CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 1, nullptr) : nullptr;
    if (!image || (HasMask() && !mask)) {
        if (image) DeleteObject(image);
        if (mask) DeleteObject(mask);
        return false;
    }
    // Keep the images that exist; the cells of a grid of the same width stay in place.
    auto copyRows = [&](HBITMAP from, HBITMAP to) {
        auto source = BitmapOf(from), target = BitmapOf(to);
        if (!source || !target) return;
        const int rows = std::min(source->height, target->height);
        for (int y = 0; y < rows; ++y)
            std::copy_n(source->surface->Row(y), source->width, target->surface->Row(y));
    };
    if (image_) copyRows(image_, image);
    if (mask_ && mask) copyRows(mask_, mask);
    if (image_) DeleteObject(image_);
    if (mask_) DeleteObject(mask_);
    image_ = image;
    mask_ = mask;
    capacity_ = capacity;
    return true;
}

bool ImageListObject::Reserve(int count) {
    if (count < 0) return false;
    if (count <= capacity_ && image_) return true;
    return Allocate(std::max(count, capacity_ + std::max(grow_, 1)));
}

void ImageListObject::SetCount(int count) {
    // New images start black and opaque.
    for (int i = count_; i < count; ++i)
        for (int y = 0; y < cy_; ++y)
            for (int x = 0; x < cx_; ++x) SetPixel(i, x, y, 0, false);
    count_ = count;
    alpha_.resize(static_cast<std::size_t>(count), false);
    for (int& overlay : overlays)
        if (overlay >= count) overlay = -1;
}

bool ImageListObject::Resize(int cx, int cy) {
    cx_ = cx;
    cy_ = cy;
    count_ = 0;
    alpha_.clear();
    if (image_) DeleteObject(image_);
    if (mask_) DeleteObject(mask_);
    image_ = mask_ = nullptr;
    const int capacity = capacity_;
    capacity_ = 0;
    return Allocate(capacity);
}

DWORD ImageListObject::Pixel(int index, int x, int y) const {
    const RECT c = Cell(index);
    return ImageSurface()->Get(c.left + x, c.top + y);
}

bool ImageListObject::Transparent(int index, int x, int y) const {
    Surface* mask = MaskSurface();
    if (!mask) return false;
    const RECT c = Cell(index);
    return (mask->Get(c.left + x, c.top + y) & 0xFFFFFF) != 0;
}

void ImageListObject::SetPixel(int index, int x, int y, DWORD colour, bool transparent) {
    const RECT c = Cell(index);
    ImageSurface()->Set(c.left + x, c.top + y, colour);
    if (Surface* mask = MaskSurface()) mask->Set(c.left + x, c.top + y, transparent ? 0xFFFFFF : 0);
}

void ImageListObject::CopyImage(int from, int to) {
    if (from == to) return;
    for (int y = 0; y < cy_; ++y)
        for (int x = 0; x < cx_; ++x) SetPixel(to, x, y, Pixel(from, x, y), Transparent(from, x, y));
    SetAlpha(to, HasAlpha(from));
}

void ImageListObject::SwapImages(int a, int b) {
    if (a == b) return;
    for (int y = 0; y < cy_; ++y)
        for (int x = 0; x < cx_; ++x) {
            const DWORD pa = Pixel(a, x, y);
            const bool ma = Transparent(a, x, y);
            SetPixel(a, x, y, Pixel(b, x, y), Transparent(b, x, y));
            SetPixel(b, x, y, pa, ma);
        }
    const bool alpha = HasAlpha(a);
    SetAlpha(a, HasAlpha(b));
    SetAlpha(b, alpha);
}

std::shared_ptr<ImageListObject> ImageListObject::Clone() const {
    auto copy = std::make_shared<ImageListObject>(cx_, cy_, flags_, grow_);
    if (!copy->Allocate(capacity_)) return nullptr;
    copy->SetCount(count_);
    for (int i = 0; i < count_; ++i)
        for (int y = 0; y < cy_; ++y)
            for (int x = 0; x < cx_; ++x) copy->SetPixel(i, x, y, Pixel(i, x, y), Transparent(i, x, y));
    copy->alpha_ = alpha_;
    copy->background = background;
    std::copy(std::begin(overlays), std::end(overlays), std::begin(copy->overlays));
    return copy;
}

}  // namespace win32::detail
