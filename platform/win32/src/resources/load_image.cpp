// LoadImageW for icons, cursors and bitmaps, and LoadIconW and LoadCursorW over it.
#include "bitmap_loading.h"
#include "icon_loading.h"
#include "resource_handles.h"
#include "win32/detail/handle_table.h"
#include "win32/error_codes.h"
#include "win32/icons.h"
#include "win32/resources.h"

namespace win32::detail {
namespace {

struct ImageRequest {
    bool icon = true;
    int cx = 0;  // 0: not given
    int cy = 0;
    UINT flags = 0;
    int SystemSize() const { return icon ? kDefaultIconSize : kDefaultCursorSize; }
    // The size to create when the image's own size is `w` by `h`.
    int TargetWidth(int w) const { return cx ? cx : ((flags & LR_DEFAULTSIZE) ? SystemSize() : w); }
    int TargetHeight(int h) const { return cy ? cy : ((flags & LR_DEFAULTSIZE) ? SystemSize() : h); }
};

IconObject Finish(IconObject image, const ImageRequest& req) {
    IconObject out = ScaleIcon(image, req.TargetWidth(image.width), req.TargetHeight(image.height));
    if (req.flags & LR_MONOCHROME) MakeMonochrome(out);
    return out;
}

std::optional<IconObject> LoadSystemImage(LPCWSTR name, const ImageRequest& req) {
    if (!IS_INTRESOURCE(name)) return std::nullopt;
    const int cx = req.cx ? req.cx : req.SystemSize();
    const int cy = req.cy ? req.cy : req.SystemSize();
    auto image = SystemImage(LOWORD(reinterpret_cast<ULONG_PTR>(name)), req.icon, cx, cy);
    if (image && (req.flags & LR_MONOCHROME)) MakeMonochrome(*image);
    return image;
}

std::optional<IconObject> LoadModuleImage(HINSTANCE module, LPCWSTR name, const ImageRequest& req) {
    auto group = FindResourceRef(module, req.icon ? RT_GROUP_ICON : RT_GROUP_CURSOR, name,
                                 MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (!group) return std::nullopt;
    const auto images = ReadIconDirectory(group->entry->data, req.icon);
    const int chosen = ChooseIconImage(images, req.cx ? req.cx : req.SystemSize(), req.cy ? req.cy : req.SystemSize(),
                                       (req.flags & LR_MONOCHROME) ? 1 : kDisplayBits);
    if (chosen < 0) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    auto data = FindResourceRef(module, req.icon ? RT_ICON : RT_CURSOR,
                                MAKEINTRESOURCEW(images[static_cast<std::size_t>(chosen)].id),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (!data) return std::nullopt;
    auto image = DecodeIconImage(data->entry->data, req.icon);
    if (!image) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    return Finish(std::move(*image), req);
}

HANDLE LoadIconImage(HINSTANCE module, LPCWSTR name, const ImageRequest& req) {
    auto nameId = ResourceId::FromParam(name);
    if (!nameId) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const bool shared = (req.flags & LR_SHARED) != 0;
    const SharedIconKey key{HandleValue(module), req.icon, *nameId, req.cx, req.cy,
                            req.flags & (LR_DEFAULTSIZE | LR_MONOCHROME)};
    if (shared)
        if (HICON found = FindSharedIcon(key)) return found;
    auto image = module ? LoadModuleImage(module, name, req) : LoadSystemImage(name, req);
    if (!image) {
        if (!module) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    if (!shared) return CreateIconHandle(std::move(*image));
    image->owner = module;
    return AddSharedIcon(key, std::move(*image));
}

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_BITMAP) {
        if (flags & LR_LOADFROMFILE) return LoadBitmapFile(name, cx, cy, flags);
        return LoadBitmapImage(instance, name, cx, cy, flags);
    }
    if (type == IMAGE_ENHMETAFILE) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return nullptr;
    }
    if ((type != IMAGE_ICON && type != IMAGE_CURSOR) || cx < 0 || cy < 0 || cx > kMaxIconSide ||
        cy > kMaxIconSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (flags & LR_LOADFROMFILE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return LoadIconImage(instance, name, ImageRequest{type == IMAGE_ICON, cx, cy, flags});
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HCURSOR>(LoadImageW(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}
