// Building bitmap files and packed DIBs of every header, depth and compression as bytes,
// and reading a bitmap back through GetDIBits.
#pragma once

#include <vector>

#include "platform/win32/resources/dib_bytes.h"
#include "win32/bitmaps.h"
#include "win32/device_context.h"
#include "win32/gdi_types.h"

namespace bmptest {

using dibtest::Bytes;
using dibtest::PutDword;
using dibtest::PutWord;
using dibtest::Rows;

struct BmpShape {
    DWORD headerSize = 40;  // 12, 40, 52, 56, 108 or 124
    int width = 1;
    int height = 1;  // rows; stored negated when topDown
    bool topDown = false;
    int bpp = 24;
    DWORD compression = BI_RGB;
    std::vector<COLORREF> palette;  // written as the colour table
    DWORD clrUsed = 0xFFFFFFFF;     // default: the palette's size (not written for core headers)
    DWORD masks[3] = {0, 0, 0};     // for BI_BITFIELDS
    DWORD sizeImage = 0;
    Bytes bits;  // rows (or the run-length codes) as stored
};

// Header, masks, colour table and bits.
inline Bytes PackedDib(const BmpShape& s) {
    Bytes b;
    if (s.headerSize == 12) {
        PutDword(b, 12);
        PutWord(b, static_cast<WORD>(s.width));
        PutWord(b, static_cast<WORD>(s.height));
        PutWord(b, 1);
        PutWord(b, static_cast<WORD>(s.bpp));
        for (COLORREF c : s.palette) {
            b.push_back(GetBValue(c));
            b.push_back(GetGValue(c));
            b.push_back(GetRValue(c));
        }
    } else {
        PutDword(b, s.headerSize);
        PutDword(b, static_cast<DWORD>(s.width));
        PutDword(b, static_cast<DWORD>(s.topDown ? -s.height : s.height));
        PutWord(b, 1);
        PutWord(b, static_cast<WORD>(s.bpp));
        PutDword(b, s.compression);
        PutDword(b, s.sizeImage);
        PutDword(b, 2835);
        PutDword(b, 2835);
        PutDword(b, s.clrUsed == 0xFFFFFFFF ? static_cast<DWORD>(s.palette.size()) : s.clrUsed);
        PutDword(b, 0);
        if (s.headerSize >= 52)
            for (DWORD m : s.masks) PutDword(b, m);
        while (b.size() < s.headerSize) b.push_back(0);
        if (s.headerSize == 40 && s.compression == BI_BITFIELDS)
            for (DWORD m : s.masks) PutDword(b, m);
        for (COLORREF c : s.palette) {
            b.push_back(GetBValue(c));
            b.push_back(GetGValue(c));
            b.push_back(GetRValue(c));
            b.push_back(0);
        }
    }
    b.insert(b.end(), s.bits.begin(), s.bits.end());
    return b;
}

// A bitmap file: the file header, then the packed DIB; `gap` bytes between table and bits.
inline Bytes File(const BmpShape& s, std::size_t gap = 0) {
    Bytes dib = PackedDib(s);
    const std::size_t tableEnd = dib.size() - s.bits.size();
    dib.insert(dib.begin() + static_cast<std::ptrdiff_t>(tableEnd), gap, BYTE{0xEE});
    Bytes b;
    PutWord(b, 0x4D42);
    PutDword(b, static_cast<DWORD>(14 + dib.size()));
    PutDword(b, 0);
    PutDword(b, static_cast<DWORD>(14 + tableEnd + gap));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// The bitmap's pixels as 0x00RRGGBB, top-down, through GetDIBits at 32 bits.
inline std::vector<DWORD> ReadBack(HBITMAP bitmap, int width, int height) {
    std::vector<DWORD> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xDEADBEEF);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = CreateCompatibleDC(nullptr);
    const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), px.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (lines != height) return {};
    for (DWORD& p : px) p &= 0xFFFFFF;
    return px;
}

}  // namespace bmptest
