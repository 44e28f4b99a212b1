// The LED marker's transparent drawing over random bitmaps, backgrounds, positions and
// transparent colours, against a per-pixel reference: inside the bitmap, its pixel unless it
// has the transparent colour, else what was there; outside, what was there. The bitmap itself
// is left unchanged.
//
// Input: width, height (0 to 32), x, y (signed), canvas size (1 to 48 each), a transparent-
// colour selector, then colour bytes. Colours come from a small palette so the transparent
// colour is met often.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controls/indicators/led_marker_wnd.h"
#include "qvtest/gdi.h"
#include "qvtest/reset.h"
#include "win32/bitmaps.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr COLORREF kPalette[] = {RGB(255, 0, 255), RGB(0, 0, 0),   RGB(255, 255, 255), RGB(192, 192, 192),
                                 RGB(255, 0, 0),   RGB(0, 255, 0), RGB(1, 2, 3),       RGB(254, 0, 255)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = (qvtest::ResetPlatform(), true);
    (void)once;
    static long runs = 0;
    ++runs;
    if (size < 7) return 0;
    const int w = data[0] % 33, h = data[1] % 33;
    const int x = static_cast<std::int8_t>(data[2]) % 40, y = static_cast<std::int8_t>(data[3]) % 40;
    const int cw = 1 + data[4] % 48, ch = 1 + data[5] % 48;
    const std::uint8_t pick = data[6];
    const COLORREF transparent = pick < 200 ? kPalette[pick % 8] : RGB(pick, pick / 2, 255 - pick);
    std::size_t at = 7;
    const auto colour = [&]() {
        const std::uint8_t v = at < size ? data[at++] : 0;
        return kPalette[v % 8];
    };

    std::vector<DWORD> pixels(static_cast<std::size_t>(w) * h);
    for (DWORD& p : pixels) {
        const COLORREF c = colour();
        p = (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
    }
    HBITMAP handle = ::CreateBitmap(w, h, 1, 32, nullptr);
    if (handle && !pixels.empty()) ::SetBitmapBits(handle, static_cast<DWORD>(pixels.size() * 4), pixels.data());
    qvtest::Canvas canvas = qvtest::CreateCanvas(cw, ch, RGB(9, 9, 9));
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) ::SetPixel(canvas.dc, i, j, colour());
    const qvtest::Image before = qvtest::CaptureDC(canvas.dc);
    const qvtest::Image bitmapBefore = handle ? qvtest::CaptureBitmap(handle) : qvtest::Image{};

    // A 0 x 0 request gives the 1 x 1 monochrome bitmap; its bits are the mask as they are (no
    // colour is compared), so only colour bitmaps, as LEDs are, have the colour reference.
    BITMAP info{};
    const bool isColour = handle && ::GetObjectW(handle, sizeof(info), &info) && info.bmBitsPixel > 1;
    CBitmap bitmap;
    bitmap.Attach(handle);
    AF_CLEDMarkerWnd::DrawTransparentBitmap(*CDC::FromHandle(canvas.dc), bitmap, x, y, transparent);

    const qvtest::Image after = qvtest::CaptureDC(canvas.dc);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) {
            COLORREF expected = before.At(i, j);
            const int bx = i - x, by = j - y;
            if (handle && bx >= 0 && by >= 0 && bx < bitmapBefore.width && by < bitmapBefore.height) {
                if (!isColour) continue;
                const COLORREF own = bitmapBefore.At(bx, by) & 0xFFFFFF;
                if (own != (transparent & 0xFFFFFF)) expected = own;
            }
            if ((after.At(i, j) & 0xFFFFFF) != (expected & 0xFFFFFF)) {
                std::fprintf(stderr, "pixel %d,%d: drawn %06X, expected %06X (bitmap %dx%d at %d,%d), run %ld\n", i, j,
                             after.At(i, j) & 0xFFFFFF, expected & 0xFFFFFF, w, h, x, y, runs);
                std::abort();
            }
        }
    if (handle) Check(qvtest::CaptureBitmap(handle).pixels == bitmapBefore.pixels);
    ::DeleteDC(canvas.dc);
    ::DeleteObject(canvas.bitmap);
    // Temporary framework objects are freed at idle time in a host; here after each input.
    AfxDeleteTempMap();
    return 0;
}
