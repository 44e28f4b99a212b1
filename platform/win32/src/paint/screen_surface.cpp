// The screen surface: the size of the virtual screen, painted in the desktop colour.
#include "win32/detail/screen_surface.h"

#include <mutex>

#include "win32/detail/platform_state.h"
#include "win32/detail/screen_state.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/rect_functions.h"

namespace win32::detail {
namespace {

struct Screen {
    std::mutex mutex;
    std::shared_ptr<Surface> surface;
    RECT bounds{};
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

ResetRegistration g_reset(reset_order::Graphics, &ResetScreenSurface);

}  // namespace

std::shared_ptr<Surface> ScreenSurface() {
    Screen& s = TheScreen();
    RECT v = VirtualScreen();
    std::lock_guard lock(s.mutex);
    if (s.surface && EqualRect(&s.bounds, &v)) return s.surface;
    int w = static_cast<int>(v.right - v.left);
    int h = static_cast<int>(v.bottom - v.top);
    auto surface = std::make_shared<Surface>(w > 0 ? w : 1, h > 0 ? h : 1);
    DWORD desktop = PixelFromColor(GetSysColor(COLOR_DESKTOP));
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x) surface->Set(x, y, desktop);
    s.surface = std::move(surface);
    s.bounds = v;
    return s.surface;
}

POINT ScreenSurfaceOrigin() {
    RECT v = VirtualScreen();
    return POINT{v.left, v.top};
}

void ResetScreenSurface() {
    Screen& s = TheScreen();
    std::lock_guard lock(s.mutex);
    s.surface.reset();
    s.bounds = RECT{};
}

}  // namespace win32::detail
