// Bitmap bytes through the one DIB reader: as a bitmap file loaded with LoadImageW
// (LR_LOADFROMFILE) from a mapped drive, and as a bitmap resource of the executable (the
// bytes after a file header, or all of them when there is none). Plain and as a DIB section
// with the 3-D colour mapping. What loads has a sane size and reads back whole through
// GetDIBits; what does not load fails with ERROR_INVALID_DATA.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "qvtest/files.h"
#include "qvtest/modules.h"
#include "qvtest/reset.h"
#include "win32/bitmaps.h"
#include "win32/device_context.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/resources.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Images whose header claims more pixels than this are loaded but not read back, so that
// run-length images of a few bytes keep the runs fast.
constexpr long long kReadBackPixels = 1 << 20;

void Examine(HBITMAP bitmap, const char* what) {
    (void)what;
    if (!bitmap) {
        Check(GetLastError() == static_cast<DWORD>(ERROR_INVALID_DATA));
        return;
    }
    BITMAP bm{};
    Check(GetObjectW(bitmap, sizeof(bm), &bm) >= static_cast<int>(sizeof(bm)));
    Check(bm.bmWidth > 0 && bm.bmHeight > 0 && bm.bmWidth <= 0x8000 && bm.bmHeight <= 0x8000);
    if (static_cast<long long>(bm.bmWidth) * bm.bmHeight <= kReadBackPixels) {
        std::vector<DWORD> px(static_cast<std::size_t>(bm.bmWidth) * static_cast<std::size_t>(bm.bmHeight));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = bm.bmWidth;
        info.bmiHeader.biHeight = -bm.bmHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC dc = CreateCompatibleDC(nullptr);
        Check(GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), px.data(), &info, DIB_RGB_COLORS) == bm.bmHeight);
        DeleteDC(dc);
    }
    Check(DeleteObject(bitmap) != FALSE);
}

// A .res image holding `dib` as bitmap 1.
std::vector<BYTE> Resources(const std::uint8_t* dib, std::size_t size) {
    std::vector<BYTE> r;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) r.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    auto entry = [&](std::uint32_t type, std::uint32_t name, const std::uint8_t* data, std::size_t n) {
        put32(static_cast<std::uint32_t>(n));
        put32(32);
        put32(0xFFFF | (type << 16));
        put32(0xFFFF | (name << 16));
        put32(0);
        put32(0x1030 | (0x0409u << 16));
        put32(0);
        put32(0);
        r.insert(r.end(), data, data + n);
        while (r.size() % 4) r.push_back(0);
    };
    entry(0, 0, nullptr, 0);
    entry(2, 1, dib, size);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool started = false;
    if (!started) {
        qvtest::ResetPlatform();
        started = true;
    }
    const bool file = size >= 2 && data[0] == 'B' && data[1] == 'M';
    const std::size_t dibAt = file ? 14 : 0;
    if (size >= dibAt + 12) {
        // The claimed size, from a core header or a larger one.
        const std::uint8_t* h = data + dibAt;
        long long w = 0, hgt = 0;
        if (Le32(h) == 12) {
            w = h[4] | (h[5] << 8);
            hgt = h[6] | (h[7] << 8);
        } else if (size >= dibAt + 16) {
            w = static_cast<std::int32_t>(Le32(h + 4));
            hgt = static_cast<std::int32_t>(Le32(h + 8));
        }
        if (hgt < 0) hgt = -hgt;
        if (w > 0 && hgt > 0 && w * hgt > (1 << 22)) return 0;  // keeps the runs fast
    }
    static const UINT kFlags[] = {0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS};

    if (file) {
        static const std::string path = qvtest::RealPath(u"C:\\fuzz.bmp");
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        for (UINT flags : kFlags) {
            SetLastError(0);
            Examine(static_cast<HBITMAP>(LoadImageW(nullptr, u"C:\\fuzz.bmp", IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE)),
                    "file");
        }
    }
    const std::size_t dibSize = size >= dibAt ? size - dibAt : 0;
    const std::vector<BYTE> res = Resources(data + (size >= dibAt ? dibAt : 0), dibSize);
    qvtest::SetHostResources(res.data(), res.size());
    for (UINT flags : kFlags) {
        SetLastError(0);
        HBITMAP b = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_BITMAP, 0, 0, flags));
        if (!b && dibSize == 0) continue;  // an empty resource
        Examine(b, "resource");
    }
    qvtest::SetHostResources(nullptr, 0);
    return 0;
}
