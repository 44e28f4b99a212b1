// The stretching block transfer behind BitBlt, StretchBlt, MaskBlt and the DIB transfers.
#pragma once

#include "internal.h"

namespace win32::detail {

struct BlitSource {
    const Surface* pixels = nullptr;
    LONG x = 0;  // surface coordinates of the source rectangle; negative sizes mirror
    LONG y = 0;
    LONG width = 0;
    LONG height = 0;
    DWORD bkPixel = 0xFFFFFF;  // the source context's background colour (colour to monochrome)
};

// Transfers onto the surface rectangle (x, y, width, height) of `t` (negative sizes mirror)
// with the operation `rop3`; `maskRop`, when the mask is given, is used where the mask is 0.
void StretchTransfer(DrawTarget& t, LONG x, LONG y, LONG width, LONG height, const BlitSource* source, BYTE rop3,
                     const Surface* mask = nullptr, POINT maskOrigin = {0, 0}, BYTE maskRop = 0);

// Source pixels mapped per destination pixel: calls fn(destX, destY, sourceX, sourceY).
template <typename F>
void ForEachStretched(LONG x, LONG y, LONG w, LONG h, LONG sx, LONG sy, LONG sw, LONG sh, F&& fn) {
    const bool flipX = (w < 0) != (sw < 0), flipY = (h < 0) != (sh < 0);
    const LONG aw = w < 0 ? -w : w, ah = h < 0 ? -h : h, asw = sw < 0 ? -sw : sw, ash = sh < 0 ? -sh : sh;
    const LONG dx0 = w < 0 ? x + w : x, dy0 = h < 0 ? y + h : y;
    const LONG sx0 = sw < 0 ? sx + sw : sx, sy0 = sh < 0 ? sy + sh : sy;
    if (aw == 0 || ah == 0 || asw == 0 || ash == 0) return;
    for (LONG j = 0; j < ah; ++j) {
        LONG v = static_cast<LONG>(((2LL * j + 1) * ash) / (2LL * ah));
        if (flipY) v = ash - 1 - v;
        for (LONG i = 0; i < aw; ++i) {
            LONG u = static_cast<LONG>(((2LL * i + 1) * asw) / (2LL * aw));
            if (flipX) u = asw - 1 - u;
            fn(dx0 + i, dy0 + j, sx0 + u, sy0 + v);
        }
    }
}

}  // namespace win32::detail
