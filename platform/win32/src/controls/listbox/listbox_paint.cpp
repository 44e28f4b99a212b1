// Painting into a device context the caller provides: the owner chooses the colours
// (WM_CTLCOLORLISTBOX) and, for owner-drawn lists, draws every row (WM_DRAWITEM).
#include <algorithm>

#include "listbox_state.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail::listbox {
namespace {

bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

UINT RowState(const State& s, int row, bool disabled) {
    UINT state = 0;
    if (row >= 0 && s.model.Valid(row) && s.Selected(row)) state |= ODS_SELECTED;
    if (s.focused && row == s.model.caret) state |= ODS_FOCUS;
    if (disabled) state |= ODS_DISABLED;
    return state;
}

void SendDrawItem(State& s, HDC hdc, int row, UINT action, UINT state, const RECT& rect) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = s.id;
    dis.itemID = static_cast<UINT>(row);
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = s.hwnd;
    dis.hDC = hdc;
    dis.rcItem = rect;
    dis.itemData = s.model.Valid(row) ? s.model.Data(row) : 0;
    SendToOwner(s, WM_DRAWITEM, s.id, reinterpret_cast<LPARAM>(&dis));
}

void DrawTextRow(State& s, HDC hdc, int row, UINT state, const RECT& rect, HBRUSH brush) {
    const ListBoxSeams& seams = ListBoxSeamTable();
    if (seams.drawText)
        seams.drawText(ListBoxTextRow{hdc, rect, s.model.Text(row), state, brush, (s.style & LBS_USETABSTOPS) != 0});
    if ((state & ODS_FOCUS) && seams.drawFocusRect) seams.drawFocusRect(hdc, rect);
}

}  // namespace

}  // namespace win32::detail::listbox

namespace win32::detail {

using listbox::FindState;
using listbox::State;
using listbox::StatePtr;

void PaintListBox(HWND hwnd, HDC hdc, const RECT& update) {
    StatePtr held = FindState(hwnd);
    if (!held) return;
    State& s = *held;
    auto brush = reinterpret_cast<HBRUSH>(
        listbox::SendToOwner(s, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    bool disabled = !IsWindowEnabled(hwnd);
    RECT client = listbox::ClientRect(s);
    int bottom = static_cast<int>(client.top);

    // Rows are visited while they exist: the owner may change the list while it draws.
    for (int row = s.top; row < s.model.Count(); ++row) {
        RECT rect = listbox::RowRect(s, row);
        if (rect.top >= client.bottom) break;
        bottom = static_cast<int>(rect.bottom);
        if (!listbox::Intersects(rect, update)) continue;
        UINT state = listbox::RowState(s, row, disabled);
        if (s.OwnerDrawn())
            listbox::SendDrawItem(s, hdc, row, ODA_DRAWENTIRE, state, rect);
        else
            listbox::DrawTextRow(s, hdc, row, state, rect, brush);
    }

    RECT rest{client.left, bottom, client.right, client.bottom};
    if (rest.top < rest.bottom && listbox::Intersects(rest, update))
        if (auto& fill = ListBoxSeamTable().fillRect) fill(hdc, rest, brush);

    // An empty owner-drawn list with the focus still shows where the focus is.
    if (s.model.Count() == 0 && s.OwnerDrawn() && s.focused)
        listbox::SendDrawItem(s, hdc, -1, ODA_FOCUS, ODS_FOCUS | (disabled ? ODS_DISABLED : 0), listbox::RowRect(s, 0));
}

void DrawListBoxFocus(HWND hwnd, HDC hdc, bool hasFocus) {
    StatePtr held = FindState(hwnd);
    if (!held) return;
    State& s = *held;
    int row = s.model.Count() == 0 ? -1 : s.model.caret;
    RECT rect = listbox::RowRect(s, std::max(row, 0));
    if (s.OwnerDrawn()) {
        UINT state = (row >= 0 && s.Selected(row)) ? ODS_SELECTED : 0;
        if (hasFocus) state |= ODS_FOCUS;
        if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
        listbox::SendDrawItem(s, hdc, row, ODA_FOCUS, state, rect);
        return;
    }
    // The focus rectangle is drawn by inversion: the same call shows and hides it.
    if (row >= 0)
        if (auto& focus = ListBoxSeamTable().drawFocusRect) focus(hdc, rect);
}

}  // namespace win32::detail
