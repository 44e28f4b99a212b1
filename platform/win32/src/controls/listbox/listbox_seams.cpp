// The production defaults of the list box's seams.
#include "listbox_platform.h"
#include "listbox_state.h"
#include "win32/detail/platform_state.h"

// Until the window manager's input defines GetKeyState, no key is down. The window
// manager's definition replaces this one at link time.
[[gnu::weak]] SHORT GetKeyState(int) { return 0; }

namespace win32::detail {
namespace {

ListBoxSeams DefaultSeams() {
    ListBoxSeams seams;
    // The scroll bars belong to the non-client area; it takes these figures once it draws
    // scroll bars (SetScrollInfo with SIF_RANGE | SIF_PAGE | SIF_POS).
    seams.publishScroll = [](HWND, const ListBoxScrollState&) {};
    // Painting arrives with the update regions of the window manager (InvalidateRect).
    seams.invalidate = [](HWND, const RECT*) {};
    // Text output and focus rectangles arrive with the raster core and the fonts.
    seams.drawText = [](const ListBoxTextRow&) {};
    seams.drawFocusRect = [](HDC, const RECT&) {};
    seams.fillRect = [](HDC, const RECT&, HBRUSH) {};
    seams.fontHeight = [](HFONT) { return listbox::kDefaultItemHeight; };
    seams.keyState = [](int vk) { return ::GetKeyState(vk); };
    return seams;
}

ResetRegistration g_reset(reset_order::Windows, &ResetListBoxSeams);

}  // namespace

ListBoxSeams& ListBoxSeamTable() {
    static ListBoxSeams seams = DefaultSeams();
    return seams;
}

void ResetListBoxSeams() { ListBoxSeamTable() = DefaultSeams(); }

}  // namespace win32::detail
