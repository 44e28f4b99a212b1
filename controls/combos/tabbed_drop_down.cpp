#include "controls/combos/tabbed_drop_down.h"

namespace qv::combos {

namespace {
constexpr int kRows = 6;
}

RECT PlaceTabbedDropDown(const TabbedDropDown& in) {
    RECT r = in.list;
    const int six = kRows * in.itemHeight;
    if (in.itemCount > kRows && r.bottom - r.top < six) {
        if (r.bottom <= in.edit.top) {
            r.top = r.bottom - six;
        } else if (r.top + six < in.limit.bottom) {
            // Measured against the monitor the combo is on, which need not be the primary one.
            r.bottom = r.top + six;
        } else {
            r.bottom = in.edit.top;
            r.top = in.edit.top - six;
        }
    }
    if (r.right - r.left < in.width) r.right = r.left + in.width;
    if (r.right > in.limit.right) {
        const LONG excess = r.right - in.limit.right;
        r.left -= excess;
        r.right -= excess;
    }
    return r;
}

}  // namespace qv::combos
