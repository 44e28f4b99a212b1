// Messages from a combo box to its parent: WM_COMMAND notifications, and what the list and the
// edit ask of the combo box (owner drawing, colours), passed on as the combo box's own.
#include "combo_state.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

LRESULT SendToParent(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.parent || !IsWindow(s.parent)) return 0;
    return SendMessageW(s.parent, msg, wParam, lParam);
}

// The structure names the combo box, whichever of its windows sent it.
template <typename T>
void AsCombo(State& s, T* item) {
    item->CtlType = ODT_COMBOBOX;
    item->CtlID = s.id;
}

}  // namespace

void Notify(State& s, int code) {
    SendToParent(s, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(s.id), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(s.hwnd));
}

LRESULT ForwardOwnerDraw(State& s, UINT msg, LPARAM lParam) {
    if (!lParam) return 0;
    switch (msg) {
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        AsCombo(s, dis);
        dis->hwndItem = s.hwnd;
        break;
    }
    case WM_MEASUREITEM: AsCombo(s, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); break;
    case WM_COMPAREITEM: {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        AsCombo(s, cis);
        cis->hwndItem = s.hwnd;
        break;
    }
    case WM_DELETEITEM: {
        auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        AsCombo(s, dis);
        dis->hwndItem = s.hwnd;
        break;
    }
    default: return 0;
    }
    return SendToParent(s, msg, s.id, lParam);
}

LRESULT ForwardCtlColor(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendToParent(s, msg, wParam, lParam);
}

}  // namespace win32::detail::combo
