// Transfers of device-independent bits to and from bitmaps and devices.
#include <cstring>

#include "blit.h"
#include "dib_format.h"
#include "win32/bitmaps.h"
#include "win32/error_codes.h"

using namespace win32::detail;

namespace {

// Fills the colour table or masks of `info` for the requested format of `b`.
void FillTable(const BitmapObject& b, BITMAPINFO* info, DibFormat* f) {
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (f->bpp <= 8) {
        std::vector<DWORD> table;
        if (b.dib && b.bitsPixel == f->bpp) {
            for (const RGBQUAD& q : b.colors) table.push_back(ColorTableEntry(q));
        } else {
            table = DefaultColorTable(f->bpp);
        }
        auto* q = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + h.biSize);
        for (std::size_t i = 0; i < table.size(); ++i)
            q[i] = RGBQUAD{BYTE(table[i]), BYTE(table[i] >> 8), BYTE(table[i] >> 16), 0};
        f->palette = table;
        h.biClrUsed = 0;
    } else if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) {
        auto* m = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(info) + h.biSize);
        // Keep the caller's masks when given; otherwise report the usual ones.
        if (!m[0] && !m[1] && !m[2]) {
            m[0] = f->bpp == 16 ? 0xF800 : 0xFF0000;
            m[1] = f->bpp == 16 ? 0x07E0 : 0x00FF00;
            m[2] = f->bpp == 16 ? 0x001F : 0x0000FF;
        }
        std::memcpy(f->masks, m, sizeof(f->masks));
    }
}

// Reads a DIB (rows [start, start + lines) only) into a top-down surface of its size.
std::unique_ptr<Surface> DecodeImage(const DibFormat& f, const BYTE* bits, UINT start, UINT lines) {
    auto s = std::make_unique<Surface>(f.width, f.height);
    for (UINT i = 0; i < lines; ++i) {
        LONG scan = static_cast<LONG>(start + i);
        if (scan >= f.height) break;
        // With a band of lines the bits hold only that band.
        const BYTE* row = bits + static_cast<std::size_t>(i) * static_cast<std::size_t>(f.stride);
        LONG y = f.topDown ? scan : f.height - 1 - scan;
        f.DecodeRow(row, s->Row(y), f.width);
    }
    return s;
}

}  // namespace

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
    auto b = BitmapOf(bitmap);
    if (!b || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || (hdc && !GetDc(hdc))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount == 0) {
        // Only the description of the bitmap is asked for.
        h.biWidth = b->width;
        h.biHeight = b->topDown ? -b->height : b->height;
        h.biPlanes = 1;
        h.biBitCount = b->bitsPixel;
        h.biCompression = b->dib ? b->compression : BI_RGB;
        h.biSizeImage = static_cast<DWORD>(DibFormat::Stride(b->width, b->bitsPixel) * b->height);
        h.biClrUsed = 0;
        return 1;
    }
    const bool topDown = h.biHeight < 0;
    h.biWidth = b->width;
    h.biHeight = topDown ? -b->height : b->height;
    h.biPlanes = 1;
    DibFormat f;
    if (usage != DIB_RGB_COLORS || !DibFormat::FromInfo(info, DIB_RGB_COLORS, hdc, &f)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    FillTable(*b, info, &f);
    h.biSizeImage = static_cast<DWORD>(f.ImageSize());
    if (!bits) return static_cast<int>(b->height);
    if (b->Shadowed()) b->PullBits();
    int copied = 0;
    BYTE* out = static_cast<BYTE*>(bits);
    for (UINT i = 0; i < lines; ++i) {
        LONG scan = static_cast<LONG>(start + i);
        if (scan >= f.height) break;
        LONG y = f.topDown ? scan : f.height - 1 - scan;
        BYTE* row = out + static_cast<std::size_t>(i) * static_cast<std::size_t>(f.stride);
        std::memset(row, 0, static_cast<std::size_t>(f.stride));
        f.EncodeRow(b->surface->Row(y), row, f.width);
        ++copied;
    }
    return copied;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    auto b = BitmapOf(bitmap);
    DibFormat f;
    if (!b || !bits || !DibFormat::FromInfo(info, usage, hdc, &f)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (b->Shadowed()) b->PullBits();
    const BYTE* in = static_cast<const BYTE*>(bits);
    std::vector<DWORD> row(static_cast<std::size_t>(f.width));
    int copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        LONG scan = static_cast<LONG>(start + i);
        if (scan >= f.height) break;
        // Scan lines are placed from the bitmap's top (top-down) or bottom (bottom-up).
        LONG y = f.topDown ? scan : b->height - 1 - scan;
        f.DecodeRow(in + static_cast<std::size_t>(i) * static_cast<std::size_t>(f.stride), row.data(), f.width);
        if (y >= 0 && y < b->height) {
            DWORD* out = b->surface->Row(y);
            for (LONG x = 0; x < f.width && x < b->width; ++x)
                out[x] = b->surface->monochrome ? MonochromePixel(row[static_cast<std::size_t>(x)])
                                                : row[static_cast<std::size_t>(x)];
        }
        ++copied;
    }
    if (b->Shadowed()) b->PushBits();
    return copied;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    DibFormat f;
    if (!bits || !DibFormat::FromInfo(info, usage, hdc, &f)) return 0;
    DrawTarget t(hdc);
    if (!t.Ok()) return 0;
    Record(hdc, "SetDIBitsToDevice", {xDest, yDest, width, height, xSrc, ySrc, startScan, lines});
    auto image = DecodeImage(f, static_cast<const BYTE*>(bits), startScan, lines);
    // Source coordinates of a bottom-up image count from its bottom-left corner.
    const LONG w = static_cast<LONG>(width), h = static_cast<LONG>(height);
    const LONG top = f.topDown ? ySrc : f.height - (ySrc + h);
    BlitSource src{image.get(), xSrc, top, w, h, 0xFFFFFF};
    StretchTransfer(t, t.Sx(xDest), t.Sy(yDest), w, h, &src, ROP3_INDEX(SRCCOPY));
    UINT available = static_cast<UINT>(f.height) > startScan ? static_cast<UINT>(f.height) - startScan : 0;
    return static_cast<int>(lines < available ? lines : available);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    DibFormat f;
    const BYTE index = ROP3_INDEX(rop);
    if ((!bits && RopUsesSource(index)) || !DibFormat::FromInfo(info, usage, hdc, &f)) return 0;
    DrawTarget t(hdc);
    if (!t.Ok()) return 0;
    Record(hdc, "StretchDIBits", {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, rop});
    std::unique_ptr<Surface> image;
    if (bits) image = DecodeImage(f, static_cast<const BYTE*>(bits), 0, static_cast<UINT>(f.height));
    const LONG top = f.topDown ? ySrc : f.height - (ySrc + srcHeight);
    BlitSource src{image.get(), xSrc, top, srcWidth, srcHeight, 0xFFFFFF};
    StretchTransfer(t, t.Sx(xDest), t.Sy(yDest), destWidth, destHeight, &src, index);
    return f.height;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
    auto dc = GetDc(hdc);
    if (!dc || !dc->bitmapObject || !dc->bitmapObject->dib || !colors) return 0;
    const auto& table = dc->bitmapObject->colors;
    UINT n = 0;
    for (UINT i = start; i < table.size() && n < count; ++i) colors[n++] = table[i];
    return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
    auto dc = GetDc(hdc);
    if (!dc || !dc->bitmapObject || !dc->bitmapObject->dib || !colors) return 0;
    auto& table = dc->bitmapObject->colors;
    UINT n = 0;
    for (UINT i = start; i < table.size() && n < count; ++i) table[i] = colors[n++];
    dc->bitmapObject->PullBits();
    return n;
}
