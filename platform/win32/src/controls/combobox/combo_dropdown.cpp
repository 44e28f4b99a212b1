// Dropping the list and closing it, with the notifications in the original's order:
// CBN_DROPDOWN before the list shows; CBN_SELENDOK or CBN_SELENDCANCEL, the list hidden,
// CBN_CLOSEUP, then CBN_SELCHANGE when an accepted choice was not reported yet.
#include <algorithm>

#include "combo_state.h"
#include "win32/focus.h"
#include "win32/messages.h"
#include "win32/monitors.h"
#include "win32/painting.h"
#include "win32/system_metrics.h"
#include "win32/window_position.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

RECT WorkAreaNear(HWND hwnd) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST); monitor && GetMonitorInfoW(monitor, &info))
        return info.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The list's height for its rows: no taller than the drop-down, no taller than its items,
// at least one row.
int ListHeight(State& s) {
    int border = 2 * GetSystemMetrics(SM_CYBORDER);
    int itemHeight = std::max<int>(1, static_cast<int>(ToList(s, LB_GETITEMHEIGHT)));
    int count = std::max<int>(0, static_cast<int>(ToList(s, LB_GETCOUNT)));
    int fit = s.minVisibleSet ? s.minVisible : (s.droppedHeight - border) / itemHeight;
    fit = std::max(1, fit);
    if (count >= fit && (s.style & CBS_NOINTEGRALHEIGHT) && !s.minVisibleSet)
        return std::max(s.droppedHeight, itemHeight + border);
    return std::clamp(count, 1, fit) * itemHeight + border;
}

void RedrawFace(State& s) { InvalidateRect(s.hwnd, nullptr, TRUE); }

// Keeps the selected row in view in the list's new height.
void ShowSelectedRow(State& s) {
    int selection = CurrentSelection(s);
    if (selection < 0) return;
    RECT client{};
    GetClientRect(s.list, &client);
    int itemHeight = std::max<int>(1, static_cast<int>(ToList(s, LB_GETITEMHEIGHT)));
    int rows = std::max(1, static_cast<int>(client.bottom - client.top) / itemHeight);
    int top = static_cast<int>(ToList(s, LB_GETTOPINDEX));
    if (selection < top || selection >= top + rows) ToList(s, LB_SETTOPINDEX, static_cast<WPARAM>(selection));
}

}  // namespace

RECT DroppedRect(State& s) {
    RECT combo{};
    GetWindowRect(s.hwnd, &combo);
    int width = std::max<int>(static_cast<int>(combo.right - combo.left), s.droppedWidth);
    int height = ListHeight(s);
    RECT work = WorkAreaNear(s.hwnd);
    LONG left = combo.left;
    if (left + width > work.right) left = std::max<LONG>(work.left, work.right - width);
    LONG top = combo.bottom;
    // Above the combo box when it does not fit below but does above.
    if (top + height > work.bottom && combo.top - height >= work.top) top = combo.top - height;
    return RECT{left, top, left + width, top + height};
}

void DropDown(State& s) {
    if (s.kind == Kind::Simple || s.dropped || !s.list) return;
    HWND self = s.hwnd;
    Notify(s, CBN_DROPDOWN);
    if (!IsWindow(self) || s.dropped) return;
    s.dropped = true;
    RECT r = DroppedRect(s);
    SetWindowPos(s.list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowSelectedRow(s);
    // Painted at once: the list asks its colours (WM_CTLCOLORLISTBOX) as it appears.
    UpdateWindow(s.list);
    if (s.dropped) SetCapture(s.list);
    RedrawFace(s);
}

void CloseUp(State& s, bool notify, bool accept) {
    if (!s.dropped) return;
    HWND self = s.hwnd;
    if (notify) Notify(s, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!IsWindow(self) || !s.dropped) return;
    s.dropped = false;
    s.buttonPressed = false;
    if (!accept && CurrentSelection(s) != s.notifiedSelection) {
        // The pointer moved the highlight; a cancelled choice leaves the selection as it was.
        ToList(s, LB_SETCURSEL, static_cast<WPARAM>(s.notifiedSelection));
    }
    if (GetCapture() == s.list) ReleaseCapture();
    SetWindowPos(s.list, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawFace(s);
    if (notify) Notify(s, CBN_CLOSEUP);
    if (!IsWindow(self)) return;
    int selection = CurrentSelection(s);
    if (accept && selection != s.notifiedSelection) {
        s.notifiedSelection = selection;
        ShowSelectionText(s);
        if (notify) Notify(s, CBN_SELCHANGE);
    }
}

void ListSelectionChanged(State& s) {
    int selection = CurrentSelection(s);
    ShowSelectionText(s);
    if (s.kind == Kind::Simple || !s.dropped) {
        // Outside a drop-down every change the user makes is accepted at once.
        Notify(s, CBN_SELENDOK);
        s.notifiedSelection = selection;
        Notify(s, CBN_SELCHANGE);
        return;
    }
    if (selection == s.notifiedSelection) return;
    s.notifiedSelection = selection;
    Notify(s, CBN_SELCHANGE);
}

}  // namespace win32::detail::combo
