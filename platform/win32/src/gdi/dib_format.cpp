// Pixel format conversions of device-independent bitmaps.
#include "dib_format.h"

#include <bit>
#include <cstring>

#include "win32/device_context.h"
#include "win32/gdi_objects.h"

namespace win32::detail {
namespace {

DWORD Channel(DWORD v, DWORD mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const DWORD max = (bits >= 32) ? 0xFFFFFFFF : ((1u << bits) - 1);
    const DWORD c = (v & mask) >> shift;
    return static_cast<DWORD>((static_cast<unsigned long long>(c) * 255 + max / 2) / max);
}

DWORD Unchannel(DWORD c, DWORD mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const DWORD max = (bits >= 32) ? 0xFFFFFFFF : ((1u << bits) - 1);
    const DWORD v = static_cast<DWORD>((static_cast<unsigned long long>(c) * max + 127) / 255);
    return (v << shift) & mask;
}

DWORD Nearest(const std::vector<DWORD>& palette, DWORD p) {
    DWORD best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const DWORD q = palette[i];
        if (q == p) return static_cast<DWORD>(i);
        long dr = long((q >> 16) & 0xFF) - long((p >> 16) & 0xFF);
        long dg = long((q >> 8) & 0xFF) - long((p >> 8) & 0xFF);
        long db = long(q & 0xFF) - long(p & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<DWORD>(i);
        }
    }
    return best;
}

void DefaultMasks(WORD bpp, DWORD* masks) {
    if (bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
}

}  // namespace

std::vector<DWORD> DefaultColorTable(WORD bpp) {
    std::vector<DWORD> t;
    if (bpp == 1) return {0x000000, 0xFFFFFF};
    // The 16 colours of the VGA palette.
    static constexpr DWORD kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    t.assign(kVga, kVga + 16);
    if (bpp == 4) return t;
    // 8 bits: the VGA colours, a 6 x 6 x 6 colour cube, then 24 greys.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) t.push_back(DWORD(r * 51) << 16 | DWORD(g * 51) << 8 | DWORD(b * 51));
    for (int i = 0; i < 24; ++i) {
        DWORD v = static_cast<DWORD>(8 + i * 10);
        t.push_back(v << 16 | v << 8 | v);
    }
    return t;
}

bool DibFormat::FromInfo(const BITMAPINFO* info, UINT usage, HDC hdc, DibFormat* out) {
    if (!info) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return false;
    if (h.biWidth > 0x8000 || h.biHeight > 0x8000 || h.biHeight < -0x8000) return false;
    DibFormat f;
    f.width = h.biWidth;
    f.topDown = h.biHeight < 0;
    f.height = f.topDown ? -h.biHeight : h.biHeight;
    f.bpp = h.biBitCount;
    f.compression = h.biCompression;
    switch (f.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    if (f.compression != BI_RGB && !(f.compression == BI_BITFIELDS && (f.bpp == 16 || f.bpp == 32))) return false;
    f.stride = Stride(f.width, f.bpp);
    const BYTE* table = reinterpret_cast<const BYTE*>(info) + h.biSize;
    if (f.compression == BI_BITFIELDS) {
        // The masks follow a plain header; larger headers carry them inside.
        const BYTE* m = h.biSize >= 52 ? reinterpret_cast<const BYTE*>(info) + sizeof(BITMAPINFOHEADER) : table;
        std::memcpy(f.masks, m, sizeof(f.masks));
    } else if (f.bpp >= 16) {
        DefaultMasks(f.bpp, f.masks);
    }
    if (f.bpp <= 8) {
        DWORD count = h.biClrUsed ? h.biClrUsed : (1u << f.bpp);
        if (count > (1u << f.bpp)) count = 1u << f.bpp;
        if (usage == DIB_PAL_COLORS) {
            std::vector<PALETTEENTRY> entries(256);
            HPALETTE pal = hdc ? static_cast<HPALETTE>(GetCurrentObject(hdc, OBJ_PAL)) : nullptr;
            if (!pal) pal = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
            UINT n = GetPaletteEntries(pal, 0, 256, entries.data());
            const WORD* idx = reinterpret_cast<const WORD*>(table);
            for (DWORD i = 0; i < count; ++i) {
                const PALETTEENTRY e = idx[i] < n ? entries[idx[i]] : PALETTEENTRY{0, 0, 0, 0};
                f.palette.push_back(DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue);
            }
        } else {
            const RGBQUAD* q = reinterpret_cast<const RGBQUAD*>(table);
            for (DWORD i = 0; i < count; ++i) f.palette.push_back(ColorTableEntry(q[i]));
        }
    }
    *out = std::move(f);
    return true;
}

DibFormat DibFormat::Of(const BitmapObject& b) {
    DibFormat f;
    f.width = b.width;
    f.height = b.height;
    f.topDown = b.topDown;
    f.bpp = b.bitsPixel;
    f.compression = b.compression;
    f.stride = b.stride;
    for (const RGBQUAD& q : b.colors) f.palette.push_back(ColorTableEntry(q));
    std::memcpy(f.masks, b.masks, sizeof(f.masks));
    return f;
}

DWORD DibFormat::Read(const BYTE* row, LONG x) const {
    switch (bpp) {
    case 1: {
        DWORD i = (row[x >> 3] >> (7 - (x & 7))) & 1;
        return i < palette.size() ? palette[i] : 0;
    }
    case 4: {
        DWORD i = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
        return i < palette.size() ? palette[i] : 0;
    }
    case 8: {
        DWORD i = row[x];
        return i < palette.size() ? palette[i] : 0;
    }
    case 16: {
        DWORD v = row[2 * x] | (DWORD(row[2 * x + 1]) << 8);
        return Channel(v, masks[0]) << 16 | Channel(v, masks[1]) << 8 | Channel(v, masks[2]);
    }
    case 24: return DWORD(row[3 * x + 2]) << 16 | DWORD(row[3 * x + 1]) << 8 | row[3 * x];
    default: {
        DWORD v;
        std::memcpy(&v, row + 4 * x, 4);
        if (compression == BI_RGB) return v;  // the reserved byte comes along (alpha)
        return Channel(v, masks[0]) << 16 | Channel(v, masks[1]) << 8 | Channel(v, masks[2]);
    }
    }
}

void DibFormat::Write(BYTE* row, LONG x, DWORD p) const {
    const DWORD r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    switch (bpp) {
    case 1: {
        DWORD i = Nearest(palette, p & 0xFFFFFF) & 1;
        BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<BYTE>(i ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
        break;
    }
    case 4: {
        DWORD i = Nearest(palette, p & 0xFFFFFF) & 0xF;
        BYTE& cell = row[x >> 1];
        cell = static_cast<BYTE>((x & 1) ? ((cell & 0xF0) | i) : ((cell & 0x0F) | (i << 4)));
        break;
    }
    case 8: row[x] = static_cast<BYTE>(Nearest(palette, p & 0xFFFFFF)); break;
    case 16: {
        DWORD v = Unchannel(r, masks[0]) | Unchannel(g, masks[1]) | Unchannel(b, masks[2]);
        row[2 * x] = static_cast<BYTE>(v);
        row[2 * x + 1] = static_cast<BYTE>(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = static_cast<BYTE>(b);
        row[3 * x + 1] = static_cast<BYTE>(g);
        row[3 * x + 2] = static_cast<BYTE>(r);
        break;
    default: {
        DWORD v = compression == BI_RGB ? p : (Unchannel(r, masks[0]) | Unchannel(g, masks[1]) | Unchannel(b, masks[2]));
        std::memcpy(row + 4 * x, &v, 4);
        break;
    }
    }
}

void DibFormat::DecodeRow(const BYTE* row, DWORD* out, LONG count) const {
    for (LONG x = 0; x < count; ++x) out[x] = Read(row, x);
}

void DibFormat::EncodeRow(const DWORD* in, BYTE* row, LONG count) const {
    for (LONG x = 0; x < count; ++x) Write(row, x, in[x]);
}

// Memory row r of a DIB is top-down row RowOfScan(r), and the other way round.
void BitmapObject::PullBits() {
    if (!Shadowed()) return;
    DibFormat f = DibFormat::Of(*this);
    for (LONG y = 0; y < height; ++y) f.DecodeRow(bits.get() + f.RowOfScan(y) * stride, surface->Row(y), width);
}

void BitmapObject::PushBits() {
    if (!Shadowed()) return;
    DibFormat f = DibFormat::Of(*this);
    for (LONG y = 0; y < height; ++y) f.EncodeRow(surface->Row(y), bits.get() + f.RowOfScan(y) * stride, width);
}

}  // namespace win32::detail
