// The mouse: clicks select the row under the pointer, dragging with the button held
// extends or moves the selection, and the release reports it. A press takes the focus and
// the capture, so the drag goes on beyond the list's edges.
#include <algorithm>

#include "listbox_state.h"
#include "win32/focus.h"
#include "win32/messages.h"

namespace win32::detail::listbox {
namespace {

// The row under a client point, clamped to the rows that exist (a click below the last
// row is a click on the last row).
int RowAtPoint(const State& s, int y) {
    int offset = y >= 0 ? y / s.itemHeight : -1;
    return std::clamp(s.top + offset, 0, s.model.Count() - 1);
}

void SelectByClick(State& s, int row, WPARAM keys) {
    bool shift = (keys & MK_SHIFT) != 0;
    bool control = (keys & MK_CONTROL) != 0;
    if (!s.Multiple()) {
        SelectOnly(s, row);
        s.model.anchor = row;
    } else if (!s.Extended()) {
        ToggleRow(s, row);
        s.model.anchor = row;
    } else if (shift) {
        SelectRange(s, s.model.anchor, row, control);
    } else if (control) {
        ToggleRow(s, row);
        s.model.anchor = row;
    } else {
        SelectOnly(s, row);
        s.model.anchor = row;
    }
}

void MoveCaretTo(State& s, int row) {
    int old = s.model.caret;
    s.model.caret = row;
    if (old != row) {
        InvalidateRow(s, old);
        InvalidateRow(s, row);
    }
    EnsureVisible(s, row, true);
}

}  // namespace

void ButtonDown(State& s, WPARAM keys, int, int y, bool doubleClick) {
    if (GetFocus() != s.hwnd) SetFocus(s.hwnd);
    if (s.model.Count() == 0) return;
    int row = RowAtPoint(s, y);
    SetCapture(s.hwnd);
    s.tracking = true;
    SelectByClick(s, row, keys);
    MoveCaretTo(s, row);
    if (doubleClick && s.Notifies()) Notify(s, LBN_DBLCLK);
}

void MouseMove(State& s, WPARAM keys, int, int y) {
    if (!s.tracking || !(keys & MK_LBUTTON) || s.model.Count() == 0) return;
    // Beyond the top or bottom edge the list scrolls a row towards the pointer.
    RECT client = ClientRect(s);
    int height = static_cast<int>(client.bottom - client.top);
    int row;
    if (y < 0) {
        SetTop(s, s.top - 1);
        row = s.top;
    } else if (y >= height) {
        SetTop(s, s.top + 1);
        row = std::min(s.top + VisibleRows(s) - 1, s.model.Count() - 1);
    } else {
        row = RowAtPoint(s, y);
    }
    if (row == s.model.caret) return;
    if (!s.Multiple())
        SelectOnly(s, row);
    else if (s.Extended())
        SelectRange(s, s.model.anchor, row, (keys & MK_CONTROL) != 0);
    else
        return;  // toggling lists change only on clicks
    MoveCaretTo(s, row);
}

void ButtonUp(State& s) {
    if (!s.tracking) return;
    s.tracking = false;
    if (GetCapture() == s.hwnd) ReleaseCapture();
    // The release reports the selection, whether or not the click changed it.
    if (s.model.Count() > 0) NotifySelChange(s);
}

}  // namespace win32::detail::listbox
