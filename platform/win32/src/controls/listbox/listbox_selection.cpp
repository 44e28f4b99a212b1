// Selection, caret and anchor: the messages a program sends and the changes the user makes.
#include <algorithm>

#include "listbox_state.h"

namespace win32::detail::listbox {
namespace {

int AsIndex(WPARAM wParam) { return static_cast<int>(static_cast<LONG>(wParam)); }
int AsIndex(LPARAM lParam) { return static_cast<int>(static_cast<LONG>(lParam)); }

// Moves the single selection, repainting the two rows concerned.
bool MoveSingleSelection(State& s, int index) {
    int old = s.model.selection;
    if (old == index) return false;
    s.model.selection = index;
    InvalidateRow(s, old);
    InvalidateRow(s, index);
    return true;
}

void MoveCaret(State& s, int index) {
    int old = s.model.caret;
    s.model.caret = index;
    if (old != index) {
        InvalidateRow(s, old);
        InvalidateRow(s, index);
    }
}

// Marks rows [first, last] of a multiple-selection list; returns whether any changed.
bool MarkRange(State& s, int first, int last, bool select) {
    bool changed = false;
    for (int i = first; i <= last; ++i) {
        if (s.model.Marked(i) == select) continue;
        s.model.Mark(i, select);
        changed = true;
    }
    return changed;
}

// Clears every mark outside [first, last]; stops early once only marks inside remain.
bool ClearOutside(State& s, int first, int last) {
    if (s.model.MarkedCount() == 0) return false;
    bool changed = false;
    for (int i = 0; i < s.model.Count(); ++i) {
        if (i >= first && i <= last) continue;
        if (!s.model.Marked(i)) continue;
        s.model.Mark(i, false);
        changed = true;
    }
    return changed;
}

}  // namespace

LRESULT GetCurSel(State& s) {
    if (s.Multiple()) return s.model.MarkedCount() == 0 ? 0 : s.model.caret;
    return s.model.selection >= 0 ? s.model.selection : LB_ERR;
}

LRESULT SetCurSel(State& s, WPARAM wParam) {
    if (s.Multiple()) return LB_ERR;
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) {
        // -1, or a row that does not exist, removes the selection.
        MoveSingleSelection(s, -1);
        return LB_ERR;
    }
    MoveSingleSelection(s, index);
    MoveCaret(s, index);
    s.model.anchor = index;
    EnsureVisible(s, index, false);
    return index;
}

LRESULT GetSel(State& s, WPARAM wParam) {
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) return LB_ERR;
    return s.Selected(index) ? 1 : 0;
}

LRESULT SetSel(State& s, WPARAM select, LPARAM lParam) {
    if (!s.Multiple()) return LB_ERR;
    int index = AsIndex(lParam);
    bool on = select != 0;
    if (index == -1) {
        if (s.model.Count() > 0 && MarkRange(s, 0, s.model.Count() - 1, on)) Invalidate(s, nullptr);
        return LB_OKAY;
    }
    if (!s.model.Valid(index)) return LB_ERR;
    if (s.model.Marked(index) != on) {
        s.model.Mark(index, on);
        InvalidateRow(s, index);
    }
    if (on) {
        MoveCaret(s, index);
        s.model.anchor = index;
        EnsureVisible(s, index, false);
    }
    return LB_OKAY;
}

LRESULT GetSelCount(State& s) { return s.Multiple() ? s.model.MarkedCount() : LB_ERR; }

LRESULT GetSelItems(State& s, WPARAM capacity, LPARAM lParam) {
    auto* out = reinterpret_cast<int*>(lParam);
    if (!s.Multiple() || (!out && capacity > 0)) return LB_ERR;
    std::size_t n = 0;
    int remaining = s.model.MarkedCount();
    for (int i = 0; i < s.model.Count() && n < capacity && remaining > 0; ++i) {
        if (!s.model.Marked(i)) continue;
        out[n++] = i;
        --remaining;
    }
    return static_cast<LRESULT>(n);
}

LRESULT SelItemRange(State& s, bool select, int first, int last) {
    if (!s.Multiple()) return LB_ERR;
    if (first > last) std::swap(first, last);
    if (first < 0 || first >= s.model.Count()) return LB_ERR;
    last = std::min(last, s.model.Count() - 1);
    if (MarkRange(s, first, last, select)) Invalidate(s, nullptr);
    return LB_OKAY;
}

LRESULT SelectString(State& s, WPARAM start, LPARAM key) {
    int index = FindItem(s, AsIndex(start), key, false);
    if (index == LB_ERR) return LB_ERR;
    if (s.Multiple()) {
        if (!s.model.Marked(index)) {
            s.model.Mark(index, true);
            InvalidateRow(s, index);
        }
    } else {
        MoveSingleSelection(s, index);
    }
    MoveCaret(s, index);
    EnsureVisible(s, index, false);
    return index;
}

LRESULT SetAnchorIndex(State& s, WPARAM wParam) {
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) return LB_ERR;
    s.model.anchor = index;
    return LB_OKAY;
}

LRESULT SetCaretIndex(State& s, WPARAM wParam, bool partialOk) {
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) return LB_ERR;
    MoveCaret(s, index);
    EnsureVisible(s, index, partialOk);
    return LB_OKAY;
}

bool SelectOnly(State& s, int index) {
    if (!s.Multiple()) return MoveSingleSelection(s, index);
    bool changed = ClearOutside(s, index, index);
    if (!s.model.Marked(index)) {
        s.model.Mark(index, true);
        changed = true;
    }
    if (changed) Invalidate(s, nullptr);
    return changed;
}

bool SelectRange(State& s, int from, int to, bool keepOthers) {
    int first = std::min(from, to);
    int last = std::max(from, to);
    bool changed = keepOthers ? false : ClearOutside(s, first, last);
    changed = MarkRange(s, first, last, true) || changed;
    if (changed) Invalidate(s, nullptr);
    return changed;
}

bool ToggleRow(State& s, int index) {
    s.model.Mark(index, !s.model.Marked(index));
    InvalidateRow(s, index);
    return true;
}

}  // namespace win32::detail::listbox
