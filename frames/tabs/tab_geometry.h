// The geometry of a strip of tabs: where each tab sits, which tab a point hits, which tabs are
// in view and how far the strip scrolls. Plain functions of the widths and a few figures, so
// that tests drive them without a window.
//
// Tab k's slot begins at its offset and is w(k) + s wide (s the slant); its shape reaches
// w(k) + 2s, so neighbours overlap by s. The hit area of tab k is its slot moved right by s.
#pragma once

#include <functional>

namespace qv::tabs {

struct StripFigures {
    int count = 0;  // tabs
    int first = 0;  // the first visible tab
    int start = 0;  // the tab area's left edge: the arrow area's width + 1 when arrows show
    int slant = 0;
    int clientRight = 0;  // the client rectangle's right edge
};

using TabWidths = std::function<int(int index)>;

// The left edge of tab i's slot (also for tabs left of the first visible one).
int TabOffset(const StripFigures& f, const TabWidths& w, int i);
// The tab a point at x hits; -1 right of the last visible tab and on a strip without tabs. A
// point on the boundary between two tabs belongs to the left one; a point left of the first
// visible tab's hit area gives the tab before it (0 when the first visible tab is 0).
int TabFromOffset(const StripFigures& f, const TabWidths& w, int x);
// The last tab in view; -1 without tabs.
int LastVisibleTab(const StripFigures& f, const TabWidths& w);
// The first visible tab that keeps tab i in view.
int FirstVisibleTabFor(const StripFigures& f, const TabWidths& w, int i);
// The middle of tab i's slot (its offset plus half its width).
int TabMidpoint(const StripFigures& f, const TabWidths& w, int i);

// The furthest first visible tab: the one from which the last tab just fits a rectangle of
// `width`; never below the present first visible tab.
int ScrollLimit(const StripFigures& f, const TabWidths& w, int width);
// The first visible tab a scroll code asks for (0: the first tab, 1: one left, 2: one right,
// 3: as far right as it goes), within 0 and the limit; -1 for another code or no tabs.
int ScrollTarget(const StripFigures& f, const TabWidths& w, int code, int width);
// How far the strip moves when the first visible tab becomes `target`: negative to the left.
int ScrollDistance(const StripFigures& f, const TabWidths& w, int target);

}  // namespace qv::tabs
