/*
 * Turns a client rectangle and a few figures into child rectangles and beam widths, keeping no
 * state between calls. LayTabWnd builds on TabWndInsideRect: the strip hangs below the inside area
 * and the vertical bar stands to its right. Its results stay nominal until OutsetForBorders widens
 * them. Resizing works in hundredths of a pixel, so that repeated resizes lose little to rounding.
 */
#include "frames/tabs/tab_wnd_geometry.h"

#include <algorithm>
#include <cstdint>

namespace qv::tabs {

CRect TabWndInsideRect(const CRect& client, int stripHeight, bool vertical) {
    CRect inside = client;
    inside.bottom -= stripHeight - 1;
    if (vertical) inside.right -= stripHeight - 1;
    return inside;
}

TabWndLayout LayTabWnd(const CRect& client, const TabWndFigures& f) {
    const CRect inside = TabWndInsideRect(client, f.stripHeight, f.vertical);
    const int stripTop = inside.bottom + 1;
    const int stripHeight = f.stripHeight - 2;
    TabWndLayout out;
    // Client 400 × 300, B 18, beam 200, splitter 6, no vertical bar: inside.bottom is 283 and the
    // bar is {206, 284, 193, 16}, which spans x 205 to 400 once outset.
    if (f.horizontal)
        out.horizontalBar = {f.beamWidth + f.splitterWidth, stripTop, inside.right - f.beamWidth - f.splitterWidth - 1,
                             stripHeight};
    else
        out.horizontalBar = {client.right, stripTop, 0, stripHeight};
    out.verticalBar = {inside.right + 1, 0, f.stripHeight - 2, inside.bottom - 1};
    out.beam = {0, stripTop, f.horizontal ? f.beamWidth : client.right, stripHeight};
    out.pane = {1, 1, inside.Width() - 2, inside.Height() - 2};
    return out;
}

CRect OutsetForBorders(const Placement& p) { return CRect(p.x - 1, p.y - 1, p.x + p.cx + 1, p.y + p.cy + 1); }

int ScaledBeamWidthAfterResize(const BeamResize& r, int cx) {
    std::int64_t scaled = r.scaled;
    // A drag moved the beam since the last resize: its new place is the one that scales.
    if (scaled / 100 != r.beamWidth) scaled = static_cast<std::int64_t>(r.beamWidth) * 100;
    if (!r.horizontal) return cx * 100;
    if (r.beamExists && r.lastWidth != 0 && scaled != 0) {
        // From width 400 to 800 with scaled 20000 and arrow area 60: fixed is 4000, and 16000 *
        // 800 / 400 + 4000 gives 36000, a beam of 360.
        const std::int64_t fixed = static_cast<std::int64_t>(r.arrowArea - 20) * 100;
        scaled = (scaled - fixed) * cx / r.lastWidth + fixed;
    } else if (scaled == 0) {
        scaled = static_cast<std::int64_t>(cx / 2) * 100;
    }
    // A beam narrower than the fixed part scales away from it; it never leaves the window.
    return static_cast<int>(std::clamp<std::int64_t>(scaled, 0, static_cast<std::int64_t>(cx) * 100));
}

CRect TabWndSplitterRect(const CRect& client, const TabWndFigures& f) {
    return CRect(f.beamWidth + 1, client.bottom - f.stripHeight, f.beamWidth + f.splitterWidth, client.bottom);
}

CRect TabWndSplitterHitRect(const CRect& client, const TabWndFigures& f, int scrollBarHeight) {
    return CRect(f.beamWidth + 1, client.bottom - scrollBarHeight, f.beamWidth + f.splitterWidth, client.bottom);
}

bool SplitterMoveAllowed(int x, int arrowArea, int clientRight, int stripHeight) {
    // Both ends are allowed: arrow area 60, right edge 400 and B 18 admit x from 80 to 364.
    return x >= arrowArea + 20 && x <= clientRight - 2 * stripHeight;
}

}  // namespace qv::tabs
