// The one reader of DIB headers and rows, for resources and bitmap files alike.
#include "dib_reader.h"

#include <algorithm>
#include <cstring>

namespace win32::detail {
namespace {

using U64 = unsigned long long;

constexpr WORD kFileType = 0x4D42;  // "BM"

WORD Le16(std::span<const BYTE> b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }
DWORD Le32(std::span<const BYTE> b, std::size_t at) {
    return DWORD(b[at]) | (DWORD(b[at + 1]) << 8) | (DWORD(b[at + 2]) << 16) | (DWORD(b[at + 3]) << 24);
}

struct Header {
    U64 size = 0;
    bool core = false;
    LONG width = 0;
    long long height = 0;  // signed: negative for top-down rows
    WORD planes = 0;
    WORD bpp = 0;
    DWORD compression = BI_RGB;
    DWORD sizeImage = 0;
    DWORD clrUsed = 0;
    bool masksInside = false;
    DWORD masks[3] = {0, 0, 0};
};

std::optional<Header> ReadHeader(std::span<const BYTE> b) {
    if (b.size() < 4) return std::nullopt;
    Header h;
    h.size = Le32(b, 0);
    if (h.size == sizeof(BITMAPCOREHEADER)) {
        if (b.size() < h.size) return std::nullopt;
        h.core = true;
        h.width = Le16(b, 4);
        h.height = Le16(b, 6);
        h.planes = Le16(b, 8);
        h.bpp = Le16(b, 10);
        return h;
    }
    // The 40-byte header and its extensions with masks (52, 56), V4 (108) and V5 (124).
    if (h.size != 40 && h.size != 52 && h.size != 56 && h.size != sizeof(BITMAPV4HEADER) &&
        h.size != sizeof(BITMAPV5HEADER))
        return std::nullopt;
    if (b.size() < h.size) return std::nullopt;
    h.width = static_cast<LONG>(Le32(b, 4));
    h.height = static_cast<LONG>(Le32(b, 8));
    h.planes = Le16(b, 12);
    h.bpp = Le16(b, 14);
    h.compression = Le32(b, 16);
    h.sizeImage = Le32(b, 20);
    h.clrUsed = Le32(b, 32);
    if (h.size >= 52) {
        h.masksInside = true;
        for (int i = 0; i < 3; ++i) h.masks[i] = Le32(b, 40 + 4 * static_cast<std::size_t>(i));
    }
    return h;
}

bool DepthAndCompressionFit(const Header& h, bool topDown) {
    if (h.core) return h.bpp == 1 || h.bpp == 4 || h.bpp == 8 || h.bpp == 24;
    switch (h.compression) {
        case BI_RGB:
            return h.bpp == 1 || h.bpp == 4 || h.bpp == 8 || h.bpp == 16 || h.bpp == 24 || h.bpp == 32;
        case BI_BITFIELDS: return h.bpp == 16 || h.bpp == 32;
        // Compressed images are always bottom-up.
        case BI_RLE8: return h.bpp == 8 && !topDown;
        case BI_RLE4: return h.bpp == 4 && !topDown;
        default: return false;
    }
}

// Decodes run-length rows into zeroed uncompressed rows (scan order, bottom-up). Pixels
// that runs or deltas put outside the image are dropped. False for an escape or an
// absolute run that the data cuts short; data that ends between codes leaves the rest 0.
bool DecodeRunLength(std::span<const BYTE> in, bool rle4, LONG width, LONG height, U64 stride,
                     std::vector<BYTE>& out) {
    out.assign(static_cast<std::size_t>(stride * static_cast<U64>(height)), 0);
    U64 x = 0, y = 0;
    const U64 w = static_cast<U64>(width), h = static_cast<U64>(height);
    auto put = [&](BYTE v) {
        if (x < w && y < h) {
            BYTE* row = out.data() + y * stride;
            if (rle4) {
                BYTE& cell = row[x >> 1];
                cell = static_cast<BYTE>((x & 1) ? ((cell & 0xF0) | (v & 0xF)) : ((cell & 0x0F) | (v << 4)));
            } else {
                row[x] = v;
            }
        }
        ++x;
    };
    std::size_t i = 0;
    while (y < h) {
        if (i == in.size()) return true;
        if (in.size() - i < 2) return false;
        const BYTE count = in[i], value = in[i + 1];
        i += 2;
        if (count) {
            if (x >= w) {
                x += count;  // wholly past the row's end
                continue;
            }
            for (unsigned k = 0; k < count; ++k) put(rle4 ? ((k & 1) ? (value & 0xF) : (value >> 4)) : value);
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1: return true;  // end of bitmap
            case 2:               // delta
                if (in.size() - i < 2) return false;
                x += in[i];
                y += in[i + 1];
                i += 2;
                break;
            default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
                const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
                if (in.size() - i < bytes) return false;
                for (unsigned k = 0; k < value; ++k) {
                    const BYTE b = in[i + (rle4 ? k / 2 : k)];
                    put(rle4 ? ((k & 1) ? (b & 0xF) : (b >> 4)) : b);
                }
                const std::size_t padded = (bytes + 1) & ~std::size_t{1};
                i += std::min(padded, in.size() - i);
                break;
            }
        }
    }
    return true;
}

std::optional<ReadDib> ReadAt(std::span<const BYTE> block, std::optional<U64> bitsOffset) {
    auto header = ReadHeader(block);
    if (!header) return std::nullopt;
    const Header& h = *header;
    const bool topDown = h.height < 0;
    const long long rows = topDown ? -h.height : h.height;
    if (h.width <= 0 || h.width > kMaxDibSide || rows <= 0 || rows > kMaxDibSide || h.planes != 1) return std::nullopt;
    if (!DepthAndCompressionFit(h, topDown)) return std::nullopt;

    // Masks follow a 40-byte header; larger headers carry them inside.
    const bool bitfields = h.compression == BI_BITFIELDS;
    const U64 maskBytes = (bitfields && !h.masksInside) ? 12 : 0;
    U64 colours = 0;
    if (h.core) {
        colours = h.bpp <= 8 ? (1ull << h.bpp) : 0;
    } else if (h.bpp <= 8) {
        colours = h.clrUsed ? h.clrUsed : (1ull << h.bpp);
        if (colours > (1ull << h.bpp)) return std::nullopt;
    } else {
        // An optional table for palette devices; skipped, but it must be there.
        colours = h.clrUsed;
        if (colours > 256) return std::nullopt;
    }
    const U64 entry = h.core ? 3 : 4;
    const U64 tableAt = h.size + maskBytes;
    const U64 tableEnd = tableAt + colours * entry;
    if (tableEnd > block.size()) return std::nullopt;
    const U64 bitsAt = bitsOffset ? *bitsOffset : tableEnd;
    if (bitsAt < tableEnd || bitsAt > block.size()) return std::nullopt;
    const U64 available = block.size() - bitsAt;

    const U64 stride = ((static_cast<U64>(h.width) * h.bpp + 31) / 32) * 4;
    const U64 imageSize = stride * static_cast<U64>(rows);

    ReadDib dib;
    const bool runLength = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (runLength) {
        if (static_cast<U64>(h.width) * static_cast<U64>(rows) > kMaxRunLengthPixels) return std::nullopt;
        const U64 compressed = h.sizeImage ? h.sizeImage : available;
        if (compressed > available) return std::nullopt;
        if (!DecodeRunLength(block.subspan(static_cast<std::size_t>(bitsAt), static_cast<std::size_t>(compressed)),
                             h.compression == BI_RLE4, h.width, static_cast<LONG>(rows), stride, dib.decoded))
            return std::nullopt;
    } else {
        if (imageSize > available) return std::nullopt;
        dib.source = block.subspan(static_cast<std::size_t>(bitsAt), static_cast<std::size_t>(imageSize));
    }

    // The equivalent 40-byte form, with room for masks and a full table.
    dib.info.assign((sizeof(BITMAPINFOHEADER) + 12 + 256 * sizeof(RGBQUAD)) / 4, 0);
    BITMAPINFOHEADER out{};
    out.biSize = sizeof(BITMAPINFOHEADER);
    out.biWidth = h.width;
    out.biHeight = static_cast<LONG>(h.height);
    out.biPlanes = 1;
    out.biBitCount = h.bpp;
    out.biCompression = bitfields ? BI_BITFIELDS : BI_RGB;
    out.biClrUsed = h.bpp <= 8 ? static_cast<DWORD>(colours) : 0;
    auto* bytes = reinterpret_cast<BYTE*>(dib.info.data());
    std::memcpy(bytes, &out, sizeof(out));
    if (bitfields) {
        DWORD masks[3];
        for (int i = 0; i < 3; ++i)
            masks[i] = h.masksInside ? h.masks[i] : Le32(block, h.size + 4 * static_cast<std::size_t>(i));
        std::memcpy(bytes + sizeof(out), masks, sizeof(masks));
    } else if (h.bpp <= 8) {
        auto* table = reinterpret_cast<RGBQUAD*>(bytes + sizeof(out));
        for (U64 i = 0; i < colours; ++i) {
            const std::size_t at = static_cast<std::size_t>(tableAt + i * entry);
            table[i] = RGBQUAD{block[at], block[at + 1], block[at + 2], 0};
        }
    }
    if (!DibFormat::FromInfo(dib.Info(), DIB_RGB_COLORS, nullptr, &dib.format)) return std::nullopt;
    return dib;
}

}  // namespace

std::optional<ReadDib> ReadPackedDib(std::span<const BYTE> block) { return ReadAt(block, std::nullopt); }

std::optional<ReadDib> ReadBitmapFile(std::span<const BYTE> file) {
    if (file.size() < sizeof(BITMAPFILEHEADER) || Le16(file, 0) != kFileType) return std::nullopt;
    const U64 offBits = Le32(file, 10);
    std::optional<U64> bitsAt;
    // A zero offset is taken as rows right after the colour table.
    if (offBits) {
        if (offBits < sizeof(BITMAPFILEHEADER)) return std::nullopt;
        bitsAt = offBits - sizeof(BITMAPFILEHEADER);
    }
    return ReadAt(file.subspan(sizeof(BITMAPFILEHEADER)), bitsAt);
}

}  // namespace win32::detail
