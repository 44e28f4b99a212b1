// Device-independent pixel formats: reading and writing rows of 1, 4, 8, 16, 24 and 32 bits.
#pragma once

#include <vector>

#include "internal.h"

namespace win32::detail {

struct DibFormat {
    LONG width = 0;
    LONG height = 0;  // rows, always positive
    bool topDown = false;
    WORD bpp = 0;
    DWORD compression = BI_RGB;
    std::vector<DWORD> palette;  // surface pixels
    DWORD masks[3] = {0, 0, 0};
    LONG stride = 0;

    // Reads a header and its colour table; false for a format this system does not take.
    // DIB_PAL_COLORS tables index the palette selected in `hdc`.
    static bool FromInfo(const BITMAPINFO* info, UINT usage, HDC hdc, DibFormat* out);
    // The format of a DIB section.
    static DibFormat Of(const BitmapObject& b);
    static LONG Stride(LONG width, WORD bpp) { return ((width * bpp + 31) / 32) * 4; }
    std::size_t ImageSize() const { return static_cast<std::size_t>(stride) * static_cast<std::size_t>(height); }
    // Scan line `scan` of the image (0 is the bottom row for bottom-up images) as a top-down row index.
    LONG RowOfScan(LONG scan) const { return topDown ? scan : height - 1 - scan; }

    DWORD Read(const BYTE* row, LONG x) const;
    void Write(BYTE* row, LONG x, DWORD pixel) const;
    void DecodeRow(const BYTE* row, DWORD* out, LONG count) const;
    void EncodeRow(const DWORD* in, BYTE* row, LONG count) const;
};

// The colour tables this system supplies for GetDIBits at 1, 4 and 8 bits per pixel.
std::vector<DWORD> DefaultColorTable(WORD bpp);

}  // namespace win32::detail
