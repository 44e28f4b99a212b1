// The ComboLBox class: a list box that knows its combo box. Shown as a drop-down it holds the
// mouse capture: the row under the pointer is highlighted, a release on a row chooses it, a
// press outside the list closes it (CBN_SELENDCANCEL) and a press on its scroll bar scrolls.
// Everything else is the list box's own handling, which a subclass can take over.
#include <optional>

#include "combo_state.h"
#include "win32/detail/combobox_class.h"
#include "win32/detail/listbox_class.h"
#include "win32/coordinates.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/rect_functions.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

// The list box's own handling, past any subclass of the list window.
LRESULT Own(HWND list, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ListBoxWindowProc(list, msg, wParam, lParam);
}

bool InClient(HWND list, POINT client) {
    RECT r{};
    GetClientRect(list, &r);
    return PtInRect(&r, client) != FALSE;
}

// Highlights the row under a client point; nothing outside the rows.
void HighlightAt(HWND list, POINT client) {
    DWORD hit = static_cast<DWORD>(Own(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y))));
    if (HIWORD(hit) != 0) return;
    int row = LOWORD(hit);
    if (Own(list, LB_GETCURSEL) != row) Own(list, LB_SETCURSEL, static_cast<WPARAM>(row));
}

// A press on the dropped list's own frame: its scroll bars scroll it as they always do.
bool PressOnFrame(State& s, HWND list, POINT screen) {
    RECT window{};
    GetWindowRect(list, &window);
    if (!PtInRect(&window, screen)) return false;
    LPARAM at = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    auto hit = static_cast<int>(SendMessageW(list, WM_NCHITTEST, 0, at));
    if (hit == HTVSCROLL || hit == HTHSCROLL) {
        s.scrollTracking = true;
        DefWindowProcW(list, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
    }
    return true;
}

void ReleaseOnList(State& s, HWND list, POINT client) {
    if (s.scrollTracking) {
        // The scroll bar lets the capture go when it is done; the drop-down takes it back.
        DefWindowProcW(list, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        s.scrollTracking = false;
        if (s.dropped && GetCapture() != list) SetCapture(list);
        return;
    }
    s.buttonPressed = false;
    if (!InClient(list, client)) return;  // the press that opened the list, or a drag gone astray
    HighlightAt(list, client);
    // The list reports the choice as it does every release, then the combo box closes.
    HWND combo = s.hwnd;
    s.listMouse = true;
    SendMessageW(combo, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(list)), static_cast<WORD>(LBN_SELCHANGE)),
                 reinterpret_cast<LPARAM>(list));
    if (!IsWindow(combo)) return;
    s.listMouse = false;
    CloseUp(s, true, true);
}

std::optional<LRESULT> DroppedMessage(State& s, HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_MOUSEMOVE:
        if (s.scrollTracking) return DefWindowProcW(list, msg, wParam, lParam);
        if (InClient(list, client)) HighlightAt(list, client);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (InClient(list, client)) {
            s.buttonPressed = false;
            HighlightAt(list, client);
            return 0;
        }
        POINT screen = client;
        ClientToScreen(list, &screen);
        if (!PressOnFrame(s, list, screen)) CloseUp(s, true, false);
        return 0;
    }
    case WM_LBUTTONUP: ReleaseOnList(s, list, client); return 0;
    case WM_CAPTURECHANGED:
        if (!s.scrollTracking && reinterpret_cast<HWND>(lParam) != list) CloseUp(s, true, false);
        return 0;
    default: return std::nullopt;
    }
}

}  // namespace
}  // namespace win32::detail::combo

namespace win32::detail {

LRESULT ComboListWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE && lParam) {
        // The list reports to its combo box (the creation parameter), whoever owns the pop-up.
        CREATESTRUCTW cs = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs.lpCreateParams) cs.hwndParent = static_cast<HWND>(cs.lpCreateParams);
        return ListBoxWindowProc(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&cs));
    }
    combo::StatePtr owner = combo::FindOwnerOfPart(hwnd);
    if (owner && owner->dropped)
        if (std::optional<LRESULT> r = combo::DroppedMessage(*owner, hwnd, msg, wParam, lParam)) return *r;
    // A drop-down never takes the activation from the window its combo box is in.
    if (msg == WM_MOUSEACTIVATE && (GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP)) return MA_NOACTIVATE;
    return ListBoxWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win32::detail
