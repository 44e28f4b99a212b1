// The arithmetic of measuring and placing, as plain functions: every pixel of a layout comes
// from these, so they are tested on their own. Divisions truncate toward zero.
#pragma once

#include "mfc/geometry.h"
#include "win32/base_types.h"

// Cell alignment word: bits 0-1 horizontal, bits 2-3 vertical.
constexpr DWORD CELL_ALIGN_LEFT = 0;
constexpr DWORD CELL_ALIGN_HCENTER = 1;
constexpr DWORD CELL_ALIGN_RIGHT = 2;
constexpr DWORD CELL_ALIGN_TOP = 0;
constexpr DWORD CELL_ALIGN_VCENTER = 4;
constexpr DWORD CELL_ALIGN_BOTTOM = 8;

// Snaps an extent to the grid step: below one step it becomes one step; otherwise it moves
// to the next half or whole step (an exact multiple grows by half a step). A step below 1
// counts as 1.
int QvSnapToGrid(int extent, int grid);

// extent + trunc(extent * adjust), the product formed in double precision.
int QvAdjustExtent(int extent, float adjust);

// A cell's measured extent along one axis from its element's extent: margins, snapping and
// adjustment, none of which applies to an extent of 0.
int QvMeasureCellExtent(int extent, int marginBefore, int marginAfter, bool snap, int grid, float adjust);

// Where an element of `size` goes inside a cell rectangle (which may be upside down after an
// inversion), aligned by `alignment` and clamped to the margins (left, top, right, bottom);
// the right and bottom margins win when the element does not fit.
CRect QvAlignInCell(const CRect& cell, CSize size, DWORD alignment, const CRect& margins);

// What each flexible child of a row or column grows by: spare / flexible when there are more
// spare pixels than flexible children, else 0. The remainder is kept back.
int QvSpareShare(int spare, int flexibleCount);

// Left and right swapped when left > right, top and bottom when top > bottom.
CRect QvNormalizeRect(CRect rect);

// Mirrors the rectangle top to bottom about y: top := 2y - top, bottom := 2y - bottom.
CRect QvMirrorRect(CRect rect, int y);

// The union of the platform's rectangle rule: an empty rectangle adds nothing; two empty
// ones give (0, 0, 0, 0).
CRect QvUnionRect(const CRect& a, const CRect& b);
