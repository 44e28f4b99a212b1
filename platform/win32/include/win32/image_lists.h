// Image lists of the common controls library: images of one size with an optional mask,
// drawn normally, transparently or blended. Exported by comctl32.dll as well.
//
// Images are kept in a grid of four columns in one colour bitmap and, with ILC_MASK, one
// monochrome mask bitmap (1 = transparent); IMAGEINFO reports both and the image's cell.
#pragma once

#include "win32/base_types.h"
#include "win32/icons.h"

// ---- ImageList_Create flags --------------------------------------------------------------
inline constexpr UINT ILC_MASK = 0x00000001;
inline constexpr UINT ILC_COLOR = 0x00000000;
inline constexpr UINT ILC_COLORDDB = 0x000000FE;
inline constexpr UINT ILC_COLOR4 = 0x00000004;
inline constexpr UINT ILC_COLOR8 = 0x00000008;
inline constexpr UINT ILC_COLOR16 = 0x00000010;
inline constexpr UINT ILC_COLOR24 = 0x00000018;
inline constexpr UINT ILC_COLOR32 = 0x00000020;
inline constexpr UINT ILC_PALETTE = 0x00000800;
inline constexpr UINT ILC_MIRROR = 0x00002000;
inline constexpr UINT ILC_PERITEMMIRROR = 0x00008000;

// ---- drawing styles -------------------------------------------------------------------------
inline constexpr UINT ILD_NORMAL = 0x00000000;
inline constexpr UINT ILD_TRANSPARENT = 0x00000001;
inline constexpr UINT ILD_MASK = 0x00000010;
inline constexpr UINT ILD_IMAGE = 0x00000020;
inline constexpr UINT ILD_ROP = 0x00000040;
inline constexpr UINT ILD_BLEND25 = 0x00000002;
inline constexpr UINT ILD_BLEND50 = 0x00000004;
inline constexpr UINT ILD_OVERLAYMASK = 0x00000F00;
inline constexpr UINT ILD_PRESERVEALPHA = 0x00001000;
inline constexpr UINT ILD_SCALE = 0x00002000;
inline constexpr UINT ILD_DPISCALE = 0x00004000;
inline constexpr UINT ILD_ASYNC = 0x00008000;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr UINT ILD_FOCUS = ILD_BLEND25;
inline constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }

// ImageList_Copy
inline constexpr UINT ILCF_MOVE = 0x00000000;
inline constexpr UINT ILCF_SWAP = 0x00000001;

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

// ImageList_DrawIndirect: the image's part at (xBitmap, yBitmap) of cx x cy (0: the image
// size) is cut, never scaled, and drawn at (x, y). With ILD_ROP in fStyle the part is copied
// with the raster operation dwRop, the mask unused. fState, Frame and crEffect are ignored.
struct IMAGELISTDRAWPARAMS {
    DWORD cbSize;
    HIMAGELIST himl;
    int i;
    HDC hdcDst;
    int x;
    int y;
    int cx;
    int cy;
    int xBitmap;
    int yBitmap;
    COLORREF rgbBk;
    COLORREF rgbFg;
    UINT fStyle;
    DWORD dwRop;
    DWORD fState;
    DWORD Frame;
    COLORREF crEffect;
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
// A strip of bitmap-width / cx images side by side; returns the first new index or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Pixels of `maskColor` (CLR_DEFAULT: the colour at (0, 0)) become transparent and are
// changed to black, in the list and in `image` itself.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Index -1 appends; returns the index of the image or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
// Index -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
// FALSE for a null record, a cbSize below the record's first twelve members, a bad list or
// index, or a bad context.
BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* params);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the image size and removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// A list made from a bitmap resource (`cx` per image; crMask CLR_NONE: no mask).
HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF maskColor, UINT type,
                                UINT flags);
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);
// Within one list (`destination` and `source` must be the same).
BOOL ImageList_Copy(HIMAGELIST destination, int destIndex, HIMAGELIST source, int sourceIndex, UINT flags);
// Overlay 1..15 refers to image `index`.
BOOL ImageList_SetOverlayImage(HIMAGELIST list, int index, int overlay);

inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
inline BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_Remove(list, -1); }
inline HICON ImageList_ExtractIcon(HINSTANCE, HIMAGELIST list, int index) { return ImageList_GetIcon(list, index, 0); }
inline HIMAGELIST ImageList_LoadImage(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF maskColor,
                                      UINT type, UINT flags) {
    return ImageList_LoadImageW(instance, name, cx, grow, maskColor, type, flags);
}
inline HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF maskColor) {
    return ImageList_LoadImageW(instance, name, cx, grow, maskColor, IMAGE_BITMAP, 0);
}
