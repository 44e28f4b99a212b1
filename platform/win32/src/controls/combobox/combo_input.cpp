// The keyboard and the mouse on the combo box and its edit: F4 and Alt+Up/Down toggle the
// drop-down, Enter and Esc close it, the navigation keys move the list's selection (or, with
// the extended interface, Down opens the list), characters search the list of a drop-down list.
#include "combo_state.h"
#include "win32/focus.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/virtual_keys.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

constexpr LRESULT kDlgcWantArrows = 0x0001;
constexpr LRESULT kDlgcWantAllKeys = 0x0004;
constexpr LRESULT kDlgcWantChars = 0x0080;

bool IsNavigationKey(UINT vk, bool withEdit) {
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: return true;
    // In an edit these move the caret.
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: return !withEdit;
    default: return false;
    }
}

void ToggleDropDown(State& s) {
    if (s.dropped)
        CloseUp(s, true, true);
    else
        DropDown(s);
}

// The list moves its selection and reports it (LBN_SELCHANGE). With nothing selected, the
// first step goes to the first item, where the list's caret would skip it.
void MoveInList(State& s, UINT vk) {
    if (CurrentSelection(s) < 0 && vk != VK_END && ToList(s, LB_GETCOUNT) > 0) {
        ToList(s, LB_SETCURSEL, 0);
        ListSelectionChanged(s);
        return;
    }
    ToList(s, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
}

bool EditHandlesKey(State& s, UINT vk, bool alt) {
    if (alt) return vk != VK_UP && vk != VK_DOWN;
    if (vk == VK_F4 || vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT) return false;
    if (s.dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) return false;
    return true;
}

}  // namespace

void KeyDown(State& s, UINT vk, bool alt) {
    if (s.kind == Kind::Simple) {
        if (IsNavigationKey(vk, true)) MoveInList(s, vk);
        return;
    }
    if ((vk == VK_F4 && !alt && !s.extendedUI) || (alt && (vk == VK_UP || vk == VK_DOWN))) {
        ToggleDropDown(s);
        return;
    }
    if (alt) return;
    if (s.dropped) {
        if (vk == VK_RETURN || vk == VK_ESCAPE) {
            CloseUp(s, true, vk == VK_RETURN);
            return;
        }
        if (IsNavigationKey(vk, s.HasEdit())) MoveInList(s, vk);
        return;
    }
    if (s.extendedUI && vk == VK_DOWN) {
        DropDown(s);
        return;
    }
    if (IsNavigationKey(vk, s.HasEdit())) MoveInList(s, vk);
}

void Wheel(State& s, WPARAM wParam, LPARAM lParam) {
    if (s.dropped || s.kind == Kind::Simple) {
        ToList(s, WM_MOUSEWHEEL, wParam, lParam);
        return;
    }
    // A closed combo box steps its selection, a notch at a time, as the arrow keys do.
    s.wheelCarry += static_cast<SHORT>(HIWORD(wParam));
    while (s.wheelCarry >= WHEEL_DELTA) {
        s.wheelCarry -= WHEEL_DELTA;
        MoveInList(s, VK_UP);
    }
    while (s.wheelCarry <= -WHEEL_DELTA) {
        s.wheelCarry += WHEEL_DELTA;
        MoveInList(s, VK_DOWN);
    }
}

void Char(State& s, WCHAR ch) {
    if (s.edit) {
        SendMessageW(s.edit, WM_CHAR, ch, 0);
        return;
    }
    if (ch < u' ') return;
    // Type-ahead: the list finds the next item beginning with the character.
    ToList(s, WM_CHAR, ch, 0);
}

void ButtonDown(State& s, int x, int y) {
    HWND target = s.edit ? s.edit : s.hwnd;
    if (GetFocus() != target && GetFocus() != s.list) SetFocus(target);
    if (!IsWindow(s.hwnd) || s.kind == Kind::Simple) return;
    RECT button = ButtonRect(s);
    POINT pt{x, y};
    if (s.kind == Kind::DropDownList || PtInRect(&button, pt)) {
        if (s.dropped) {
            CloseUp(s, true, false);
            return;
        }
        s.buttonPressed = true;
        DropDown(s);
    }
}

void ButtonUp(State& s) {
    if (!s.buttonPressed) return;
    s.buttonPressed = false;
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

void FocusGained(State& s) {
    if (s.focused) return;
    s.focused = true;
    if (s.edit) SendMessageW(s.edit, EM_SETSEL, 0, -1);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    Notify(s, CBN_SETFOCUS);
}

void FocusLost(State& s, HWND newFocus) {
    if (!s.focused) return;
    if (newFocus && (newFocus == s.hwnd || newFocus == s.edit || newFocus == s.list)) return;
    HWND self = s.hwnd;
    if (s.dropped) CloseUp(s, true, false);
    if (!IsWindow(self)) return;
    s.focused = false;
    InvalidateRect(s.hwnd, nullptr, TRUE);
    Notify(s, CBN_KILLFOCUS);
}

LRESULT EditSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    StatePtr held = FindOwnerOfPart(hwnd);
    if (!held || !held->editProc) return DefWindowProcW(hwnd, msg, wParam, lParam);
    State& s = *held;
    switch (msg) {
    case WM_KEYDOWN:
        s.eatNextChar = false;
        if (EditHandlesKey(s, static_cast<UINT>(wParam), false)) break;
        s.eatNextChar = wParam == VK_RETURN || wParam == VK_ESCAPE;
        KeyDown(s, static_cast<UINT>(wParam), false);
        return 0;
    case WM_SYSKEYDOWN:
        if (EditHandlesKey(s, static_cast<UINT>(wParam), true)) break;
        KeyDown(s, static_cast<UINT>(wParam), true);
        return 0;
    case WM_CHAR:
        if (s.eatNextChar && (wParam == u'\r' || wParam == 0x1B)) {
            s.eatNextChar = false;
            return 0;
        }
        break;
    case WM_MOUSEWHEEL: Wheel(s, wParam, lParam); return 0;
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcW(s.editProc, hwnd, msg, wParam, lParam);
        // While the list is dropped Enter and Esc are the combo box's, not the dialog's.
        return s.dropped ? code | kDlgcWantAllKeys : code;
    }
    default: break;
    }
    return CallWindowProcW(s.editProc, hwnd, msg, wParam, lParam);
}

LRESULT DialogCode(const State& s) {
    return kDlgcWantArrows | kDlgcWantChars | (s.dropped ? kDlgcWantAllKeys : 0);
}

}  // namespace win32::detail::combo
