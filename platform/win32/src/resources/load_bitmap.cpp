// Bitmaps from RT_BITMAP resources and bitmap files: a packed DIB (header, masks or colour
// table, rows) turned into a device-dependent bitmap or, with LR_CREATEDIBSECTION, a DIB section
// of the same depth; with the LR_ colour replacements and stretching applied.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>

#include "../gdi/dib_format.h"
#include "../gdi/dib_reader.h"
#include "bitmap_loading.h"
#include "resource_handles.h"
#include "win32/bitmaps.h"
#include "win32/detail/bitmap_pixels.h"
#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/gdi_objects.h"
#include "win32/icons.h"
#include "win32/resources.h"

namespace win32::detail {
namespace {

constexpr LONG kMaxSide = kMaxDibSide;

using ResourceDib = ReadDib;

// The colour index (palettised) or pixel of each position, top-down.
PixelImage DecodeValues(const ResourceDib& dib) {
    const DibFormat& f = dib.format;
    PixelImage out = PixelImage::Filled(f.width, f.height, 0);
    for (LONG scan = 0; scan < f.height; ++scan) {
        const BYTE* row = dib.Rows().data() + static_cast<std::size_t>(scan) * static_cast<std::size_t>(f.stride);
        const LONG y = f.RowOfScan(scan);
        for (LONG x = 0; x < f.width; ++x) {
            switch (f.bpp) {
                case 1: out.At(x, y) = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
                case 4: out.At(x, y) = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF; break;
                case 8: out.At(x, y) = row[x]; break;
                default: out.At(x, y) = f.Read(row, x); break;
            }
        }
    }
    return out;
}

// The documented replacements: greys by the 3-D colours, the first pixel's colour by the
// window colour (by the face colour when both are asked for).
struct ColourMap {
    UINT flags = 0;
    DWORD firstColour = 0;
    DWORD operator()(DWORD pixel) const {
        const DWORD rgb = pixel & 0xFFFFFF;
        const DWORD alpha = pixel & 0xFF000000;
        if (flags & LR_LOADTRANSPARENT) {
            if (rgb == firstColour)
                return alpha | PixelFromColor(GetSysColor((flags & LR_LOADMAP3DCOLORS) ? COLOR_3DFACE : COLOR_WINDOW));
        }
        if (flags & LR_LOADMAP3DCOLORS) {
            if (rgb == 0x808080) return alpha | PixelFromColor(GetSysColor(COLOR_3DSHADOW));
            if (rgb == 0xC0C0C0) return alpha | PixelFromColor(GetSysColor(COLOR_3DFACE));
            if (rgb == 0xDFDFDF) return alpha | PixelFromColor(GetSysColor(COLOR_3DLIGHT));
        }
        return pixel;
    }
};

void ApplyColourFlags(ResourceDib& dib, PixelImage& values, UINT flags) {
    if (!(flags & (LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS))) return;
    DibFormat& f = dib.format;
    // "The first pixel" is the first one in the bits: the bottom-left of a bottom-up image.
    const DWORD first = values.At(0, f.RowOfScan(0));
    if (f.bpp <= 8) {
        // Palettised: the table changes, so every pixel using an entry follows it.
        ColourMap map{flags & LR_LOADMAP3DCOLORS, 0};
        for (DWORD& entry : f.palette) entry = map(entry);
        if ((flags & LR_LOADTRANSPARENT) && first < f.palette.size())
            f.palette[first] = PixelFromColor(GetSysColor((flags & LR_LOADMAP3DCOLORS) ? COLOR_3DFACE : COLOR_WINDOW));
        const DWORD headerSize = reinterpret_cast<const BITMAPINFOHEADER*>(dib.info.data())->biSize;
        auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib.info.data()) + headerSize);
        for (std::size_t i = 0; i < f.palette.size(); ++i)
            table[i] = RGBQUAD{BYTE(f.palette[i]), BYTE(f.palette[i] >> 8), BYTE(f.palette[i] >> 16), 0};
        return;
    }
    ColourMap map{flags, first & 0xFFFFFF};
    for (DWORD& p : values.pixels) p = map(p);
}

DWORD ColourOf(const DibFormat& f, DWORD value) {
    if (f.bpp > 8) return value;
    return value < f.palette.size() ? f.palette[value] : 0;
}

HBITMAP MakeDibSection(const ResourceDib& dib, const PixelImage& values) {
    std::vector<DWORD> infoCopy = dib.info;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(infoCopy.data());
    header->biWidth = values.width;
    header->biHeight = dib.format.topDown ? -values.height : values.height;
    header->biSizeImage = 0;
    void* bits = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(infoCopy.data()), DIB_RGB_COLORS, &bits,
                                 nullptr, 0);
    if (!h) return nullptr;
    DibFormat f = dib.format;
    f.width = values.width;
    f.height = values.height;
    f.stride = DibFormat::Stride(f.width, f.bpp);
    auto* out = static_cast<BYTE*>(bits);
    for (LONG scan = 0; scan < f.height; ++scan) {
        BYTE* row = out + static_cast<std::size_t>(scan) * f.stride;
        const LONG y = f.RowOfScan(scan);
        for (LONG x = 0; x < f.width; ++x) {
            const DWORD v = values.At(x, y);
            switch (f.bpp) {
                case 1: if (v & 1) row[x >> 3] = static_cast<BYTE>(row[x >> 3] | (0x80 >> (x & 7))); break;
                case 4: row[x >> 1] = static_cast<BYTE>(row[x >> 1] | ((v & 0xF) << ((x & 1) ? 0 : 4))); break;
                case 8: row[x] = static_cast<BYTE>(v); break;
                default: f.Write(row, x, v); break;
            }
        }
    }
    if (auto b = BitmapOf(h)) b->PullBits();
    return h;
}

HBITMAP MakeBitmap(ResourceDib& dib, int cx, int cy, UINT flags) {
    PixelImage values = DecodeValues(dib);
    ApplyColourFlags(dib, values, flags);
    values = ScalePixels(values, cx ? cx : values.width, cy ? cy : values.height);
    const bool monochrome = (flags & LR_MONOCHROME) || dib.format.bpp == 1;
    if ((flags & LR_CREATEDIBSECTION) && !(flags & LR_MONOCHROME)) return MakeDibSection(dib, values);
    for (DWORD& v : values.pixels) v = ColourOf(dib.format, v);
    return CreateBitmapFromPixels(values, monochrome);
}

// Shared bitmaps, found again by module, name, size and flags while they live.
using SharedKey = std::tuple<std::uintptr_t, ResourceId, int, int, UINT>;
struct SharedBitmaps {
    std::mutex mutex;
    std::map<SharedKey, HBITMAP> bitmaps;
};
SharedBitmaps& Shared() {
    static SharedBitmaps* s = new SharedBitmaps;
    return *s;
}
void ResetSharedBitmaps() {
    std::lock_guard lock(Shared().mutex);
    Shared().bitmaps.clear();
}
ResetRegistration g_reset(reset_order::Graphics, &ResetSharedBitmaps);

HBITMAP LoadUnshared(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags) {
    if (!instance) {
        HBITMAP oem = IS_INTRESOURCE(name) ? CreateOemBitmap(LOWORD(reinterpret_cast<ULONG_PTR>(name))) : nullptr;
        if (!oem) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        if (!cx && !cy && !(flags & (LR_MONOCHROME | LR_CREATEDIBSECTION))) return oem;
        HBITMAP copy = static_cast<HBITMAP>(CopyImage(oem, IMAGE_BITMAP, cx, cy, flags | LR_COPYDELETEORG));
        return copy;
    }
    auto found = FindResourceRef(instance, RT_BITMAP, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (!found) return nullptr;
    auto dib = ReadPackedDib(found->entry->data);
    if (!dib) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return MakeBitmap(*dib, cx, cy, flags);
}

}  // namespace

HBITMAP LoadBitmapImage(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags) {
    if (cx < 0 || cy < 0 || cx > kMaxSide || cy > kMaxSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto id = ResourceId::FromParam(name);
    if (!id) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    if (!(flags & LR_SHARED)) return LoadUnshared(instance, name, cx, cy, flags);
    const SharedKey key{HandleValue(instance), *id, cx, cy, flags & ~LR_SHARED};
    {
        std::lock_guard lock(Shared().mutex);
        auto it = Shared().bitmaps.find(key);
        if (it != Shared().bitmaps.end() && GetGdiObject(it->second, OBJ_BITMAP)) return it->second;
    }
    HBITMAP h = LoadUnshared(instance, name, cx, cy, flags);
    if (!h) return nullptr;
    std::lock_guard lock(Shared().mutex);
    Shared().bitmaps[key] = h;
    return h;
}

namespace {

// A bitmap file read whole; files larger than this are not bitmaps a host loads.
constexpr LONGLONG kMaxBitmapFile = 1ll << 30;

std::optional<std::vector<BYTE>> ReadWholeFile(LPCWSTR path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;  // the last error is the file system's
    std::optional<std::vector<BYTE>> out;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return std::nullopt;
    }
    if (size.QuadPart < 0 || size.QuadPart > kMaxBitmapFile) {
        CloseHandle(file);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return std::nullopt;
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
        if (!ReadFile(file, bytes.data() + done, want, &got, nullptr) || got == 0) break;
        done += got;
    }
    CloseHandle(file);
    bytes.resize(done);
    out = std::move(bytes);
    return out;
}

}  // namespace

HBITMAP LoadBitmapFile(LPCWSTR path, int cx, int cy, UINT flags) {
    if (!path || cx < 0 || cy < 0 || cx > kMaxSide || cy > kMaxSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) return nullptr;
    auto dib = ReadBitmapFile(*bytes);
    if (!dib) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // A file image is never shared: it is read again each time.
    return MakeBitmap(*dib, cx, cy, flags & ~LR_SHARED);
}

}  // namespace win32::detail

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return win32::detail::LoadBitmapImage(instance, name, 0, 0, LR_DEFAULTCOLOR);
}
