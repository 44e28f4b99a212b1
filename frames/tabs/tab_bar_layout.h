// The arithmetic of the tab beam bar: where its three children go for a splitter position,
// where a drag puts the splitter, and what a stored position may be. Plain functions, so that
// tests drive them without windows.
#pragma once

namespace qv::tabs {

// The splitter is this wide; the scroll bar starts two pixels after it.
inline constexpr int kSplitterWidth = 10;
inline constexpr int kScrollBarGap = 2;

struct BarChildren {
    int tabLeft = 0, tabRight = 0;            // the tab bar
    int splitterLeft = 0, splitterRight = 0;  // the splitter
    int scrollLeft = 0, scrollRight = 0;      // the scroll bar
};

// The children of a bar whose client area runs from `left` to `left + width`: a negative
// position puts the splitter at the minimum pane width, and it goes no further right than
// width - minimum; the scroll bar stops a vertical scroll bar's width less two before the end
// (the bar's window reaches two pixels past its parent).
BarChildren LayOutBar(int position, int left, int width, int minimumPane, int vScrollWidth);

// The splitter's new left edge when its left edge `left` is dragged by `dx`: at least the
// minimum pane width; a splitter that would pass width - minimum is put at width - minimum
// (its right edge may then pass it).
int DraggedSplitterLeft(int left, int dx, int width, int minimumPane);

// A position read from the profile, kept where window coordinates hold; a negative one stays
// negative (the layout then uses the minimum pane width).
int BoundedStoredSplitterPos(int stored);

}  // namespace qv::tabs
