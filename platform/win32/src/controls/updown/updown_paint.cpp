// The classic up-down control: two scroll-arrow buttons, the pressed one sunk, both
// inactive when the control is disabled.
#include "updown_state.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/painting.h"
#include "win32/windows_core.h"

namespace win32::detail::updown {

RECT PartRect(const State& s, Part part) {
    RECT c{};
    GetClientRect(s.hwnd, &c);
    bool horizontal = (Style(s) & UDS_HORZ) != 0;
    if (horizontal) {
        int mid = c.right / 2;
        return part == Part::Up ? RECT{mid, 0, c.right, c.bottom} : RECT{0, 0, mid, c.bottom};
    }
    int mid = c.bottom / 2;
    return part == Part::Up ? RECT{0, 0, c.right, mid} : RECT{0, mid, c.right, c.bottom};
}

Part PartAt(const State& s, POINT p) {
    for (Part part : {Part::Up, Part::Down}) {
        RECT r = PartRect(s, part);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return part;
    }
    return Part::None;
}

void Paint(State& s, HDC hdc) {
    bool horizontal = (Style(s) & UDS_HORZ) != 0;
    bool enabled = IsWindowEnabled(s.hwnd) != FALSE;
    for (Part part : {Part::Up, Part::Down}) {
        RECT r = PartRect(s, part);
        UINT glyph = horizontal ? (part == Part::Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                                : (part == Part::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
        if (!enabled) glyph |= DFCS_INACTIVE;
        if (s.hot == part) glyph |= DFCS_PUSHED;
        DrawFrameControl(hdc, &r, DFC_SCROLL, glyph);
    }
}

}  // namespace win32::detail::updown
