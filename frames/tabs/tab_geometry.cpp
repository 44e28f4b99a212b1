/*
 * Works out tab positions, hits and scrolling by adding up widths from the first visible tab,
 * keeping no state. TabFromOffset searches only as far as LastVisibleTab, and ScrollTarget is held
 * within ScrollLimit. The examples below use widths of 50, a slant of 10 and a start of 0.
 */
#include "frames/tabs/tab_geometry.h"

#include <algorithm>

namespace qv::tabs {

int TabOffset(const StripFigures& f, const TabWidths& w, int i) {
    int x = f.start;
    if (i >= f.first) {
        for (int k = f.first; k < i; ++k) x += w(k) + f.slant;
    } else {
        // Tabs scrolled out on the left get smaller offsets: with first 2, tab 0 sits at -120.
        for (int k = i; k < f.first; ++k) x -= w(k) + f.slant;
    }
    return x;
}

int LastVisibleTab(const StripFigures& f, const TabWidths& w) {
    if (f.count <= 0 || f.first >= f.count) return -1;
    int x = f.start + w(f.first) + 2 * f.slant;
    int k = f.first + 1;
    while (k < f.count && x + 7 < f.clientRight) {
        x += w(k) + f.slant;
        ++k;
    }
    // When x is within the edge, tab k may still show in part, as its slot begins one slant before
    // x. With clientRight 195, x stops at 190 and tab 3, which begins at 180, counts.
    if (x <= f.clientRight) return std::min(k, f.count - 1);
    return std::max(f.first, k - 1);
}

int TabFromOffset(const StripFigures& f, const TabWidths& w, int x) {
    int last = LastVisibleTab(f, w);
    if (last < 0) return -1;
    int edge = f.start + f.slant;
    for (int k = f.first; k <= last; ++k) {
        int right = edge + w(k) + f.slant;
        if (edge < x && x <= right) return k;
        if (x <= edge) return k == 0 ? 0 : k - 1;
        edge = right;
    }
    return -1;
}

int FirstVisibleTabFor(const StripFigures& f, const TabWidths& w, int i) {
    if (i < 0 || i >= f.count) return 0;
    int x = f.start + w(i) + 2 * f.slant;
    int k = i - 1;
    while (k >= 0) {
        if (x + 7 >= f.clientRight) break;
        x += w(k) + f.slant;
        // Stops at k when the next tab to the left would not fit: for tab 4 and clientRight 200,
        // tabs 2 to 4 take 190, so the answer is 2.
        if (k > 0 && f.clientRight - x < w(k - 1) + f.slant) break;
        --k;
    }
    return std::max(k, 0);
}

int TabMidpoint(const StripFigures& f, const TabWidths& w, int i) { return TabOffset(f, w, i) + w(i) / 2; }

int ScrollLimit(const StripFigures& f, const TabWidths& w, int width) {
    if (f.count <= 0) return 0;
    int m = f.count - 1;
    long long run = static_cast<long long>(w(m)) + 2 * f.slant;
    while (m > f.first) {
        // An exact fit counts as too wide: of five tabs, three take 190, so width 200 gives 2 but
        // width 190 gives 3.
        if (w(m - 1) + f.slant + run >= width) break;
        --m;
        run += w(m) + f.slant;
    }
    return m;
}

int ScrollTarget(const StripFigures& f, const TabWidths& w, int code, int width) {
    if (f.count <= 0) return -1;
    int target;
    switch (code) {
    case 0: target = 0; break;
    case 1: target = f.first - 1; break;
    case 2: target = f.first + 1; break;
    case 3: target = f.count - 1; break;
    default: return -1;
    }
    // One left from tab 0 becomes 0, not -1, which callers read as no target.
    return std::max(0, std::min(target, ScrollLimit(f, w, width)));
}

int ScrollDistance(const StripFigures& f, const TabWidths& w, int target) {
    int d = 0;
    for (int k = f.first; k < target; ++k) d -= w(k) + f.slant;
    for (int k = target; k < f.first; ++k) d += w(k) + f.slant;
    return d;
}

}  // namespace qv::tabs
