// Screen and window capture from the screen surface, and the idle pump.
#include "qvtest/screen_capture.h"

#include "win32/coordinates.h"
#include "win32/detail/screen_surface.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace qvtest {
namespace {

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
    return image;
}

}  // namespace

Image CaptureScreen() {
    auto surface = win32::detail::ScreenSurface();
    POINT o = win32::detail::ScreenSurfaceOrigin();
    return Crop(RECT{o.x, o.y, o.x + surface->Width(), o.y + surface->Height()});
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
    return Crop(r);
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
