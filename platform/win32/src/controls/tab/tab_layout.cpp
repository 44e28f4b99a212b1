/*
 * Turns caption widths into tab rectangles, grows the selected one for drawing, and tests points
 * against the result; nothing is stored between calls.
 */
#include "tab_layout.h"

namespace win32::detail::tab_control {

// Widths {30, 40} give tabs from 2 to 44 and from 44 to 96, touching without a gap.
std::vector<RECT> LayOutRow(const std::vector<int>& captionWidths, int itemHeight) {
    std::vector<RECT> out;
    out.reserve(captionWidths.size());
    int x = kFirstLeft;
    for (int width : captionWidths) {
        const int cx = width + 2 * kPadX;
        out.push_back(RECT{x, kRowTop, x + cx, kRowTop + itemHeight});
        x += cx;
    }
    return out;
}

RECT SelectedOutline(RECT item) {
    return RECT{item.left - kSelectedGrow, item.top - kRowTop, item.right + kSelectedGrow, item.bottom + 1};
}

// With an item height of 20 the top moves by 2 + 20 + 4 = 26 and the other sides by 4; larger
// reverses the signs, so the two directions undo each other.
void AdjustRect(RECT& r, bool larger, int itemHeight) {
    const int top = PageTop(itemHeight) + kPageInset;
    const int sign = larger ? -1 : 1;
    r.left += sign * kPageInset;
    r.right -= sign * kPageInset;
    r.bottom -= sign * kPageInset;
    r.top += sign * top;
}

int HitTab(const std::vector<RECT>& tabs, int selected, POINT pt) {
    auto inside = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; };
    // The selected tab draws over its neighbours, so it is hit first.
    if (selected >= 0 && selected < static_cast<int>(tabs.size()) && inside(SelectedOutline(tabs[selected])))
        return selected;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (inside(tabs[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace win32::detail::tab_control
