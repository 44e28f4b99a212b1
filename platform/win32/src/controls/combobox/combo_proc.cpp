// The window procedure of the COMBOBOX class.
#include <algorithm>
#include <optional>

#include "../common/state_window_proc.h"
#include "combo_state.h"
#include "win32/combobox.h"
#include "win32/detail/combobox_class.h"
#include "win32/error_codes.h"
#include "win32/focus.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/virtual_keys.h"
#include "win32/window_position.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

// A 64-bit caller may pass -1 as 0xFFFFFFFF or with all 64 bits set; narrowing through LONG makes
// both -1.
int Index(WPARAM wParam) { return static_cast<int>(static_cast<LONG>(wParam)); }

// The rectangle covers the closed combo box and its drop-down, in screen coordinates. A window
// from x 100 to 300 with a droppedWidth of 250 gives a right edge of 350. A simple combo box adds
// no height because its list already lies inside the window.
LRESULT GetDroppedControlRect(State& s, LPARAM lParam) {
    auto* out = reinterpret_cast<RECT*>(lParam);
    if (!out) return CB_ERR;
    RECT combo{};
    GetWindowRect(s.hwnd, &combo);
    LONG width = std::max<LONG>(combo.right - combo.left, s.droppedWidth);
    *out = RECT{combo.left, combo.top, combo.left + width, combo.bottom + (s.kind == Kind::Simple ? 0 : s.droppedHeight)};
    return TRUE;
}

// The width in effect is never less than the window's own: a droppedWidth of 50 on a window 120
// wide gives 120.
LRESULT DroppedWidth(State& s) {
    RECT combo{};
    GetWindowRect(s.hwnd, &combo);
    return std::max<LRESULT>(combo.right - combo.left, s.droppedWidth);
}

LRESULT SetDroppedWidth(State& s, WPARAM width) {
    // Negative widths are refused and leave the old value; large ones are capped, so 40000 is
    // stored as 32767.
    if (static_cast<LONG>(width) < 0) return CB_ERR;
    s.droppedWidth = static_cast<int>(std::min<WPARAM>(width, 0x7FFF));
    return DroppedWidth(s);
}

LRESULT EditOnly(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.edit) return CB_ERR;
    return SendMessageW(s.edit, msg, wParam, lParam);
}

LRESULT SetEditSel(State& s, LPARAM lParam) {
    if (!s.edit) return CB_ERR;
    // Each half is a signed 16-bit position; -1 is the end of the text (or no selection).
    auto start = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    // An lParam of 0xFFFF0000 gives start 0 and end -1, which selects the whole text. Without the
    // signed cast the end would be 65535.
    auto end = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
    SendMessageW(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<LONG_PTR>(start)), end);
    return TRUE;
}

// EM_LIMITTEXT has no result of its own, so success here only means that there is an edit to
// limit.
LRESULT LimitText(State& s, WPARAM limit) {
    if (!s.edit) return CB_ERR;
    SendMessageW(s.edit, EM_LIMITTEXT, limit, 0);
    return TRUE;
}

LRESULT ComboBoxInfo(State& s, LPARAM lParam) {
    auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
    // The caller must fill in cbSize first; on a mismatch nothing is written to the structure.
    if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
    info->rcItem = FieldRect(s);
    info->rcButton = ButtonRect(s);
    info->stateButton = s.kind == Kind::Simple ? STATE_SYSTEM_INVISIBLE
                        : (s.dropped || s.buttonPressed) ? STATE_SYSTEM_PRESSED
                                                         : 0;
    info->hwndCombo = s.hwnd;
    // A drop-down list has no edit, so the combo box names itself as the item window.
    info->hwndItem = s.edit ? s.edit : s.hwnd;
    info->hwndList = s.list;
    return TRUE;
}

LRESULT DeleteString(State& s, WPARAM index) {
    // Read before the deletion, because afterwards the list can no longer tell whether the deleted
    // row was the selected one.
    int before = CurrentSelection(s);
    LRESULT result = ToList(s, LB_DELETESTRING, index);
    if (result != LB_ERR) {
        // If deleting row 1 moves the selection from 4 to 3, the same item is still selected;
        // recording 3 keeps the stored index in step with the list.
        s.notifiedSelection = CurrentSelection(s);
        // Without an edit the field would go on showing the deleted item's text. With an edit, its
        // text is left alone.
        if (before == Index(index) && !s.edit) ShowSelectionText(s);
    }
    return result;
}

// Unlike DeleteString this refreshes the shown text for combo boxes with an edit too, and it does
// so after the list is empty, so no old selection can be read back.
LRESULT ResetContent(State& s) {
    ToList(s, LB_RESETCONTENT);
    s.notifiedSelection = -1;
    ShowSelectionText(s);
    return CB_OKAY;
}

LRESULT AddOrInsert(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = ToList(s, msg, wParam, lParam);
    // Rows below an insertion move; the selection moves with its row and shows the same text.
    s.notifiedSelection = CurrentSelection(s);
    return result;
}

// Most item messages map one to one onto LB_* messages. The list's results go back untranslated
// because LB_ERR and LB_ERRSPACE have the same values as CB_ERR and CB_ERRSPACE. An empty optional
// means the message is not one of the combo box's own.
std::optional<LRESULT> ComboMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_ADDSTRING: return AddOrInsert(s, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING: return AddOrInsert(s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return DeleteString(s, wParam);
    case CB_RESETCONTENT: return ResetContent(s);
    case CB_GETCOUNT: return ToList(s, LB_GETCOUNT);
    case CB_GETCURSEL: return ToList(s, LB_GETCURSEL);
    case CB_SETCURSEL: return SetCurSel(s, wParam);
    case CB_GETLBTEXT: return ToList(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(s, LB_GETTEXTLEN, wParam);
    case CB_FINDSTRING: return ToList(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: return SelectString(s, wParam, lParam);
    case CB_GETITEMDATA: return ToList(s, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return ToList(s, LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX: return ToList(s, LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return ToList(s, LB_SETTOPINDEX, wParam);
    case CB_GETHORIZONTALEXTENT: return ToList(s, LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT: ToList(s, LB_SETHORIZONTALEXTENT, wParam); return 0;
    case CB_INITSTORAGE: return ToList(s, LB_INITSTORAGE, wParam, lParam);
    case CB_GETLOCALE: return ToList(s, LB_GETLOCALE);
    case CB_SETLOCALE: return ToList(s, LB_SETLOCALE, wParam);
    case CB_SETITEMHEIGHT: return SetItemHeight(s, wParam, lParam);
    // Index -1 asks for the selection field's height, which the combo box keeps itself; other
    // indexes are rows of the list.
    case CB_GETITEMHEIGHT: return Index(wParam) == -1 ? s.fieldHeight : ToList(s, LB_GETITEMHEIGHT, wParam);
    case CB_SHOWDROPDOWN:
        if (wParam)
            DropDown(s);
        else
            CloseUp(s, true, false);
        // The answer is TRUE whether or not the list changed state. Hiding it counts as a cancel,
        // not as a choice.
        return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: return GetDroppedControlRect(s, lParam);
    case CB_SETDROPPEDWIDTH: return SetDroppedWidth(s, wParam);
    case CB_GETDROPPEDWIDTH: return DroppedWidth(s);
    case CB_SETEXTENDEDUI: s.extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s.extendedUI ? TRUE : FALSE;
    case CB_SETMINVISIBLE:
        // Zero and negative counts are refused, and minVisibleSet then keeps its old value.
        if (static_cast<int>(wParam) <= 0) return FALSE;
        s.minVisible = static_cast<int>(wParam);
        s.minVisibleSet = true;
        return TRUE;
    case CB_GETMINVISIBLE: return s.minVisible;
    case CB_LIMITTEXT: return LimitText(s, wParam);
    case CB_GETEDITSEL: return EditOnly(s, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL: return SetEditSel(s, lParam);
    case CB_GETCOMBOBOXINFO: return ComboBoxInfo(s, lParam);
    case CB_DIR: return CB_ERR;  // directory listings are not supported
    default: return std::nullopt;
    }
}

// What the list and the edit tell their combo box.
std::optional<LRESULT> PartCommand(State& s, WPARAM wParam, LPARAM lParam) {
    auto from = reinterpret_cast<HWND>(lParam);
    int code = static_cast<SHORT>(HIWORD(wParam));
    // The null test matters: menu and accelerator commands carry a null lParam, which would
    // otherwise equal the null edit handle of a drop-down list and be taken for an edit
    // notification.
    if (from && from == s.list) {
        switch (code) {
        case LBN_SELCHANGE:
            // While listMouse is set, the list's window procedure is handling a mouse release and
            // calls CloseUp with accept itself, so the same choice must not be processed here as
            // well.
            if (!s.listMouse) ListSelectionChanged(s);
            break;
        case LBN_DBLCLK:
            if (s.kind == Kind::Simple) Notify(s, CBN_DBLCLK);
            break;
        case LBN_ERRSPACE: Notify(s, CBN_ERRSPACE); break;
        case LBN_SETFOCUS: FocusGained(s); break;
        // WM_COMMAND does not say which window gets the focus, so it is asked for here.
        case LBN_KILLFOCUS: FocusLost(s, GetFocus()); break;
        default: break;
        }
        return 0;
    }
    if (from && from == s.edit) {
        switch (code) {
        case EN_SETFOCUS: FocusGained(s); break;
        case EN_KILLFOCUS: FocusLost(s, GetFocus()); break;
        case EN_UPDATE:
            if (!s.settingEditText) Notify(s, CBN_EDITUPDATE);
            break;
        case EN_CHANGE:
            // While settingEditText is set, a change in the edit neither moves the list's
            // selection nor reaches the parent.
            if (s.settingEditText) break;
            if (s.dropped || s.kind == Kind::Simple) {
                // The list follows what is typed: the first item that begins with the text.
                int length = GetWindowTextLengthW(s.edit);
                std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
                GetWindowTextW(s.edit, text.data(), length + 1);
                // Starting at -1 searches from the first row. With the rows Ash, Birch and Beech,
                // typing "b" finds row 1. Empty text skips the search, since an empty prefix would
                // fit any row.
                LRESULT found = length > 0 ? ToList(s, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) : LB_ERR;
                // With no match the earlier selection stays. LB_SETCURSEL raises no LBN_SELCHANGE,
                // so this does not come back through the branch above.
                if (found != LB_ERR) ToList(s, LB_SETCURSEL, static_cast<WPARAM>(found));
            }
            // Sent after the list has followed the text, so a parent that asks for the selection
            // while handling it gets the new row.
            Notify(s, CBN_EDITCHANGE);
            break;
        case EN_ERRSPACE: Notify(s, CBN_ERRSPACE); break;
        default: break;
        }
        return 0;
    }
    return std::nullopt;
}

void PaintMessage(State& s, WPARAM wParam) {
    // A device context in wParam belongs to the caller: it is drawn on directly, without
    // BeginPaint, so the window's update region stays as it was.
    if (wParam) {
        Paint(s, reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) Paint(s, hdc);
    EndPaint(s.hwnd, &ps);
}

// Bit 29 of a keystroke's lParam is the context code, set while Alt is down: 0x20000000 gives
// true. WM_SYSKEYDOWN can also arrive without Alt when no window has the focus.
bool AltHeld(LPARAM lParam) { return (static_cast<DWORD_PTR>(lParam) & (1u << 29)) != 0; }

// The scroll bars belong to the list; the combo box itself has none.
void TakeScrollStyles(State& s) {
    LONG style = GetWindowLongW(s.hwnd, GWL_STYLE);
    // Copied before the bits are cleared, so s.style still tells which scroll bars were asked for;
    // only the window's own style loses them.
    s.style = static_cast<DWORD>(style);
    SetWindowLongW(s.hwnd, GWL_STYLE, style & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
}

// A returned value ends the handling of the message. An empty optional, as after WM_DESTROY or
// WM_WINDOWPOSCHANGING, means the message was seen here but still needs its further handling.
std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return Create(s, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_DESTROY: Destroy(s); return std::nullopt;
    case WM_WINDOWPOSCHANGING:
        // The WINDOWPOS is passed by reference, so KeepClosedHeight can change the proposed size
        // before it takes effect.
        if (lParam) KeepClosedHeight(s, *reinterpret_cast<WINDOWPOS*>(lParam));
        return std::nullopt;
    case WM_SIZE:
        Layout(s);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT: SetFont(s, reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND: return TRUE;  // the paint covers the whole client area
    case WM_PAINT: PaintMessage(s, wParam); return 0;
    case WM_PRINTCLIENT: Paint(s, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ENABLE:
        // Disabling a window does not disable its children, so the edit has to be switched along
        // with it. The repaint is needed because Paint chooses its colours by the enabled state.
        if (s.edit) EnableWindow(s.edit, wParam ? TRUE : FALSE);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        // With an edit, FocusGained is not called here: the edit's EN_SETFOCUS arrives at
        // PartCommand, which calls it. Calling it here too would report the focus twice.
        if (s.edit)
            SetFocus(s.edit);
        else
            FocusGained(s);
        return 0;
    case WM_KILLFOCUS: FocusLost(s, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_GETDLGCODE: return DialogCode(s, lParam);
    case WM_KEYDOWN: KeyDown(s, static_cast<UINT>(wParam), false); return 0;
    case WM_SYSKEYDOWN:
        if (AltHeld(lParam) && (wParam == VK_UP || wParam == VK_DOWN)) {
            KeyDown(s, static_cast<UINT>(wParam), true);
            return 0;
        }
        // Other Alt combinations must pass on, or menu keys and Alt+F4 would stop working while
        // the combo box has the focus.
        return std::nullopt;
    case WM_CHAR: Char(s, static_cast<WCHAR>(wParam)); return 0;
    case WM_MOUSEWHEEL: Wheel(s, wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONUP: ButtonUp(s); return 0;
    case WM_CANCELMODE: CloseUp(s, true, false); return 0;
    // Commands that come from neither the list nor the edit are not consumed.
    case WM_COMMAND: return PartCommand(s, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ForwardCtlColor(s, msg, wParam, lParam);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM: return ForwardOwnerDraw(s, msg, lParam);
    case WM_GETTEXT: return GetText(s, wParam, lParam);
    case WM_GETTEXTLENGTH: return GetTextLength(s);
    case WM_SETTEXT: return SetText(s, lParam);
    // Item and drop-down messages are tried last, after the general window messages.
    default: return ComboMessage(s, msg, wParam, lParam);
    }
}

}  // namespace
}  // namespace win32::detail::combo

namespace win32::detail {

// TakeScrollStyles and WindowMessage are handed over as functions on the State; this procedure
// holds no state itself.
LRESULT ComboBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<combo::State>(hwnd, msg, wParam, lParam, &combo::WindowMessage, &combo::TakeScrollStyles);
}

}  // namespace win32::detail

// A bad window handle and a bad structure give different error codes. The caller must set cbSize
// before the call.
BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi) {
    if (!IsWindow(hwndCombo)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The size is checked before the message is sent, so a wrong structure never reaches the
    // window. A window that answers 0, as one of another class would, is reported as an invalid
    // parameter too.
    if (!pcbi || pcbi->cbSize != sizeof(COMBOBOXINFO) ||
        !SendMessageW(hwndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(pcbi))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
