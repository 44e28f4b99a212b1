// Bitmaps from RT_BITMAP resources and the OEM bitmaps, for LoadImageW and LoadBitmapW.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

// LoadImageW(IMAGE_BITMAP): sets the last error and returns null on failure.
HBITMAP LoadBitmapImage(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags);
// LoadImageW(IMAGE_BITMAP, LR_LOADFROMFILE): a bitmap file by its path, through the same
// reader and colour options as resources.
HBITMAP LoadBitmapFile(LPCWSTR path, int cx, int cy, UINT flags);
// The OEM bitmap `id` drawn in the current system colours; null for an unknown id.
HBITMAP CreateOemBitmap(WORD id);

}  // namespace win32::detail
