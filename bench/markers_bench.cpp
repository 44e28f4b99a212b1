// LED markers of a controller status window against pixman in the same run: painting 1,000
// and 10,000 16 x 16 LEDs through the marker's five-context transparent drawing (pixman: the
// same bitmaps composited through their masks), and one blink of that many marker windows
// (pixman: the other LED composited over the background at each place). And the bitmap
// button's ConformBitmapColorTable on 24-bit images of 256 x 256 and 2048 x 2048 whose grey
// regions are nearly the whole image, for the flood fill's growth (items are pixels).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "controls/buttons/bitmap_button.h"
#include "controls/indicators/led_marker_wnd.h"
#include "qvtest/gdi.h"
#include "qvtest/reset.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "win32/bitmaps.h"

namespace {

constexpr COLORREF kClear = RGB(255, 0, 255);
constexpr int kLed = 16;
constexpr int kColumns = 100;  // LEDs per row of the status area

// 0x00RRGGBB pixels of an LED: a round lamp of `ink` with a dark rim on the transparent colour.
std::vector<std::uint32_t> LedPixels(COLORREF ink) {
    std::vector<std::uint32_t> p(kLed * kLed);
    for (int y = 0; y < kLed; ++y)
        for (int x = 0; x < kLed; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
            COLORREF c = d > 196 ? kClear : d > 144 ? RGB(40, 40, 40) : ink;
            p[static_cast<std::size_t>(y * kLed + x)] =
                (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
        }
    return p;
}

HBITMAP LedBitmap(COLORREF ink) {
    const std::vector<std::uint32_t> p = LedPixels(ink);
    HBITMAP b = CreateBitmap(kLed, kLed, 1, 32, nullptr);
    SetBitmapBits(b, static_cast<DWORD>(p.size() * 4), p.data());
    return b;
}

int Rows(int count) { return (count + kColumns - 1) / kColumns; }

void Led_Paint_Qv(benchmark::State& state) {
    qvtest::ResetPlatform();
    const int count = static_cast<int>(state.range(0));
    qvtest::Canvas canvas = qvtest::CreateCanvas(kColumns * kLed, Rows(count) * kLed, RGB(212, 208, 200));
    CBitmap led;
    led.Attach(LedBitmap(RGB(0, 200, 0)));
    CDC* dc = CDC::FromHandle(canvas.dc);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            AF_CLEDMarkerWnd::DrawTransparentBitmap(*dc, led, (i % kColumns) * kLed, (i / kColumns) * kLed, kClear);
        benchmark::DoNotOptimize(canvas.bits);
    }
    state.SetItemsProcessed(state.iterations() * count);
    DeleteDC(canvas.dc);
    DeleteObject(canvas.bitmap);
    qvtest::ResetPlatform();
}

struct PixmanLed {
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> alpha;
    pixman_image_t* image = nullptr;
    pixman_image_t* mask = nullptr;
    explicit PixmanLed(COLORREF ink) : pixels(LedPixels(ink)), alpha(kLed * kLed) {
        for (std::size_t i = 0; i < pixels.size(); ++i) alpha[i] = (pixels[i] == 0xFF00FF) ? 0 : 0xFF;
        image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kLed, kLed, pixels.data(), kLed * 4);
        mask = pixman_image_create_bits(PIXMAN_a8, kLed, kLed, reinterpret_cast<std::uint32_t*>(alpha.data()), kLed);
    }
    ~PixmanLed() {
        pixman_image_unref(image);
        pixman_image_unref(mask);
    }
};

void Led_Paint_Pixman(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int w = kColumns * kLed, h = Rows(count) * kLed;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(w) * h, 0xD4D0C8);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, screen.data(), w * 4);
    PixmanLed led(RGB(0, 200, 0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, led.image, led.mask, dst, 0, 0, 0, 0, (i % kColumns) * kLed,
                                     (i / kColumns) * kLed, kLed, kLed);
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    pixman_image_unref(dst);
}

// One blink: every marker window gets its timer tick and repaints at once (no text, so the
// figure is the LED's double-buffered drawing).
void Led_Blink_Qv(benchmark::State& state) {
    qvtest::ResetPlatform();
    const int count = static_cast<int>(state.range(0));
    // Every marker on the screen, so that each one really repaints.
    qvtest::SetScreenSize(kColumns * kLed, Rows(count) * kLed + 64);
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, kColumns * kLed, Rows(count) * kLed,
                    nullptr, nullptr);
    std::vector<std::unique_ptr<AF_CLEDMarkerWnd>> markers;
    for (int i = 0; i < count; ++i) {
        auto marker = std::make_unique<AF_CLEDMarkerWnd>();
        const int x = (i % kColumns) * kLed, y = (i / kColumns) * kLed;
        marker->Create(u"", WS_CHILD | WS_VISIBLE, CRect(x, y, x + kLed, y + kLed), &parent, 100);
        CMap<int, int, HBITMAP, HBITMAP> leds;
        leds.SetAt(1, LedBitmap(RGB(0, 200, 0)));
        leds.SetAt(2, LedBitmap(RGB(60, 60, 60)));
        marker->Initialize(leds, kClear, 1);
        marker->Cycle(1, 2, AF_CLEDMarkerWnd::eBlinkSlow);  // its ticks are sent below, not waited for
        markers.push_back(std::move(marker));
    }
    for (auto _ : state) {
        for (auto& marker : markers) marker->SendMessage(WM_TIMER, 1);
    }
    // The last marker shows one of its two lamps, not the background: it was painted.
    qvtest::PumpUntilIdle();
    const qvtest::Image last = qvtest::CaptureWindow(markers.back()->m_hWnd, true);
    if (last.pixels.empty() || last.At(8, 8) == RGB(212, 208, 200)) state.SkipWithError("the markers did not paint");
    state.SetItemsProcessed(state.iterations() * count);
    markers.clear();
    parent.DestroyWindow();
    qvtest::ResetPlatform();
}

void Led_Blink_Pixman(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int w = kColumns * kLed, h = Rows(count) * kLed;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(w) * h, 0xD4D0C8);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, screen.data(), w * 4);
    pixman_color_t face{0xD4D4, 0xD0D0, 0xC8C8, 0xFFFF};
    pixman_image_t* background = pixman_image_create_solid_fill(&face);
    PixmanLed on(RGB(0, 200, 0)), off(RGB(60, 60, 60));
    bool phase = false;
    for (auto _ : state) {
        PixmanLed& led = phase ? on : off;
        for (int i = 0; i < count; ++i) {
            const int x = (i % kColumns) * kLed, y = (i / kColumns) * kLed;
            pixman_image_composite32(PIXMAN_OP_SRC, background, nullptr, dst, 0, 0, 0, 0, x, y, kLed, kLed);
            pixman_image_composite32(PIXMAN_OP_OVER, led.image, led.mask, dst, 0, 0, 0, 0, x, y, kLed, kLed);
        }
        phase = !phase;
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    pixman_image_unref(background);
    pixman_image_unref(dst);
}

class Conform : public QV_CBitmapButton {
public:
    CBitmap& Normal() { return m_bitmap; }
};

// A button face: white corner band, dark grey centre, the rest one light grey region with a few
// black glyph strokes (which the fill has to go around).
std::vector<std::uint32_t> FacePixels(int side) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(side) * side, 0xC0C0C0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint32_t& px = p[static_cast<std::size_t>(y) * side + x];
            if (x < 2 || y < 2)
                px = 0xFFFFFF;
            else if (std::abs(x - side / 2) < side / 16 && std::abs(y - side / 2) < side / 16)
                px = 0x808080;
            else if ((x % 64 == 32 && y % 128 < 96) || (y % 64 == 40 && x % 128 < 100))
                px = 0;
        }
    return p;
}

void Conform_24Bit(benchmark::State& state) {
    qvtest::ResetPlatform();
    const int side = static_cast<int>(state.range(0));
    const std::vector<std::uint32_t> face = FacePixels(side);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const std::size_t stride = static_cast<std::size_t>((side * 24 + 31) / 32) * 4;
    Conform button;
    button.Normal().Attach(section);
    for (auto _ : state) {
        state.PauseTiming();
        auto* rows = static_cast<std::uint8_t*>(bits);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const std::uint32_t c = face[static_cast<std::size_t>(y) * side + x];
                std::uint8_t* px = rows + static_cast<std::size_t>(y) * stride + 3 * static_cast<std::size_t>(x);
                px[0] = static_cast<std::uint8_t>(c);
                px[1] = static_cast<std::uint8_t>(c >> 8);
                px[2] = static_cast<std::uint8_t>(c >> 16);
            }
        state.ResumeTiming();
        button.ConformBitmapColorTable();
        benchmark::DoNotOptimize(bits);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{side} * side);
    qvtest::ResetPlatform();
}

}  // namespace

BENCHMARK(Led_Paint_Qv)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Led_Paint_Pixman)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Led_Blink_Qv)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Led_Blink_Pixman)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Conform_24Bit)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);
