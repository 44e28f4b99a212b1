// DefDlgProcW, the dialog class's window procedure: the dialog procedure first, then the
// dialog manager's defaults (default button, focus keeping, background, Close as IDCANCEL).
#include "dialog_state.h"
#include "win32/beep.h"
#include "win32/detail/dialog_class.h"
#include "win32/dialogs.h"
#include "win32/drawing.h"
#include "win32/error_codes.h"
#include "win32/focus.h"
#include "win32/gdi.h"
#include "win32/message_queue.h"
#include "win32/user.h"
#include "win32/windows_core.h"

namespace win32::detail::dialogs {
namespace {

constexpr WORD kBnClicked = 0;
constexpr WPARAM kWaInactive = 0;

// Messages whose answer is the dialog procedure's own return value, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
    }
}

// Stores the new identifier first: DefaultButton checks its cached control against defId and looks
// it up again when they differ.
void SetDefId(HWND dialog, DialogState& s, int id) {
    s.defId = id;
    HWND focus = GetFocus();
    // A focused push button keeps the default look until the focus leaves it.
    if (focus && IsChild(dialog, focus) && IsPushButton(DlgCode(focus))) return;
    HWND wanted = DefaultButton(dialog, s);
    // The identifier may name something other than a push button. It stays the default for Enter,
    // but nothing is drawn as default.
    if (wanted && !IsPushButton(DlgCode(wanted))) wanted = nullptr;
    if (s.defLook == wanted) return;
    // The old button loses the look before the new one gets it, and defLook records the holder so
    // that a later change knows which one to reset.
    if (s.defLook && IsWindow(s.defLook)) SendMessageW(s.defLook, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (wanted) SendMessageW(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    s.defLook = wanted;
}

// Falls back to the first tab stop when the saved control is gone or has left the dialog. False
// means that nothing can take the focus.
bool RestoreFocus(HWND dialog, DialogState& s) {
    HWND target = s.savedFocus;
    if (!target || !IsWindow(target) || !IsChild(dialog, target)) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (!target) return false;
    // Text is selected only for a fallback control. Returning to the saved one leaves the user's
    // selection and caret as they were.
    DlgSetFocus(dialog, target, target != s.savedFocus);
    return true;
}

void SaveFocus(HWND dialog, DialogState& s) {
    HWND focus = GetFocus();
    // A focus outside the dialog does not overwrite the control saved earlier.
    if (focus && IsChild(dialog, focus)) s.savedFocus = focus;
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // A nonzero low word of lParam makes wParam a control handle. Otherwise wParam is a direction:
    // 0 moves to the next tab stop, anything else to the previous one.
    HWND target = LOWORD(static_cast<DWORD>(lParam)) ? reinterpret_cast<HWND>(wParam)
                                                     : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target)) {
        // Saved first: the focus may activate the dialog, and activation restores the saved one.
        if (DialogPtr s = FindDialog(dialog)) s->savedFocus = target;
        DlgSetFocus(dialog, target, true);
    }
    return 0;
}

LRESULT Defaults(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogPtr s = FindDialog(hwnd);
    switch (msg) {
    case WM_ERASEBKGND: {
        // The dialog asks itself for the brush, which gives its dialog procedure the chance to
        // supply one. The brush is only borrowed for the fill and is not deleted here.
        auto brush =
            reinterpret_cast<HBRUSH>(SendMessageW(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        if (!brush) return DefWindowProcW(hwnd, msg, wParam, lParam);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return TRUE;
    }
    case WM_GETFONT: return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Posted, not sent, so the command is handled after WM_CLOSE has returned. Nothing here
        // destroys the dialog: if its procedure ignores IDCANCEL, it stays open.
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, kBnClicked), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        // An answer of 0 lacks DC_HASDEFID, which makes PressEnter fall back to IDOK.
        if (!s || !s->defId) return 0;
        return MAKELRESULT(static_cast<WORD>(s->defId), DC_HASDEFID);
    }
    case DM_SETDEFID:
        if (s) SetDefId(hwnd, *s, static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: return NextControl(hwnd, wParam, lParam);
    // The dialog passes a focus it receives on to one of its controls.
    case WM_SETFOCUS:
        if (s) RestoreFocus(hwnd, *s);
        return 0;
    case WM_ACTIVATE:
        if (!s) break;
        // Losing activation remembers the focused control and gaining it brings that control back.
        // If none can take the focus, the message goes on to DefWindowProcW.
        if (LOWORD(static_cast<DWORD>(wParam)) == kWaInactive)
            SaveFocus(hwnd, *s);
        else if (!RestoreFocus(hwnd, *s))
            break;
        return 0;
    case WM_SHOWWINDOW:
        // A zero wParam means the dialog is being hidden; the focus is saved while it is still on
        // the control.
        if (s && !wParam) SaveFocus(hwnd, *s);
        break;
    case WM_NCDESTROY: {
        // A shared or stock font is left alone. The state is dropped only at this last message, so
        // the earlier messages of the destruction still find it.
        if (s && s->ownsFont) DeleteObject(s->font);
        ForgetDialog(hwnd);
        break;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

}  // namespace win32::detail::dialogs

namespace win32::detail {

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcW(hwnd, msg, wParam, lParam);
}

}  // namespace win32::detail

LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail::dialogs;
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hDlg, DWLP_DLGPROC));
    if (proc) {
        // Cleared before each call so that an old answer cannot pass for this message's. A message
        // sent to the dialog from inside the procedure clears it too, so a procedure must set
        // DWLP_MSGRESULT after any such call.
        SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
        if (handled) {
            if (AnswersDirectly(Msg)) return handled;
            // The procedure may have destroyed the dialog, and then there is no window left to
            // read the result from.
            return IsWindow(hDlg) ? GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) : 0;
        }
        // The defaults must not run on a window that the procedure destroyed.
        if (!IsWindow(hDlg)) return 0;
    }
    // A zero from the procedure is passed straight back to the sender; no default handling
    // applies.
    if (Msg == WM_INITDIALOG) return 0;
    return Defaults(hDlg, Msg, wParam, lParam);
}
