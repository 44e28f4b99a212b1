// Drawing icons and cursors, the bitmaps behind them, and DrawState's drawing of icons,
// bitmaps and text in the normal, disabled and monochrome looks.
#pragma once

#include "win32/base_types.h"

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;   // monochrome; twice the height (AND over XOR) when there is no colour bitmap
    HBITMAP hbmColor;  // may be null for a black and white icon
};
using PICONINFO = ICONINFO*;

// ---- DrawIconEx flags ----------------------------------------------------------------
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
inline constexpr UINT DI_COMPAT = 0x0004;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;
inline constexpr UINT DI_NOMIRROR = 0x0010;

// Fills `info` with new colour and mask bitmaps that the caller deletes.
BOOL GetIconInfo(HICON icon, PICONINFO info);
// An icon or cursor from copies of the bitmaps; the caller keeps (and deletes) its own.
HICON CreateIconIndirect(PICONINFO info);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT stepIfAniCur, HBRUSH flickerFreeBrush,
                UINT flags);
// At the system's icon size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// ---- DrawState ---------------------------------------------------------------------------
inline constexpr UINT DST_COMPLEX = 0x0000;
inline constexpr UINT DST_TEXT = 0x0001;
inline constexpr UINT DST_PREFIXTEXT = 0x0002;
inline constexpr UINT DST_ICON = 0x0003;
inline constexpr UINT DST_BITMAP = 0x0004;

inline constexpr UINT DSS_NORMAL = 0x0000;
inline constexpr UINT DSS_UNION = 0x0010;
inline constexpr UINT DSS_DISABLED = 0x0020;
inline constexpr UINT DSS_MONO = 0x0080;
inline constexpr UINT DSS_HIDEPREFIX = 0x0200;
inline constexpr UINT DSS_PREFIXONLY = 0x0400;
inline constexpr UINT DSS_RIGHT = 0x8000;

using DRAWSTATEPROC = BOOL (*)(HDC hdc, LPARAM data, WPARAM wData, int cx, int cy);

// `data` is the text (DST_TEXT, DST_PREFIXTEXT; `wData` its length, 0 for NUL-terminated),
// the HICON or the HBITMAP; cx and cy of 0 take the image's own size.
BOOL DrawStateW(HDC hdc, HBRUSH foreground, DRAWSTATEPROC output, LPARAM data, WPARAM wData, int x, int y, int cx,
                int cy, UINT flags);

inline BOOL DrawState(HDC hdc, HBRUSH foreground, DRAWSTATEPROC output, LPARAM data, WPARAM wData, int x, int y,
                      int cx, int cy, UINT flags) {
    return DrawStateW(hdc, foreground, output, data, wData, x, y, cx, cy, flags);
}

// ---- GrayString --------------------------------------------------------------------------
using GRAYSTRINGPROC = BOOL (*)(HDC hdc, LPARAM data, int count);

// Draws text (or what `output` draws) greyed: rendered into a scratch bitmap in the
// context's font, every other pixel of it dropped in a checkerboard, and the rest painted
// on `hdc` at (x, y) with `brush` (null: the window-text colour). Without `output`, `data`
// is the text and `count` its length (0: up to the NUL); a width or height of 0 is then
// the text's extent. With `output`, the size must be given; an output function answering
// FALSE fails the call, unless `count` is -1: then the image is drawn without greying.
BOOL GrayStringW(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                 int height);
inline BOOL GrayString(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                       int height) {
    return GrayStringW(hdc, brush, output, data, count, x, y, width, height);
}
