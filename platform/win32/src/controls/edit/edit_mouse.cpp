// The mouse: a click places the caret (Shift extends), dragging selects with the capture, a
// double click selects a word; the context menu.
#include "edit_state.h"
#include "win32/clipboard.h"
#include "win32/coordinates.h"
#include "win32/detail/edit_context_menu.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail::edit {
namespace {

void SelectTo(State& s, int anchor, int caret) {
    SetSelection(s, anchor, caret);
    if (ScrollCaretIntoView(s)) {
        UpdateScrollBars(s);
        Invalidate(s);
    }
    PlaceCaret(s);
}

std::vector<EditMenuItem> MenuItems(const State& s) {
    bool editable = !ReadOnly(s);
    bool selection = s.HasSelection();
    bool copyable = selection && !s.passwordChar;
    return {
        {EditMenuCommand::Undo, editable && s.undo.available},
        {EditMenuCommand::Cut, editable && copyable},
        {EditMenuCommand::Copy, copyable},
        {EditMenuCommand::Paste, editable && ClipboardHasText()},
        {EditMenuCommand::Delete, editable && selection},
        {EditMenuCommand::SelectAll, s.Length() > 0 && !(s.SelStart() == 0 && s.SelEnd() == s.Length())},
    };
}

}  // namespace

void ButtonDown(State& s, WPARAM keys, POINT pt) {
    if (!s.focused) SetFocus(s.hwnd);
    int index = IndexFromPoint(s, pt);
    SelectTo(s, (keys & MK_SHIFT) ? s.anchor : index, index);
    s.tracking = true;
    SetCapture(s.hwnd);
}

void DoubleClick(State& s, POINT pt) {
    if (!s.focused) SetFocus(s.hwnd);
    auto [start, end] = WordAround(s.text, IndexFromPoint(s, pt));
    SelectTo(s, start, end);
}

void MouseMove(State& s, WPARAM keys, POINT pt) {
    if (!s.tracking || !(keys & MK_LBUTTON)) return;
    SelectTo(s, s.anchor, IndexFromPoint(s, pt));
}

void ButtonUp(State& s) {
    if (!s.tracking) return;
    s.tracking = false;
    if (GetCapture() == s.hwnd) ReleaseCapture();
}

void ContextMenu(State& s, LPARAM lParam) {
    if (!s.focused) SetFocus(s.hwnd);
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (lParam == -1) {
        // From the keyboard: the menu opens at the middle of the control.
        RECT r{};
        GetClientRect(s.hwnd, &r);
        screen = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(s.hwnd, &screen);
    }
    switch (RunEditContextMenu(s.hwnd, screen, MenuItems(s))) {
    case EditMenuCommand::Undo: SendMessageW(s.hwnd, WM_UNDO, 0, 0); break;
    case EditMenuCommand::Cut: SendMessageW(s.hwnd, WM_CUT, 0, 0); break;
    case EditMenuCommand::Copy: SendMessageW(s.hwnd, WM_COPY, 0, 0); break;
    case EditMenuCommand::Paste: SendMessageW(s.hwnd, WM_PASTE, 0, 0); break;
    case EditMenuCommand::Delete: SendMessageW(s.hwnd, WM_CLEAR, 0, 0); break;
    case EditMenuCommand::SelectAll: SendMessageW(s.hwnd, EM_SETSEL, 0, -1); break;
    case EditMenuCommand::None: break;
    }
}

}  // namespace win32::detail::edit
