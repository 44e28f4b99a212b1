// Creating bitmaps and DIB sections.
#include <cstring>

#include "dib_format.h"
#include "win32/bitmaps.h"
#include "win32/error_codes.h"

using namespace win32::detail;

namespace {

constexpr int kMaxDimension = 0x8000;

std::shared_ptr<BitmapObject> NewDdb(int width, int height, bool monochrome) {
    auto b = std::make_shared<BitmapObject>();
    b->width = width;
    b->height = height;
    b->bitsPixel = monochrome ? 1 : 32;
    b->stride = ((width * b->bitsPixel + 15) / 16) * 2;
    b->surface = std::make_shared<Surface>(width, height);
    b->surface->monochrome = monochrome;
    return b;
}

// Device-dependent bits: rows word-aligned, 1 bit per pixel (set = white) or 0x00RRGGBB words.
void ReadDdbBits(BitmapObject& b, const BYTE* bits, std::size_t size) {
    for (int y = 0; y < b.height; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(b.stride);
        if (rowStart + static_cast<std::size_t>(b.stride) > size) return;
        const BYTE* row = bits + rowStart;
        DWORD* out = b.surface->Row(y);
        for (int x = 0; x < b.width; ++x) {
            if (b.bitsPixel == 1) out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFF : 0;
            else std::memcpy(&out[x], row + 4 * x, 4), out[x] &= 0xFFFFFF;
        }
    }
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension || planes != 1 ||
        (bitsPerPixel != 1 && bitsPerPixel != 32 && bitsPerPixel != 24 && bitsPerPixel != 16 && bitsPerPixel != 8 &&
         bitsPerPixel != 4)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An empty bitmap is the stock 1 x 1 monochrome one.
    if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    auto b = NewDdb(width, height, bitsPerPixel == 1);
    if (bits && (bitsPerPixel == 1 || bitsPerPixel == 32))
        ReadDdbBits(*b, static_cast<const BYTE*>(bits), static_cast<std::size_t>(b->stride) * height);
    return CreateBitmapHandle(std::move(b));
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
    if (!bm) return nullptr;
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    auto dc = GetDc(hdc);
    if (!dc || width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const bool mono = dc->surface && dc->surface->monochrome;
    if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    return CreateBitmapHandle(NewDdb(width, height, mono));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    if (bits) *bits = nullptr;
    DibFormat f;
    if (section || !DibFormat::FromInfo(info, usage, hdc, &f)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto b = std::make_shared<BitmapObject>();
    b->width = f.width;
    b->height = f.height;
    b->bitsPixel = f.bpp;
    b->dib = true;
    b->topDown = f.topDown;
    b->stride = f.stride;
    b->compression = f.compression;
    std::memcpy(b->masks, f.masks, sizeof(b->masks));
    for (DWORD p : f.palette) b->colors.push_back(RGBQUAD{BYTE(p), BYTE(p >> 8), BYTE(p >> 16), 0});
    b->bitsSize = f.ImageSize();
    b->bits.reset(new BYTE[b->bitsSize]());
    if (f.bpp == 32 && f.compression == BI_RGB) {
        // 32-bit sections are drawn on directly.
        auto* rows = reinterpret_cast<DWORD*>(b->bits.get());
        b->surface = std::make_shared<Surface>(rows, f.width, f.height, f.topDown ? f.width : -f.width);
        b->direct = true;
    } else {
        b->surface = std::make_shared<Surface>(f.width, f.height);
        b->direct = false;
        b->PullBits();
    }
    void* p = b->bits.get();
    HBITMAP h = CreateBitmapHandle(std::move(b));
    if (bits) *bits = p;
    return h;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    if (!header) return nullptr;
    const LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP b = hdc ? CreateCompatibleBitmap(hdc, header->biWidth, height)
                    : CreateBitmap(header->biWidth, height, 1, 1, nullptr);
    if (!b) return nullptr;
    if ((init & CBM_INIT) && bits && info) SetDIBits(hdc, b, 0, static_cast<UINT>(height), bits, info, usage);
    return b;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    auto b = BitmapOf(bitmap);
    if (!b) return 0;
    const LONG total = b->stride * b->height;
    if (!bits) return total;
    if (b->dib) {
        LONG n = size < static_cast<LONG>(b->bitsSize) ? size : static_cast<LONG>(b->bitsSize);
        std::memcpy(bits, b->bits.get(), static_cast<std::size_t>(n > 0 ? n : 0));
        return n > 0 ? n : 0;
    }
    BYTE* out = static_cast<BYTE*>(bits);
    LONG written = 0;
    for (int y = 0; y < b->height && written + b->stride <= size; ++y) {
        BYTE* row = out + written;
        std::memset(row, 0, static_cast<std::size_t>(b->stride));
        const DWORD* in = b->surface->Row(y);
        for (int x = 0; x < b->width; ++x) {
            if (b->bitsPixel == 1) {
                if (in[x] & 0xFFFFFF) row[x >> 3] = static_cast<BYTE>(row[x >> 3] | (0x80 >> (x & 7)));
            } else {
                DWORD v = in[x] & 0xFFFFFF;
                std::memcpy(row + 4 * x, &v, 4);
            }
        }
        written += b->stride;
    }
    return written;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
    auto b = BitmapOf(bitmap);
    if (!b || !bits) return 0;
    if (b->dib) {
        std::size_t n = size < b->bitsSize ? size : b->bitsSize;
        std::memcpy(b->bits.get(), bits, n);
        b->PullBits();
        return static_cast<LONG>(n);
    }
    ReadDdbBits(*b, static_cast<const BYTE*>(bits), size);
    return static_cast<LONG>(size);
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size) {
    auto b = BitmapOf(bitmap);
    if (!b || !size) return FALSE;
    *size = b->dimension;
    return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP bitmap, int width, int height, LPSIZE previous) {
    auto b = BitmapOf(bitmap);
    if (!b) return FALSE;
    if (previous) *previous = b->dimension;
    b->dimension = SIZE{width, height};
    return TRUE;
}
