// The mouse: a click places the caret (Shift extends), dragging selects with the capture, a
// double click selects a word; the context menu.
#include "edit_state.h"
#include "win32/clipboard.h"
#include "win32/coordinates.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/menus.h"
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

// The edit's own menu: the items' ids are the messages they send (Select All's is
// EM_SETSEL), greyed where they would do nothing.
HMENU BuildMenu(const State& s) {
    bool editable = !ReadOnly(s);
    bool selection = s.HasSelection();
    bool copyable = selection && !s.passwordChar;
    auto state = [](bool on) { return on ? MF_ENABLED : MF_GRAYED; };
    HMENU m = CreatePopupMenu();
    if (!m) return nullptr;
    AppendMenuW(m, MF_STRING | state(editable && s.undo.available), WM_UNDO, u"&Undo");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING | state(editable && copyable), WM_CUT, u"Cu&t");
    AppendMenuW(m, MF_STRING | state(copyable), WM_COPY, u"&Copy");
    AppendMenuW(m, MF_STRING | state(editable && ClipboardHasText()), WM_PASTE, u"&Paste");
    AppendMenuW(m, MF_STRING | state(editable && selection), WM_CLEAR, u"&Delete");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    bool all = s.Length() > 0 && !(s.SelStart() == 0 && s.SelEnd() == s.Length());
    AppendMenuW(m, MF_STRING | state(all), EM_SETSEL, u"Select &All");
    return m;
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
    HMENU menu = BuildMenu(s);
    if (!menu) return;
    HWND hwnd = s.hwnd;
    auto chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                   screen.x, screen.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    if (!chosen || !IsWindow(hwnd)) return;
    if (chosen == EM_SETSEL)
        SendMessageW(hwnd, EM_SETSEL, 0, -1);
    else
        SendMessageW(hwnd, chosen, 0, 0);
}

}  // namespace win32::detail::edit
