// Building bitmap files and packed DIBs of every header, depth and compression as bytes,
// and reading a bitmap back through GetDIBits.
#pragma once

#include <functional>
#include <vector>

#include "win32/bitmaps.h"
#include "win32/device_context.h"
#include "win32/gdi_types.h"

namespace bmptest {

using Bytes = std::vector<BYTE>;

inline void Put16(Bytes& b, DWORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
inline void Put32(Bytes& b, DWORD v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

struct Spec {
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

// Rows in storage order: `value(x, y)` with y top-down is an index for palettised depths
// and the stored word for 16 and 32 bits, 0x00RRGGBB for 24.
inline Bytes Rows(int width, int height, int bpp, bool topDown, const std::function<DWORD(int, int)>& value) {
    Bytes out;
    const int stride = ((width * bpp + 31) / 32) * 4;
    for (int scan = 0; scan < height; ++scan) {
        const int y = topDown ? scan : height - 1 - scan;
        Bytes row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const DWORD v = value(x, y);
            switch (bpp) {
                case 1: row[x / 8] = static_cast<BYTE>(row[x / 8] | ((v & 1) << (7 - x % 8))); break;
                case 4: row[x / 2] = static_cast<BYTE>(row[x / 2] | ((v & 0xF) << (x % 2 ? 0 : 4))); break;
                case 8: row[x] = static_cast<BYTE>(v); break;
                case 16:
                    row[2 * x] = static_cast<BYTE>(v);
                    row[2 * x + 1] = static_cast<BYTE>(v >> 8);
                    break;
                case 24:
                    row[3 * x] = static_cast<BYTE>(v);
                    row[3 * x + 1] = static_cast<BYTE>(v >> 8);
                    row[3 * x + 2] = static_cast<BYTE>(v >> 16);
                    break;
                default:
                    for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<BYTE>(v >> (8 * i));
                    break;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Header, masks, colour table and bits.
inline Bytes PackedDib(const Spec& s) {
    Bytes b;
    if (s.headerSize == 12) {
        Put32(b, 12);
        Put16(b, static_cast<DWORD>(s.width));
        Put16(b, static_cast<DWORD>(s.height));
        Put16(b, 1);
        Put16(b, static_cast<DWORD>(s.bpp));
        for (COLORREF c : s.palette) {
            b.push_back(GetBValue(c));
            b.push_back(GetGValue(c));
            b.push_back(GetRValue(c));
        }
    } else {
        Put32(b, s.headerSize);
        Put32(b, static_cast<DWORD>(s.width));
        Put32(b, static_cast<DWORD>(s.topDown ? -s.height : s.height));
        Put16(b, 1);
        Put16(b, static_cast<DWORD>(s.bpp));
        Put32(b, s.compression);
        Put32(b, s.sizeImage);
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, s.clrUsed == 0xFFFFFFFF ? static_cast<DWORD>(s.palette.size()) : s.clrUsed);
        Put32(b, 0);
        if (s.headerSize >= 52)
            for (DWORD m : s.masks) Put32(b, m);
        while (b.size() < s.headerSize) b.push_back(0);
        if (s.headerSize == 40 && s.compression == BI_BITFIELDS)
            for (DWORD m : s.masks) Put32(b, m);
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
inline Bytes File(const Spec& s, std::size_t gap = 0) {
    Bytes dib = PackedDib(s);
    const std::size_t tableEnd = dib.size() - s.bits.size();
    dib.insert(dib.begin() + static_cast<std::ptrdiff_t>(tableEnd), gap, BYTE{0xEE});
    Bytes b;
    Put16(b, 0x4D42);
    Put32(b, static_cast<DWORD>(14 + dib.size()));
    Put32(b, 0);
    Put32(b, static_cast<DWORD>(14 + tableEnd + gap));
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
