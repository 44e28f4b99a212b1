// Screen and window capture from the screen surface, and the idle pump.
#include "qvtest/screen_capture.h"

#include <algorithm>

#include "win32/coordinates.h"
#include "win32/detail/caret_state.h"
#include "win32/detail/layered.h"
#include "win32/detail/screen_surface.h"
#include "win32/layered_windows.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/rect_functions.h"
#include "win32/windows_core.h"

namespace qvtest {
namespace {

// Layered windows over what lies beneath, bottom first: a pixel of the colour key is not
// drawn; the rest is mixed with the window's opacity.
void BlendLayers(Image& image, const RECT& screenRect) {
    for (const win32::detail::LayerView& layer : win32::detail::VisibleLayers()) {
        RECT part;
        if (!IntersectRect(&part, &layer.windowRect, &screenRect)) continue;
        const DWORD key = win32::detail::PixelFromColor(layer.key) & 0xFFFFFF;
        const unsigned alpha = (layer.flags & LWA_ALPHA) ? layer.alpha : 255u;
        for (LONG y = part.top; y < part.bottom; ++y)
            for (LONG x = part.left; x < part.right; ++x) {
                if (layer.covered.Contains(POINT{x, y})) continue;
                const int lx = static_cast<int>(x - layer.windowRect.left),
                          ly = static_cast<int>(y - layer.windowRect.top);
                if (!layer.surface->InBounds(lx, ly)) continue;
                const DWORD src = layer.surface->Get(lx, ly) & 0xFFFFFF;
                if ((layer.flags & LWA_COLORKEY) && src == key) continue;
                COLORREF& dst =
                    image.pixels[static_cast<std::size_t>(y - screenRect.top) * static_cast<std::size_t>(image.width) +
                                 static_cast<std::size_t>(x - screenRect.left)];
                const COLORREF s = win32::detail::ColorFromPixel(src);
                auto mix = [&](int shift) {
                    const unsigned a = (s >> shift) & 0xFF, b = (dst >> shift) & 0xFF;
                    return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
                };
                dst = mix(0) | mix(8) | mix(16);
            }
    }
}

Image Crop(const RECT& screenRect) {
    auto surface = win32::detail::ScreenSurface();
    POINT o = win32::detail::ScreenSurfaceOrigin();
    Image image;
    image.width = static_cast<int>(screenRect.right - screenRect.left);
    image.height = static_cast<int>(screenRect.bottom - screenRect.top);
    if (image.width <= 0 || image.height <= 0) return Image{};
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int sx = static_cast<int>(screenRect.left - o.x) + x;
            int sy = static_cast<int>(screenRect.top - o.y) + y;
            if (surface->InBounds(sx, sy))
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
                    win32::detail::ColorFromPixel(surface->Get(sx, sy) & 0xFFFFFF);
        }
    BlendLayers(image, screenRect);
    return image;
}

// The calling thread's caret, when shown, inverts its rectangle within its owner's client
// area, as on a real screen at the moment the caret blinks on.
void DrawCaret(Image& image, const RECT& screenRect) {
    win32::detail::CaretState caret = win32::detail::CurrentCaret();
    if (!caret.owner || caret.hideCount > 0 || !IsWindowVisible(caret.owner)) return;
    RECT client;
    if (!GetClientRect(caret.owner, &client)) return;
    POINT origin{0, 0};
    ClientToScreen(caret.owner, &origin);
    RECT box{caret.position.x, caret.position.y, caret.position.x + caret.size.cx, caret.position.y + caret.size.cy};
    RECT visible;
    if (!IntersectRect(&visible, &box, &client)) return;
    OffsetRect(&visible, origin.x - screenRect.left, origin.y - screenRect.top);
    for (LONG y = std::max<LONG>(0, visible.top); y < std::min<LONG>(image.height, visible.bottom); ++y)
        for (LONG x = std::max<LONG>(0, visible.left); x < std::min<LONG>(image.width, visible.right); ++x) {
            COLORREF& px = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
            px ^= 0xFFFFFF;
        }
}

Image CropWithCaret(const RECT& screenRect) {
    Image image = Crop(screenRect);
    if (!image.pixels.empty()) DrawCaret(image, screenRect);
    return image;
}

}  // namespace

Image CaptureScreen() {
    auto surface = win32::detail::ScreenSurface();
    POINT o = win32::detail::ScreenSurfaceOrigin();
    return CropWithCaret(RECT{o.x, o.y, o.x + surface->Width(), o.y + surface->Height()});
}

Image CaptureWindow(HWND hwnd, bool clientOnly) {
    RECT r;
    if (clientOnly) {
        if (!GetClientRect(hwnd, &r)) return Image{};
        POINT p{0, 0};
        ClientToScreen(hwnd, &p);
        r = RECT{p.x, p.y, p.x + r.right, p.y + r.bottom};
    } else if (!GetWindowRect(hwnd, &r)) {
        return Image{};
    }
    return CropWithCaret(r);
}

int PumpUntilIdle(int limit) {
    int count = 0;
    MSG msg;
    while (count < limit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++count;
        if (msg.message == WM_QUIT) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return count;
}

}  // namespace qvtest
