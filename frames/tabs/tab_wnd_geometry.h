// The arithmetic of a tab window: the panes' area, where each child goes, how the beam's share
// of the width follows a resize and where the splitter may be dragged. Plain functions of a few
// figures, so that tests drive them without windows.
//
// The bottom strip is B pixels high (the beam's client height). Children are given nominal
// rectangles and placed one pixel outside them on every side, so that neighbouring borders
// overlap as in the framework's splitter windows.
#pragma once

#include "mfc/geometry.h"

namespace qv::tabs {

struct TabWndFigures {
    int beamWidth = 0;        // from the left edge to the splitter
    int splitterWidth = 6;    // the strip between the beam and the horizontal scroll bar
    int stripHeight = 0;      // B
    bool horizontal = false;  // a horizontal scroll bar beside the beam
    bool vertical = false;    // a vertical scroll bar down the right edge
};

// A child's nominal rectangle, as x, y, cx and cy.
struct Placement {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    bool operator==(const Placement&) const = default;
};

struct TabWndLayout {
    Placement horizontalBar;  // at the right edge with no width when the bar is not wanted
    Placement verticalBar;    // only meaningful when the bar is wanted
    Placement beam;
    Placement pane;
};

// The client rectangle less the strip at the bottom and, with a vertical scroll bar, less a
// column of the same size at the right.
CRect TabWndInsideRect(const CRect& client, int stripHeight, bool vertical);

// The nominal rectangles of the children in a client rectangle.
TabWndLayout LayTabWnd(const CRect& client, const TabWndFigures& f);

// Where a child is put for a nominal rectangle: one pixel further out on every side.
CRect OutsetForBorders(const Placement& p);

// A scroll bar shows a border while it is too small to draw itself.
inline bool ScrollBarNeedsBorder(const Placement& p) { return p.cx <= 1 || p.cy <= 1; }

// The scaled beam width (pixels × 100) after the window became cx wide. The beam's edge keeps
// its share of the width beyond the arrow area + 20 pixels; a first size with a horizontal
// scroll bar gives the beam half the width, and without one the beam takes all of it. The
// product of the scaled width and cx is taken in 64 bits, and the beam stays within the window.
struct BeamResize {
    int scaled = 0;     // the scaled width before the resize (0: none yet)
    int beamWidth = 0;  // the width in force, which a drag may have changed
    int lastWidth = 0;  // the window's width at the last resize (0: none yet)
    int arrowArea = 0;  // the beam's arrow area width
    bool beamExists = false;
    bool horizontal = false;
};
int ScaledBeamWidthAfterResize(const BeamResize& r, int cx);

// The strip between the beam and the horizontal scroll bar.
CRect TabWndSplitterRect(const CRect& client, const TabWndFigures& f);
// The part of it a press starts a drag in: as tall as a horizontal scroll bar.
CRect TabWndSplitterHitRect(const CRect& client, const TabWndFigures& f, int scrollBarHeight);

// Whether the splitter may follow the pointer to x: the beam keeps its arrow area + 20 pixels
// and at least 2 × B pixels stay to its right.
bool SplitterMoveAllowed(int x, int arrowArea, int clientRight, int stripHeight);

}  // namespace qv::tabs
