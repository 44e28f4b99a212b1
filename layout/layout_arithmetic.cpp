/*
 * Computes layout sizes and positions from plain integers and rectangles, with no shared state.
 * Measuring runs along one axis at a time: margins are added, the sum is snapped to the grid, then
 * scaled. Placing aligns the measured size in a cell and clamps it to the margins, also for cells
 * whose bottom lies above their top.
 */
#include "layout/layout_arithmetic.h"

#include <climits>
#include <cmath>
#include <utility>

int QvSnapToGrid(int extent, int grid) {
    // Also keeps the remainder below from dividing by zero.
    if (grid < 1) grid = 1;
    if (extent < grid) return grid;
    const int r = extent % grid;
    const int half = grid / 2;
    // With a grid of 10, 12 becomes 15, 15 stays, 17 becomes 20, and 20 becomes 25.
    return extent + (r > half ? grid - r : half - r);
}

int QvAdjustExtent(int extent, float adjust) {
    // Only the change is truncated, toward zero: 50 with 0.25 gives 50 + 12 = 62, and with -0.25
    // gives 50 - 12 = 38.
    double grown = std::trunc(static_cast<double>(extent) * static_cast<double>(adjust));
    double result = static_cast<double>(extent) + grown;
    // Absurd adjustments saturate rather than overflow.
    if (!(result >= static_cast<double>(INT_MIN))) return std::isnan(result) ? extent : INT_MIN;
    if (result > static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(result);
}

int QvMeasureCellExtent(int extent, int marginBefore, int marginAfter, bool snap, int grid, float adjust) {
    // An element without extent takes no margins either. Otherwise 40 with margins 3 and 3, grid
    // 10 and adjustment 0.5 goes 46, 50, 75.
    if (extent == 0) return 0;
    extent += marginBefore + marginAfter;
    if (snap) extent = QvSnapToGrid(extent, grid);
    return QvAdjustExtent(extent, adjust);
}

CRect QvAlignInCell(const CRect& L, CSize s, DWORD alignment, const CRect& m) {
    int x = L.left;
    switch (alignment & 3) {
        case CELL_ALIGN_HCENTER: x = (L.right + L.left) / 2 - s.cx / 2; break;
        case CELL_ALIGN_RIGHT: x = L.right - s.cx; break;
        default: break;  // left, and the unnamed value 3
    }
    const bool upsideDown = L.bottom < L.top;
    int y = L.top;
    switch (alignment & 12) {
        case CELL_ALIGN_VCENTER: {
            int c = (L.bottom + L.top) / 2;
            // In an inverted cell the top has the larger y. For top 100, bottom 0 and height 20,
            // the centre is 50 and the element runs from 60 down to 40.
            y = upsideDown ? c + s.cy / 2 : c - s.cy / 2;
            break;
        }
        case CELL_ALIGN_BOTTOM: y = upsideDown ? L.bottom + s.cy : L.bottom - s.cy; break;
        default: break;  // top, and the unnamed value 12
    }
    int right = x + s.cx;
    int bottom = upsideDown ? y - s.cy : y + s.cy;

    if (x < L.left + m.left) {
        x = L.left + m.left;
        right = x + s.cx;
    }
    // Tested after the left margin so that it has the last word: width 60 in a cell from 0 to 50
    // with margins of 5 ends at 45 and starts at -15.
    if (right > L.right - m.right) {
        right = L.right - m.right;
        x = right - s.cx;
    }
    if (!upsideDown) {
        if (y < L.top + m.top) {
            y = L.top + m.top;
            bottom = y + s.cy;
        }
        if (bottom > L.bottom - m.bottom) {
            bottom = L.bottom - m.bottom;
            y = bottom - s.cy;
        }
    } else {
        if (y > L.top - m.top) {
            y = L.top - m.top;
            bottom = y - s.cy;
        }
        if (bottom < L.bottom + m.bottom) {
            bottom = L.bottom + m.bottom;
            y = bottom + s.cy;
        }
    }
    return CRect(x, y, right, bottom);
}

int QvSpareShare(int spare, int flexibleCount) {
    // 10 spare pixels for 3 children give 3 each and leave 1; 3 for 3 give 0, as does a negative
    // spare.
    if (flexibleCount <= 0 || spare <= flexibleCount) return 0;
    return spare / flexibleCount;
}

CRect QvNormalizeRect(CRect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

CRect QvMirrorRect(CRect r, int y) {
    // Mirroring an upright rectangle yields an inverted one: about y = 0, top 10 and bottom 30
    // become -10 and -30.
    r.top = 2 * y - r.top;
    r.bottom = 2 * y - r.bottom;
    return r;
}

CRect QvUnionRect(const CRect& a, const CRect& b) {
    CRect result;
    ::UnionRect(&result, &a, &b);
    return result;
}
