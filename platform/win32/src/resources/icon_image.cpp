// Icon and cursor images: a DIB (BITMAPINFOHEADER with the height doubled, colour table,
// colour rows, AND-mask rows, all bottom-up), cursors preceded by their hot spot.
#include <array>
#include <cstring>

#include "icon_loading.h"
#include "win32/error_codes.h"
#include "win32/icons.h"

namespace win32::detail {
namespace {

constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kBiRgb = 0;

DWORD Dword(std::span<const BYTE> b, std::size_t at) {
    return static_cast<DWORD>(b[at]) | (static_cast<DWORD>(b[at + 1]) << 8) | (static_cast<DWORD>(b[at + 2]) << 16) |
           (static_cast<DWORD>(b[at + 3]) << 24);
}
WORD Word(std::span<const BYTE> b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }

bool IsPng(std::span<const BYTE> b) {
    static constexpr std::array<BYTE, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= kSignature.size() && std::memcmp(b.data(), kSignature.data(), kSignature.size()) == 0;
}

struct DibLayout {
    int width = 0;
    int height = 0;  // of the image, half the header's
    int bits = 0;
    std::size_t colours = 0;
    std::size_t paletteAt = 0;
    std::size_t xorAt = 0;
    std::size_t xorStride = 0;
    std::size_t andAt = 0;
    std::size_t andStride = 0;
};

std::optional<DibLayout> ReadLayout(std::span<const BYTE> dib) {
    if (dib.size() < kInfoHeaderSize) return std::nullopt;
    const DWORD headerSize = Dword(dib, 0);
    if (headerSize < kInfoHeaderSize || headerSize > dib.size()) return std::nullopt;
    const auto width = static_cast<LONG>(Dword(dib, 4));
    const auto doubled = static_cast<LONG>(Dword(dib, 8));
    const WORD planes = Word(dib, 12);
    const WORD bits = Word(dib, 14);
    const DWORD compression = Dword(dib, 16);
    const DWORD clrUsed = Dword(dib, 32);
    if (width <= 0 || width > kMaxIconSide || doubled <= 0 || doubled % 2 != 0 || doubled / 2 > kMaxIconSide)
        return std::nullopt;
    if (planes != 1 || compression != kBiRgb) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    if (bits <= 8 && clrUsed > (1u << bits)) return std::nullopt;

    DibLayout l;
    l.width = width;
    l.height = doubled / 2;
    l.bits = bits;
    l.colours = bits <= 8 ? (clrUsed ? clrUsed : (1u << bits)) : clrUsed;
    l.paletteAt = headerSize;
    l.xorStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    l.andStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    // Sizes are bounded by kMaxIconSide, so none of these sums can overflow.
    l.xorAt = l.paletteAt + l.colours * 4;
    l.andAt = l.xorAt + l.xorStride * l.height;
    const std::size_t end = l.andAt + l.andStride * l.height;
    if (l.colours > (dib.size() / 4) || end > dib.size()) return std::nullopt;
    return l;
}

DWORD PaletteColour(std::span<const BYTE> dib, const DibLayout& l, std::size_t index) {
    if (index >= l.colours) return 0xFF000000;  // an index beyond the table is black
    const std::size_t at = l.paletteAt + index * 4;
    return 0xFF000000 | (static_cast<DWORD>(dib[at + 2]) << 16) | (static_cast<DWORD>(dib[at + 1]) << 8) | dib[at];
}

DWORD ColourAt(std::span<const BYTE> dib, const DibLayout& l, std::size_t row, int x) {
    const std::size_t base = l.xorAt + row * l.xorStride;
    switch (l.bits) {
        case 1: return PaletteColour(dib, l, (dib[base + x / 8] >> (7 - x % 8)) & 1);
        case 4: return PaletteColour(dib, l, (dib[base + x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
        case 8: return PaletteColour(dib, l, dib[base + x]);
        case 24: {
            const std::size_t at = base + static_cast<std::size_t>(x) * 3;
            return 0xFF000000 | (static_cast<DWORD>(dib[at + 2]) << 16) | (static_cast<DWORD>(dib[at + 1]) << 8) |
                   dib[at];
        }
        default: return Dword(dib, base + static_cast<std::size_t>(x) * 4);
    }
}

IconObject DecodeDib(std::span<const BYTE> dib, const DibLayout& l, bool icon) {
    IconObject o = IconObject::Blank(l.width, l.height, icon);
    bool anyAlpha = false;
    for (int y = 0; y < l.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(l.height - 1 - y);  // rows are stored bottom-up
        const std::size_t andBase = l.andAt + row * l.andStride;
        for (int x = 0; x < l.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * l.width + x;
            o.pixels[i] = ColourAt(dib, l, row, x);
            o.mask[i] = (dib[andBase + x / 8] >> (7 - x % 8)) & 1;
            anyAlpha |= (o.pixels[i] >> 24) != 0;
        }
    }
    // A 32-bit image whose alpha bytes are all zero is an old-style image: the mask rules.
    o.hasAlpha = l.bits == 32 && anyAlpha;
    if (l.bits == 32 && !anyAlpha)
        for (DWORD& p : o.pixels) p |= 0xFF000000;
    return o;
}

}  // namespace

std::optional<IconObject> DecodeIconImage(std::span<const BYTE> bits, bool icon) {
    POINT hotSpot{0, 0};
    if (!icon) {
        if (bits.size() < 4) return std::nullopt;
        hotSpot = POINT{Word(bits, 0), Word(bits, 2)};
        bits = bits.subspan(4);
    }
    if (IsPng(bits)) return std::nullopt;  // compressed images are not supported
    auto layout = ReadLayout(bits);
    if (!layout) return std::nullopt;
    IconObject o = DecodeDib(bits, *layout, icon);
    if (!icon) o.hotSpot = hotSpot;
    return o;
}

IconObject ScaleIcon(const IconObject& source, int cx, int cy) {
    if (cx == source.width && cy == source.height) return source;
    IconObject o = source;
    o.width = cx;
    o.height = cy;
    o.pixels.assign(static_cast<std::size_t>(cx) * cy, 0);
    o.mask.assign(static_cast<std::size_t>(cx) * cy, 1);
    for (int y = 0; y < cy; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * source.height / cy);
        for (int x = 0; x < cx; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * source.width / cx);
            const std::size_t i = static_cast<std::size_t>(y) * cx + x;
            o.pixels[i] = source.Pixel(sx, sy);
            o.mask[i] = source.mask[static_cast<std::size_t>(sy) * source.width + sx];
        }
    }
    o.hotSpot = source.isIcon ? POINT{cx / 2, cy / 2}
                              : POINT{static_cast<LONG>(static_cast<long long>(source.hotSpot.x) * cx / source.width),
                                      static_cast<LONG>(static_cast<long long>(source.hotSpot.y) * cy / source.height)};
    return o;
}

void MakeMonochrome(IconObject& icon) {
    for (DWORD& p : icon.pixels) {
        const DWORD r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const bool light = (r * 30 + g * 59 + b * 11) / 100 >= 128;
        p = light ? 0xFFFFFFFF : 0xFF000000;
    }
    icon.hasAlpha = false;
}

}  // namespace win32::detail

using namespace win32::detail;

HICON CreateIconFromResourceEx(PBYTE bits, DWORD size, BOOL icon, DWORD version, int cxDesired, int cyDesired,
                               UINT flags) {
    if (!bits || version < 0x00020000 || version > 0x00030000 || cxDesired < 0 || cyDesired < 0 ||
        cxDesired > kMaxIconSide || cyDesired > kMaxIconSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto image = DecodeIconImage(std::span<const BYTE>(bits, size), icon != FALSE);
    if (!image) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    const int systemSize = icon ? kDefaultIconSize : kDefaultCursorSize;
    const int cx = cxDesired ? cxDesired : ((flags & LR_DEFAULTSIZE) ? systemSize : image->width);
    const int cy = cyDesired ? cyDesired : ((flags & LR_DEFAULTSIZE) ? systemSize : image->height);
    IconObject result = ScaleIcon(*image, cx, cy);
    if (flags & LR_MONOCHROME) MakeMonochrome(result);
    return CreateIconHandle(std::move(result));
}

HICON CreateIconFromResource(PBYTE bits, DWORD size, BOOL icon, DWORD version) {
    return CreateIconFromResourceEx(bits, size, icon, version, 0, 0, LR_DEFAULTSIZE);
}
