// Realising a palette. On a true-colour display every colour is shown as it is, so nothing is
// mapped and no window hears of it. On a palette display (8 bits or fewer) the system palette
// holds the colours realised so far beside the reserved ones; a window's context that realises
// colours not yet there changes it, and every top-level window then gets WM_PALETTECHANGED
// with the window that changed it.
#include <algorithm>
#include <mutex>
#include <vector>

#include "win32/detail/dc_object.h"
#include "win32/detail/gdi_object.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/messages.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

struct SystemPalette {
    std::mutex mutex;
    std::vector<COLORREF> colours;  // realised by windows, beside the reserved colours
};

SystemPalette& TheSystemPalette() {
    static SystemPalette p;
    return p;
}

void ResetSystemPalette() {
    std::lock_guard lock(TheSystemPalette().mutex);
    TheSystemPalette().colours.clear();
}

ResetRegistration g_reset(reset_order::Graphics, &ResetSystemPalette);

// Adds the colours missing from the system palette, as far as its free entries go.
UINT MapIntoSystemPalette(const std::vector<PALETTEENTRY>& entries) {
    const int bits = DisplayBitsPerPixel();
    const std::size_t size = std::size_t{1} << std::max(bits, 1);
    const auto reserved = static_cast<std::size_t>(ReservedPaletteColours(bits));
    const std::size_t free = size > reserved ? size - reserved : 0;
    SystemPalette& p = TheSystemPalette();
    std::lock_guard lock(p.mutex);
    UINT added = 0;
    for (const PALETTEENTRY& e : entries) {
        const COLORREF c = RGB(e.peRed, e.peGreen, e.peBlue);
        if (std::find(p.colours.begin(), p.colours.end(), c) != p.colours.end()) continue;
        if (p.colours.size() >= free) break;
        p.colours.push_back(c);
        ++added;
    }
    return added;
}

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

UINT RealizePalette(HDC hdc) {
    auto dc = GetDc(hdc);
    if (!dc) return GDI_ERROR;
    if (DisplayBitsPerPixel() > 8 || !dc->state.palette) return 0;
    HWND window = WindowFromDC(hdc);
    auto object = GetGdiObject(dc->state.palette, OBJ_PAL);
    if (!window || !object) return 0;
    const UINT added = MapIntoSystemPalette(std::get<PaletteData>(object->payload).entries);
    if (added == 0) return 0;
    std::vector<HWND> tops;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) tops.push_back(h);
    for (HWND h : tops)
        if (IsWindow(h)) SendMessageW(h, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(window), 0);
    return added;
}
