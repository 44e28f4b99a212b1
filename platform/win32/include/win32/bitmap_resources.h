// Bitmaps made from RT_BITMAP resources, the system's OEM bitmaps and copies of images.
#pragma once

#include "win32/base_types.h"

// ---- OEM bitmaps (LoadBitmapW / LoadImageW with a null instance) ---------------------
inline constexpr UINT OBM_CLOSE = 32754;
inline constexpr UINT OBM_UPARROW = 32753;
inline constexpr UINT OBM_DNARROW = 32752;
inline constexpr UINT OBM_RGARROW = 32751;
inline constexpr UINT OBM_LFARROW = 32750;
inline constexpr UINT OBM_REDUCE = 32749;
inline constexpr UINT OBM_ZOOM = 32748;
inline constexpr UINT OBM_RESTORE = 32747;
inline constexpr UINT OBM_REDUCED = 32746;
inline constexpr UINT OBM_ZOOMD = 32745;
inline constexpr UINT OBM_RESTORED = 32744;
inline constexpr UINT OBM_UPARROWD = 32743;
inline constexpr UINT OBM_DNARROWD = 32742;
inline constexpr UINT OBM_RGARROWD = 32741;
inline constexpr UINT OBM_LFARROWD = 32740;
inline constexpr UINT OBM_MNARROW = 32739;
inline constexpr UINT OBM_COMBO = 32738;
inline constexpr UINT OBM_UPARROWI = 32737;
inline constexpr UINT OBM_DNARROWI = 32736;
inline constexpr UINT OBM_RGARROWI = 32735;
inline constexpr UINT OBM_LFARROWI = 32734;
inline constexpr UINT OBM_SIZE = 32766;
inline constexpr UINT OBM_BTSIZE = 32761;
inline constexpr UINT OBM_CHECK = 32760;
inline constexpr UINT OBM_CHECKBOXES = 32759;
inline constexpr UINT OBM_BTNCORNERS = 32758;

// A device-dependent bitmap (32-bit; monochrome for a 1-bit image) from a bitmap resource,
// or an OEM bitmap when `instance` is null.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);

// A copy of a bitmap, icon or cursor, resized to cx by cy when given (0: the original's
// size; LR_DEFAULTSIZE: the system size for icons and cursors).
HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags);

inline HBITMAP LoadBitmap(HINSTANCE instance, LPCWSTR name) { return LoadBitmapW(instance, name); }
