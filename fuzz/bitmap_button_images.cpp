// The bitmap button's image conversions over random small bitmaps: ConvertBitmap on a DIB
// section of 1 to 32 bits per pixel (0 x 0 to 64 x 64) with fill points anywhere, and
// CreateBitmapWithState on the same image loaded as a bitmap resource, with any frame state.
//
// Input: mode byte (bit 0: state drawing, bit 1: centre to black, bit 2: focus), depth index,
// width, height, fill-point count, frame state (16 bits), then fill points (two signed bytes
// each) and pixel bytes. ConvertBitmap must hand the same handle back at the same size and, at
// 24 and 32 bits, change only pixels that had one of the three greys it refills from; the
// state image is at least image + 6 in each direction.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "controls/buttons/bitmap_button.h"
#include "qvtest/gdi.h"
#include "qvtest/modules.h"
#include "qvtest/reset.h"
#include "win32/bitmaps.h"
#include "win32/modules.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

class Probe : public QV_CBitmapButton {
public:
    using QV_CBitmapButton::ConvertBitmap;
    using QV_CBitmapButton::CreateBitmapWithState;
};

constexpr int kDepths[] = {1, 2, 4, 8, 16, 24, 32};

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A packed DIB: header, a colour table for palettised depths (entries from the input, biased
// towards the greys the conversion looks for), then the rows.
std::vector<std::uint8_t> PackedDib(int w, int h, int bpp, const std::uint8_t* bytes, std::size_t count) {
    static const COLORREF kGreys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 0)};
    std::vector<std::uint8_t> b;
    const int colours = bpp <= 8 ? (1 << bpp) : 0;
    Put32(b, 40);
    Put32(b, static_cast<unsigned>(w));
    Put32(b, static_cast<unsigned>(h));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(bpp));
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return count ? bytes[at++ % count] : 0; };
    for (int i = 0; i < colours; ++i) {
        const std::uint8_t pick = next();
        const COLORREF c = pick < 160 ? kGreys[pick % 4] : RGB(next(), next(), next());
        b.push_back(GetBValue(c));
        b.push_back(GetGValue(c));
        b.push_back(GetRValue(c));
        b.push_back(0);
    }
    const std::size_t stride = static_cast<std::size_t>((w * bpp + 31) / 32) * 4;
    for (std::size_t i = 0; i < stride * static_cast<std::size_t>(h); ++i) {
        const std::uint8_t v = next();
        // Deep images get runs of the greys, so that regions are large enough to fill.
        b.push_back(bpp >= 24 && v < 128 ? std::uint8_t(v < 40 ? 0xFF : v < 80 ? 0xC0 : 0x80) : v);
    }
    return b;
}

bool IsGrey(COLORREF c) {
    c &= 0xFFFFFF;
    return c == RGB(255, 255, 255) || c == RGB(192, 192, 192) || c == RGB(128, 128, 128);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = (qvtest::ResetPlatform(), true);
    (void)once;
    if (size < 7) return 0;
    const std::uint8_t mode = data[0];
    const int bpp = kDepths[data[1] % 7];
    const int w = data[2] % 65, h = data[3] % 65;
    const int points = data[4] % 13;
    const UINT frameState = data[5] | (UINT(data[6]) << 8);
    std::size_t at = 7;
    Probe button;
    for (int i = 0; i < points && at + 1 < size; ++i, at += 2)
        button.SetFillPoint(CPoint(static_cast<std::int8_t>(data[at]), static_cast<std::int8_t>(data[at + 1])));
    Check(button.GetFillPointCount() <= 10);
    const std::vector<std::uint8_t> dib = PackedDib(w, h, bpp, data + at, size - at);

    if (mode & 1) {
        // As a resource of the executable: loaded with the 3-D colours mapped, drawn in a frame.
        std::vector<std::uint8_t> res(32, 0);
        const std::uint8_t empty[] = {0, 0, 0, 0, 32, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
        std::copy(std::begin(empty), std::end(empty), res.begin());
        Put32(res, static_cast<unsigned>(dib.size()));
        Put32(res, 32);
        Put16(res, 0xFFFF);
        Put16(res, 2);
        Put16(res, 0xFFFF);
        Put16(res, 901);
        Put32(res, 0);
        Put16(res, 0x1030);
        Put16(res, 0x0409);
        Put32(res, 0);
        Put32(res, 0);
        res.insert(res.end(), dib.begin(), dib.end());
        qvtest::SetHostResources(res.data(), res.size());
        CBitmap out;
        button.CreateBitmapWithState(901, frameState, (mode & 4) != 0, out);
        HBITMAP loaded = static_cast<HBITMAP>(
            ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(901), IMAGE_BITMAP, 0, 0, 0));
        BITMAP source{}, made{};
        if (loaded) ::GetObjectW(loaded, sizeof(source), &source);
        Check(out.GetSafeHandle() != nullptr && out.GetBitmap(&made));
        Check(made.bmWidth == source.bmWidth + 6 && made.bmHeight == source.bmHeight + 6);
        if (loaded) ::DeleteObject(loaded);
        qvtest::SetHostResources(nullptr, 0);
        AfxDeleteTempMap();
        return 0;
    }

    void* bits = nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && bits) {
        const std::size_t header = 40 + 4 * static_cast<std::size_t>(bpp <= 8 ? (1 << bpp) : 0);
        const std::size_t stride = static_cast<std::size_t>((w * bpp + 31) / 32) * 4;
        std::copy(dib.begin() + static_cast<std::ptrdiff_t>(header),
                  dib.begin() + static_cast<std::ptrdiff_t>(header + stride * static_cast<std::size_t>(h)),
                  static_cast<std::uint8_t*>(bits));
    }
    const qvtest::Image before = section ? qvtest::CaptureBitmap(section) : qvtest::Image{};
    CBitmap image;
    image.Attach(section);
    button.ConvertBitmap(image, (mode & 2) != 0);
    Check(image.GetSafeHandle() == section);
    if (!section) return 0;
    const qvtest::Image after = qvtest::CaptureBitmap(section);
    Check(after.width == before.width && after.height == before.height);
    if (bpp >= 24)
        for (std::size_t i = 0; i < before.pixels.size(); ++i)
            Check(after.pixels[i] == before.pixels[i] || IsGrey(before.pixels[i]));
    // Temporary framework objects are freed at idle time in a host; here after each input.
    AfxDeleteTempMap();
    return 0;
}
