// The dialogs' states, the dialog units of a font and the focus moves of the keyboard interface.
#include "dialog_state.h"

#include "../controls/common/state_registry.h"
#include "win32/detail/platform_state.h"
#include "win32/device_context.h"
#include "win32/dialogs.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::dialogs {
namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<DialogState>);

}  // namespace

DialogPtr FindDialog(HWND hwnd) { return hwnd ? StatesOf<DialogState>().Find(hwnd) : nullptr; }
DialogPtr CreateDialogState(HWND hwnd) { return StatesOf<DialogState>().Create(hwnd); }
void ForgetDialog(HWND hwnd) { StatesOf<DialogState>().Forget(hwnd); }

void BaseUnitsOf(HFONT font, int& baseX, int& baseY) {
    // The average width of the 52 Latin letters, rounded, and the font's height.
    static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE size{};
    TEXTMETRICW tm{};
    GetTextExtentPoint32W(dc, kLetters, 52, &size);
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    baseX = static_cast<int>((size.cx / 26 + 1) / 2);
    baseY = static_cast<int>(tm.tmHeight);
    if (baseX <= 0) baseX = 1;
    if (baseY <= 0) baseY = 1;
}

LRESULT DlgCode(HWND control, WPARAM key, const MSG* msg) {
    if (!control) return 0;
    return SendMessageW(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

HWND DefaultButton(HWND dialog, DialogState& s) {
    if (!s.defId) return nullptr;
    HWND b = s.defButton;
    if (b && IsWindow(b) && GetParent(b) == dialog && GetDlgCtrlID(b) == s.defId) return b;
    s.defButton = GetDlgItem(dialog, s.defId);
    return s.defButton;
}

void DlgSetFocus(HWND dialog, HWND control, bool selectText) {
    if (!control) return;
    LRESULT code = DlgCode(control);
    // The focus first: setting it may activate the dialog, whose WM_ACTIVATE moves the focus
    // (and the look) on its own; the look then follows where the focus ended up.
    SetFocus(control);
    if (DialogPtr s = FindDialog(dialog)) {
        // The default look goes with the focus to a push button, and back to the default
        // button when the focus leaves the push buttons.
        HWND wanted = nullptr;
        if (IsPushButton(code))
            wanted = control;
        else
            wanted = DefaultButton(dialog, *s);
        if (wanted && !IsPushButton(DlgCode(wanted))) wanted = nullptr;
        HWND current = s->defLook;
        if (current != wanted) {
            if (current && IsWindow(current) && IsPushButton(DlgCode(current)))
                SendMessageW(current, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            if (wanted) SendMessageW(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            s->defLook = wanted;
        }
    }
    if (selectText && (code & DLGC_HASSETSEL)) SendMessageW(control, EM_SETSEL, 0, -1);
}

}  // namespace win32::detail::dialogs
