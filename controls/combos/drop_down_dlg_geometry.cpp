/*
 * Works on rectangles passed in and keeps no state between calls: placement yields the dropped
 * rectangle, EdgeAt picks an edge of the kind ResizeStep takes, and the two step functions write a
 * candidate rectangle whose use depends on their result. MoveStep fills its candidate even when it
 * returns false.
 */
#include "controls/combos/drop_down_dlg_geometry.h"

#include <algorithm>

namespace qv::combos {

RECT PlaceDropDown(const RECT& k, const RECT& w, SIZE size) {
    const LONG h = size.cy;
    const LONG width = size.cx;
    RECT r{k.left, k.bottom, k.left + width, k.bottom + h};
    // With a control from y 500 to 520, a height of 100 and a work area from 0 to 600, dropping
    // below would end at 620, so the dialog goes to 400 to 500.
    if (k.bottom + h > w.bottom && k.top - h >= w.top) r = RECT{k.left, k.top - h, k.left + width, k.top};
    if (r.right > w.right) {
        const LONG excess = r.right - w.right;
        r.left -= excess;
        r.right = w.right;
    }
    // A dialog that fits neither way is cut at the work area's bottom.
    if (r.bottom > w.bottom) r.bottom = w.bottom - 1;
    return r;
}

DropEdge EdgeAt(const RECT& r, int b, POINT p) {
    DropEdge horizontal = DropEdge::None;
    if (p.x > r.right - b) horizontal = DropEdge::Right;
    else if (p.x < r.left + b) horizontal = DropEdge::Left;
    if (p.y > r.bottom - b) return DropEdge::Bottom;
    if (p.y < r.top + b) return DropEdge::Top;
    return horizontal;
}

bool MoveStep(const RECT& window, POINT last, POINT now, const RECT& w, RECT& moved) {
    const LONG dx = now.x - last.x, dy = now.y - last.y;
    moved = RECT{window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
    return moved.left > w.left && moved.top > w.top && moved.right < w.right && moved.bottom < w.bottom;
}

bool ResizeStep(const RECT& r, const RECT& tracking, DropEdge edge, POINT p, SIZE minimum, RECT& outline) {
    outline = tracking;
    switch (edge) {
    case DropEdge::Left:
        // The width is measured from the window, not from the outline, and must exceed the
        // minimum: with right at 500 and a minimum of 200, x = 300 is refused and 299 accepted.
        if (r.right - p.x <= minimum.cx) return false;
        outline.left = p.x;
        return true;
    case DropEdge::Right:
        if (p.x - r.left <= minimum.cx) return false;
        outline.right = p.x;
        return true;
    case DropEdge::Bottom:
        if (p.y - r.top <= minimum.cy) return false;
        outline.bottom = p.y;
        return true;
    default: return false;
    }
}

int BoundStoredExtent(int stored, int minimum, int available) {
    if (stored <= -1) return -1;
    // The minimum wins over a work area too small for it: the dialog never shrinks below it.
    return std::max(std::min(stored, available), minimum);
}

}  // namespace qv::combos
