// Image lists made from bitmap or icon resources, and the list functions as exports of the
// common controls library.
#include "win32/detail/module_registry.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/image_lists.h"

using namespace win32::detail;

namespace {

UINT ColourFlags(HBITMAP bitmap) {
    DIBSECTION ds{};
    const int size = GetObjectW(bitmap, sizeof(ds), &ds);
    if (size != static_cast<int>(sizeof(DIBSECTION))) return ILC_COLORDDB;
    switch (ds.dsBm.bmBitsPixel) {
        case 4: return ILC_COLOR4;
        case 8: return ILC_COLOR8;
        case 16: return ILC_COLOR16;
        case 24: return ILC_COLOR24;
        case 32: return ILC_COLOR32;
        default: return ILC_COLOR;
    }
}

HIMAGELIST FromBitmap(HBITMAP bitmap, int cx, int grow, COLORREF maskColor) {
    BITMAP bm{};
    GetObjectW(bitmap, sizeof(bm), &bm);
    if (cx <= 0) cx = bm.bmHeight;  // square images when no width is given
    if (cx <= 0) return nullptr;
    const UINT flags = ColourFlags(bitmap) | (maskColor != CLR_NONE ? ILC_MASK : 0);
    HIMAGELIST list = ImageList_Create(cx, bm.bmHeight, flags, bm.bmWidth / cx, grow);
    if (!list) return nullptr;
    const int added = maskColor != CLR_NONE ? ImageList_AddMasked(list, bitmap, maskColor)
                                            : ImageList_Add(list, bitmap, nullptr);
    if (added < 0) {
        ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}

HIMAGELIST FromIcon(HICON icon, int cx, int grow, COLORREF maskColor) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return nullptr;
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const int side = cx > 0 ? cx : bm.bmWidth;
    HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR32 | (maskColor != CLR_NONE ? ILC_MASK : 0), 1, grow);
    if (list && ImageList_ReplaceIcon(list, -1, icon) < 0) {
        ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}

}  // namespace

HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF maskColor, UINT type,
                                UINT flags) {
    if (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HANDLE image = LoadImageW(instance, name, type, type == IMAGE_BITMAP ? 0 : cx, type == IMAGE_BITMAP ? 0 : cx,
                              flags & ~LR_SHARED);
    if (!image) return nullptr;
    if (type == IMAGE_BITMAP) {
        HIMAGELIST list = FromBitmap(static_cast<HBITMAP>(image), cx, grow, maskColor);
        DeleteObject(image);
        return list;
    }
    HIMAGELIST list = FromIcon(static_cast<HICON>(image), cx, grow, maskColor);
    DestroyIcon(static_cast<HICON>(image));
    return list;
}

namespace {

// Added to the library's own exports (DllGetVersion and initialisation).
SystemModuleRegistration g_imageListExports({
    u"C:\\Windows\\System32\\comctl32.dll",
    nullptr,
    0,
    {
        Export("ImageList_Create", &ImageList_Create),
        Export("ImageList_Destroy", &ImageList_Destroy),
        Export("ImageList_GetImageCount", &ImageList_GetImageCount),
        Export("ImageList_SetImageCount", &ImageList_SetImageCount),
        Export("ImageList_Add", &ImageList_Add),
        Export("ImageList_AddMasked", &ImageList_AddMasked),
        Export("ImageList_Replace", &ImageList_Replace),
        Export("ImageList_ReplaceIcon", &ImageList_ReplaceIcon),
        Export("ImageList_Remove", &ImageList_Remove),
        Export("ImageList_Draw", &ImageList_Draw),
        Export("ImageList_DrawEx", &ImageList_DrawEx),
        Export("ImageList_GetImageInfo", &ImageList_GetImageInfo),
        Export("ImageList_GetIconSize", &ImageList_GetIconSize),
        Export("ImageList_SetIconSize", &ImageList_SetIconSize),
        Export("ImageList_GetIcon", &ImageList_GetIcon),
        Export("ImageList_SetBkColor", &ImageList_SetBkColor),
        Export("ImageList_GetBkColor", &ImageList_GetBkColor),
        Export("ImageList_LoadImageW", &ImageList_LoadImageW),
        Export("ImageList_Duplicate", &ImageList_Duplicate),
        Export("ImageList_Copy", &ImageList_Copy),
        Export("ImageList_SetOverlayImage", &ImageList_SetOverlayImage),
    },
    nullptr,
});

}  // namespace
