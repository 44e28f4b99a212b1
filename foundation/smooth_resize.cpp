// Area-weighted resampling, and the bitmap's smooth resizing built on it.
#include "foundation/smooth_resize.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "foundation/bitmap.h"
#include "win32/bitmaps.h"
#include "win32/window_dcs.h"

namespace qv {

std::vector<ResampleShare> ResampleShares(std::uint32_t n, std::uint32_t m) {
    std::vector<ResampleShare> table(n);
    std::uint64_t offset = 0;
    for (ResampleShare& entry : table) {
        std::uint64_t s = offset + m;
        if (s > n) {
            // The entry straddles a boundary of the other grid.
            entry.share = static_cast<std::uint32_t>(n - offset);
            entry.next = static_cast<std::uint32_t>(s - n);
            entry.boundary = true;
            s -= n;
        } else {
            entry.share = m;
            if (s == n) {
                entry.boundary = true;
                s = 0;
            }
        }
        offset = s;
    }
    return table;
}

namespace {

bool Fits(std::size_t size, std::uint32_t w, std::uint32_t h) {
    return w <= kMaxResampleSide && h <= kMaxResampleSide && Rgb24ImageSize(w, h) <= size;
}

}  // namespace

bool ShrinkRgb24(const BYTE* src, std::size_t srcSize, std::uint32_t srcW, std::uint32_t srcH, BYTE* dst,
                 std::size_t dstSize, std::uint32_t dstW, std::uint32_t dstH) {
    if (dstW > srcW || dstH > srcH || !Fits(srcSize, srcW, srcH) || !Fits(dstSize, dstW, dstH)) return false;
    if (dstW == 0 || dstH == 0) return true;
    const std::vector<ResampleShare> xs = ResampleShares(srcW, dstW);
    const std::vector<ResampleShare> ys = ResampleShares(srcH, dstH);
    const std::uint64_t srcStride = Rgb24Stride(srcW), dstStride = Rgb24Stride(dstW);
    // Each destination pixel collects srcW x srcH units of area: at most 255 * 65535^2.
    const std::uint64_t area = std::uint64_t{srcW} * srcH;
    const std::size_t channels = std::size_t{dstW} * 3;
    std::vector<std::uint64_t> current(channels), next(channels);
    std::uint32_t row = 0;
    for (std::uint32_t sy = 0; sy < srcH && row < dstH; ++sy) {
        const ResampleShare& y = ys[sy];
        const BYTE* p = src + sy * srcStride;
        std::uint32_t x = 0;
        for (std::uint32_t sx = 0; sx < srcW && x < dstW; ++sx, p += 3) {
            const ResampleShare& c = xs[sx];
            const bool crossCol = c.next > 0 && x + 1 < dstW;
            const bool crossRow = y.next > 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint64_t v = p[k];
                current[3 * x + k] += v * c.share * y.share;
                if (crossCol) current[3 * (x + 1) + k] += v * c.next * y.share;
                if (crossRow) {
                    next[3 * x + k] += v * c.share * y.next;
                    if (crossCol) next[3 * (x + 1) + k] += v * c.next * y.next;
                }
            }
            if (c.boundary) ++x;
        }
        if (y.boundary) {
            BYTE* out = dst + row * dstStride;
            for (std::size_t i = 0; i < channels; ++i) out[i] = static_cast<BYTE>(current[i] / area);
            current.swap(next);
            std::fill(next.begin(), next.end(), 0);
            ++row;
        }
    }
    return true;
}

bool EnlargeRgb24(const BYTE* src, std::size_t srcSize, std::uint32_t srcW, std::uint32_t srcH, BYTE* dst,
                  std::size_t dstSize, std::uint32_t dstW, std::uint32_t dstH) {
    if (dstW < srcW || dstH < srcH || !Fits(srcSize, srcW, srcH) || !Fits(dstSize, dstW, dstH)) return false;
    if (srcW == 0 || srcH == 0) return true;
    const std::vector<ResampleShare> xs = ResampleShares(dstW, srcW);
    const std::vector<ResampleShare> ys = ResampleShares(dstH, srcH);
    const std::uint64_t srcStride = Rgb24Stride(srcW), dstStride = Rgb24Stride(dstW);
    const std::uint64_t area = std::uint64_t{srcW} * srcH;
    std::uint32_t sy = 0;
    for (std::uint32_t dy = 0; dy < dstH && sy < srcH; ++dy) {
        const ResampleShare& y = ys[dy];
        const BYTE* upper = src + sy * srcStride;
        if (y.boundary) ++sy;
        // The lower row is read only when this row straddles into it, which never happens at the last row.
        const bool crossRow = y.next > 0 && sy < srcH;
        const BYTE* lower = crossRow ? src + sy * srcStride : upper;
        BYTE* out = dst + dy * dstStride;
        std::uint32_t sx = 0;
        for (std::uint32_t dx = 0; dx < dstW && sx < srcW; ++dx, out += 3) {
            const ResampleShare& c = xs[dx];
            const std::uint64_t at = std::uint64_t{sx} * 3;
            if (c.boundary) ++sx;
            const bool crossCol = c.next > 0 && sx < srcW;
            const std::uint64_t nextAt = std::uint64_t{sx} * 3;
            for (std::size_t k = 0; k < 3; ++k) {
                std::uint64_t v = std::uint64_t{upper[at + k]} * c.share * y.share;
                if (crossCol) v += std::uint64_t{upper[nextAt + k]} * c.next * y.share;
                if (crossRow) {
                    v += std::uint64_t{lower[at + k]} * c.share * y.next;
                    if (crossCol) v += std::uint64_t{lower[nextAt + k]} * c.next * y.next;
                }
                out[k] = static_cast<BYTE>(v / area);
            }
        }
    }
    return true;
}

}  // namespace qv

// The resizing members of the library's bitmap, built on the routines above.

float* QV_CBitmap::CreateResampleWeights(int n, int m, bool shrink) {
    if (n < 0 || m < 0) return nullptr;
    const std::vector<qv::ResampleShare> shares =
        qv::ResampleShares(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(m));
    const float denominator = static_cast<float>(shrink ? n : m);
    float* table = new float[2 * static_cast<std::size_t>(n)]();
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const qv::ResampleShare& s = shares[i];
        table[2 * i] = static_cast<float>(s.share) / denominator;
        if (s.next > 0)
            table[2 * i + 1] = static_cast<float>(s.next) / denominator;
        else if (s.boundary)
            table[2 * i + 1] = -1.0f;
    }
    return table;
}

BITMAPINFO* QV_CBitmap::PrepareRGBBitmapInfo(WORD width, WORD height) {
    const std::uint64_t imageSize = qv::Rgb24ImageSize(width, height);
    if (imageSize > std::numeric_limits<DWORD>::max()) return nullptr;
    BYTE* block = new BYTE[sizeof(BITMAPINFO)]();
    auto* info = reinterpret_cast<BITMAPINFO*>(block);
    BITMAPINFOHEADER& h = info->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(imageSize);
    return info;
}

void QV_CBitmap::ShrinkData(BYTE* src, WORD srcW, WORD srcH, BYTE* dst, WORD dstW, WORD dstH) {
    qv::ShrinkRgb24(src, static_cast<std::size_t>(qv::Rgb24ImageSize(srcW, srcH)), srcW, srcH, dst,
                    static_cast<std::size_t>(qv::Rgb24ImageSize(dstW, dstH)), dstW, dstH);
}

void QV_CBitmap::EnlargeData(BYTE* src, WORD srcW, WORD srcH, BYTE* dst, WORD dstW, WORD dstH) {
    qv::EnlargeRgb24(src, static_cast<std::size_t>(qv::Rgb24ImageSize(srcW, srcH)), srcW, srcH, dst,
                     static_cast<std::size_t>(qv::Rgb24ImageSize(dstW, dstH)), dstW, dstH);
}

namespace {

struct InfoDeleter {
    void operator()(BITMAPINFO* info) const { delete[] reinterpret_cast<BYTE*>(info); }
};
using InfoPtr = std::unique_ptr<BITMAPINFO, InfoDeleter>;

struct ScreenDC {
    HDC dc = ::GetDC(nullptr);
    ~ScreenDC() {
        if (dc) ::ReleaseDC(nullptr, dc);
    }
};

}  // namespace

HBITMAP QV_CBitmap::ScaleBitmap(HBITMAP src, WORD cx, WORD cy) {
    BITMAP bm{};
    if (!src || !::GetObjectW(src, sizeof(bm), &bm)) return nullptr;
    const LONG w = bm.bmWidth, h = bm.bmHeight;
    if (w < 0 || h < 0 || w > static_cast<LONG>(qv::kMaxResampleSide) || h > static_cast<LONG>(qv::kMaxResampleSide))
        return nullptr;
    if ((w > cx && h < cy) || (w < cx && h > cy)) return nullptr;
    const WORD srcW = static_cast<WORD>(w), srcH = static_cast<WORD>(h);
    InfoPtr srcInfo(PrepareRGBBitmapInfo(srcW, srcH));
    InfoPtr dstInfo(PrepareRGBBitmapInfo(cx, cy));
    if (!srcInfo || !dstInfo) return nullptr;
    std::unique_ptr<BYTE[]> srcBits(new (std::nothrow) BYTE[srcInfo->bmiHeader.biSizeImage + 1]);
    std::unique_ptr<BYTE[]> dstBits(new (std::nothrow) BYTE[dstInfo->bmiHeader.biSizeImage + 1]());
    if (!srcBits || !dstBits) return nullptr;
    ScreenDC screen;
    if (!screen.dc) return nullptr;
    if (srcH && ::GetDIBits(screen.dc, src, 0, srcH, srcBits.get(), srcInfo.get(), DIB_RGB_COLORS) != srcH)
        return nullptr;
    if (w >= cx && h >= cy)
        ShrinkData(srcBits.get(), srcW, srcH, dstBits.get(), cx, cy);
    else
        EnlargeData(srcBits.get(), srcW, srcH, dstBits.get(), cx, cy);
    srcBits.reset();
    HBITMAP result = ::CreateCompatibleBitmap(screen.dc, cx, cy);
    if (result && cy) ::SetDIBits(screen.dc, result, 0, cy, dstBits.get(), dstInfo.get(), DIB_RGB_COLORS);
    return result;
}

void QV_CBitmap::SmoothBitmapResize(WORD cx, WORD cy) {
    HBITMAP scaled = ScaleBitmap(static_cast<HBITMAP>(m_hObject), cx, cy);
    if (!scaled) return;
    DeleteObject();
    Attach(scaled);
}
