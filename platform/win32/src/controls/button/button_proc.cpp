// The window procedure of the BUTTON class: the press-and-release cycle by mouse and Space,
// check states, the dialog manager's codes and default look, and owner-draw actions.
#include "../common/state_window_proc.h"
#include "button_state.h"
#include "win32/button.h"
#include "win32/coordinates.h"
#include "win32/detail/button_class.h"
#include "win32/dialog_codes.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/icons.h"
#include "win32/kernel_strings.h"
#include "win32/messages.h"
#include "win32/owner_draw.h"
#include "win32/painting.h"
#include "win32/window_dcs.h"
#include "win32/rect_functions.h"
#include "win32/virtual_keys.h"
#include "win32/window_classes.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::button {

DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }
DWORD Type(const State& s) { return Style(s) & BS_TYPEMASK; }
bool IsPushType(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX; }
bool IsCheckType(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadioType(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool Enabled(const State& s) { return IsWindowEnabled(s.hwnd) != FALSE; }

namespace {

void Notify(const State& s, WORD code) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return;
    auto id = static_cast<WORD>(GetDlgCtrlID(s.hwnd));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(s.hwnd));
}

void SetPushed(State& s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    StateChanged(s, ODA_SELECT);
}

void SetCheck(State& s, WPARAM value) {
    DWORD type = Type(s);
    if (!IsCheckType(type) && !IsRadioType(type)) return;
    LRESULT check = static_cast<LRESULT>(value);
    bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
    if (check != BST_CHECKED && check != BST_INDETERMINATE) check = BST_UNCHECKED;
    if (check == BST_INDETERMINATE && !threeState) check = BST_CHECKED;
    if (s.check == check) return;
    s.check = check;
    InvalidateRect(s.hwnd, nullptr, FALSE);
}

// An auto radio button checks itself and clears the other auto radio buttons of its group:
// the siblings from the one with WS_GROUP before it up to the next WS_GROUP.
void CheckInGroup(State& s) {
    HWND first = s.hwnd;
    while (!(GetWindowLongPtrW(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) break;
        first = previous;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        auto style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
        if (h != first && (style & WS_GROUP)) break;
        if (h != s.hwnd && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            WCHAR name[16]{};
            GetClassNameW(h, name, 16);
            if (lstrcmpiW(name, kButtonClassName) == 0) SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    SetCheck(s, BST_CHECKED);
}

// A completed press: auto buttons change their check first, then the parent hears BN_CLICKED.
void Clicked(State& s) {
    switch (Type(s)) {
    case BS_AUTOCHECKBOX: SetCheck(s, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTO3STATE: SetCheck(s, static_cast<WPARAM>((s.check + 1) % 3)); break;
    case BS_AUTORADIOBUTTON: CheckInGroup(s); break;
    default: break;
    }
    Notify(s, BN_CLICKED);
}

bool Inside(const State& s, LPARAM lParam) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&client, pt) != FALSE;
}

void ButtonDown(State& s) {
    if (Type(s) == BS_GROUPBOX) return;  // a group box only frames the controls it groups
    if (GetFocus() != s.hwnd) SetFocus(s.hwnd);
    SetCapture(s.hwnd);
    s.tracking = true;
    SetPushed(s, true);
}

void ButtonUp(State& s, LPARAM lParam) {
    if (!s.tracking) return;
    s.tracking = false;  // before the release: WM_CAPTURECHANGED must not undo the press
    bool inside = Inside(s, lParam);
    ReleaseCapture();
    SetPushed(s, false);
    if (inside) Clicked(s);
}

void LostCapture(State& s) {
    if (!s.tracking) return;
    s.tracking = false;
    SetPushed(s, false);
}

// Double clicks: the kinds that report them say so; the others take it as a second press.
void DoubleClick(State& s) {
    DWORD type = Type(s);
    if ((Style(s) & BS_NOTIFY) || type == BS_OWNERDRAW || type == BS_RADIOBUTTON || type == BS_USERBUTTON) {
        Notify(s, BN_DOUBLECLICKED);
        return;
    }
    ButtonDown(s);
}

void Focus(State& s, bool gained) {
    s.focused = gained;
    if (!gained) {
        s.spaceDown = false;
        if (s.tracking) {
            s.tracking = false;
            if (GetCapture() == s.hwnd) ReleaseCapture();
        }
        SetPushed(s, false);
    }
    StateChanged(s, ODA_FOCUS);
    if (Style(s) & BS_NOTIFY) Notify(s, gained ? BN_SETFOCUS : BN_KILLFOCUS);
}

LRESULT DialogCode(const State& s) {
    switch (Type(s)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

// The dialog manager moves the default look with BM_SETSTYLE; an owner-drawn button keeps
// its kind, as it draws itself either way.
void SetStyle(State& s, WPARAM wParam, LPARAM lParam) {
    DWORD style = Style(s);
    auto wanted = static_cast<DWORD>(wParam) & 0xFFFF;
    if ((style & BS_TYPEMASK) == BS_OWNERDRAW) wanted = (wanted & ~BS_TYPEMASK) | BS_OWNERDRAW;
    DWORD next = (style & 0xFFFF0000u) | wanted;
    if (next != style) SetWindowLongPtrW(s.hwnd, GWL_STYLE, static_cast<LONG_PTR>(next));
    if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(s.hwnd, nullptr, TRUE);
}

// Answers the image shown before; kinds other than icons and bitmaps are refused.
LRESULT SetImage(State& s, WPARAM type, LPARAM image) {
    if (type != IMAGE_ICON && type != IMAGE_BITMAP) return 0;
    HANDLE previous = s.image;
    s.image = reinterpret_cast<HANDLE>(image);
    s.imageType = static_cast<UINT>(type);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

// BM_CLICK is the user's press and release; a disabled button ignores it as it ignores the mouse.
void Click(State& s) {
    if (!Enabled(s)) return;
    SendMessageW(s.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(s.hwnd, WM_LBUTTONUP, 0, 0);
}

void Paint(State& s, WPARAM wParam) {
    if (wParam) {
        PaintButton(s, reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) PaintButton(s, hdc);
    EndPaint(s.hwnd, &ps);
}

std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(s.hwnd, msg, wParam, lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_ENABLE: InvalidateRect(s.hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS: Focus(s, true); return 0;
    case WM_KILLFOCUS: Focus(s, false); return 0;
    case WM_GETDLGCODE: return DialogCode(s);
    // The mouse reaches the controls inside a group box, and the parent beside them.
    case WM_NCHITTEST:
        if (Type(s) == BS_GROUPBOX) return HTTRANSPARENT;
        return std::nullopt;
    case WM_LBUTTONDOWN: ButtonDown(s); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(s); return 0;
    case WM_MOUSEMOVE:
        if (s.tracking) SetPushed(s, Inside(s, lParam));
        return 0;
    case WM_LBUTTONUP: ButtonUp(s, lParam); return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: LostCapture(s); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !s.tracking && Type(s) != BS_GROUPBOX) {
            s.spaceDown = true;
            SetPushed(s, true);
            return 0;
        }
        return std::nullopt;
    case WM_KEYUP:
        if (wParam == VK_SPACE && s.spaceDown) {
            s.spaceDown = false;
            SetPushed(s, false);
            Clicked(s);
            return 0;
        }
        return std::nullopt;
    case BM_GETCHECK: return s.check;
    case BM_SETCHECK: SetCheck(s, wParam); return 0;
    case BM_GETSTATE: return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(s, wParam != 0); return 0;
    case BM_SETSTYLE: SetStyle(s, wParam, lParam); return 0;
    case BM_CLICK: Click(s); return 0;
    case BM_SETIMAGE: return SetImage(s, wParam, lParam);
    case BM_GETIMAGE: return s.imageType == wParam ? reinterpret_cast<LRESULT>(s.image) : 0;
    case WM_ERASEBKGND: return TRUE;  // painting fills the whole control
    case WM_PRINTCLIENT:
    case WM_PAINT: Paint(s, wParam); return 0;
    default: return std::nullopt;
    }
}

}  // namespace
}  // namespace win32::detail::button

namespace win32::detail {

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc(hwnd, msg, wParam, lParam, &button::WindowMessage);
}

}  // namespace win32::detail
