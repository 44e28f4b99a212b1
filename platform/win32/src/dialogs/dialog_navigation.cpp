// The keyboard interface: Tab order over WS_TABSTOP controls (into WS_EX_CONTROLPARENT
// children), arrow keys in WS_GROUP groups, mnemonics, Enter and Esc. A step walks only the
// controls it passes, so a Tab round over n controls costs n steps.
#include <cwctype>
#include <string>

#include "dialog_state.h"
#include "win32/beep.h"
#include "win32/dialogs.h"
#include "win32/error_codes.h"
#include "win32/focus.h"
#include "win32/hooks.h"
#include "win32/message_queue.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::dialogs {
namespace {

constexpr WORD kBnClicked = 0;

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE)); }
// One masked comparison checks visible set and disabled clear. Only the control's own style
// counts, so the controls of a dialog not yet shown already qualify.
bool Usable(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// A visible, enabled control parent with children is entered rather than stopped at.
bool IsContainer(HWND h) {
    // A hidden, disabled or empty control parent is not entered, so the walks pass over everything
    // inside it.
    return (ExStyleOf(h) & WS_EX_CONTROLPARENT) && Usable(h) && GetWindow(h, GW_CHILD) != nullptr;
}

// Gives the last control of h's subtree in depth-first order, or h itself when it is not a
// container. Backward steps enter a container here.
HWND DeepestLast(HWND h) {
    while (IsContainer(h)) h = GetWindow(GetWindow(h, GW_CHILD), GW_HWNDLAST);
    return h;
}

// The control after h in the dialog's depth-first order, wrapping round; h null is the start.
HWND NextInOrder(HWND dialog, HWND h) {
    // With children A, P and D, where P is a container holding B and C, the order is A, P, B, C, D
    // and then A again. P itself is visited, but IsTabStop refuses it.
    if (h && IsContainer(h)) return GetWindow(h, GW_CHILD);
    // Without a next sibling the walk climbs until an ancestor has one. Reaching the dialog means
    // the round is complete, and it restarts at the first child.
    while (h && h != dialog) {
        if (HWND next = GetWindow(h, GW_HWNDNEXT)) return next;
        h = GetParent(h);
    }
    return GetWindow(dialog, GW_CHILD);
}

// The exact reverse of NextInOrder: in the example above D steps back to C, B to P, and A wraps to
// D. Null, or the dialog itself, starts at the end.
HWND PrevInOrder(HWND dialog, HWND h) {
    if (!h || h == dialog) {
        HWND first = GetWindow(dialog, GW_CHILD);
        return first ? DeepestLast(GetWindow(first, GW_HWNDLAST)) : nullptr;
    }
    if (HWND prev = GetWindow(h, GW_HWNDPREV)) return DeepestLast(prev);
    HWND parent = GetParent(h);
    // The first child of a container steps back to the container, which comes before its children
    // in the order.
    if (parent && parent != dialog) return parent;
    return PrevInOrder(dialog, nullptr);
}

bool IsTabStop(HWND h) { return (StyleOf(h) & WS_TABSTOP) && Usable(h) && !IsContainer(h); }

// The control whose mnemonic is ch: its text holds "&ch" (case-insensitive, "&&" is a literal
// ampersand). Searched from the control after `from`.
HWND FindMnemonic(HWND dialog, HWND from, char16_t ch) {
    auto upper = [](char16_t c) { return static_cast<char16_t>(std::towupper(static_cast<wint_t>(c))); };
    char16_t wanted = upper(ch);
    // Starting after `from` puts the focused control last, so pressing a letter that several
    // controls share moves on through them.
    HWND start = NextInOrder(dialog, from);
    HWND h = start;
    while (h) {
        if (Usable(h) && !IsContainer(h)) {
            int length = GetWindowTextLengthW(h);
            std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
            GetWindowTextW(h, text.data(), length + 1);
            for (std::size_t i = 0; i + 1 < text.size() && text[i]; ++i) {
                if (text[i] != u'&') continue;
                // Both characters of a pair are skipped: in "R&&D &x" the mnemonic is x, not D.
                if (text[i + 1] == u'&') {
                    ++i;
                    continue;
                }
                if (upper(text[i + 1]) == wanted) return h;
                // Only the first single ampersand counts; a later one in the same text is not
                // tried.
                break;
            }
        }
        h = NextInOrder(dialog, h);
        if (h == start) break;
    }
    return nullptr;
}

// Sends the click notification without involving the button itself. It goes to the button's direct
// parent, which may be a container inside the dialog; the dialog is used only when there is no
// parent.
void Click(HWND dialog, HWND button) {
    SendMessageW(GetParent(button) ? GetParent(button) : dialog, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), kBnClicked), reinterpret_cast<LPARAM>(button));
}

bool DoMnemonic(HWND dialog, HWND focus, char16_t ch) {
    HWND target = FindMnemonic(dialog, focus, ch);
    if (!target) return false;
    LRESULT code = DlgCode(target);
    if (code & DLGC_STATIC) {
        // A label gives its mnemonic to the control after it.
        HWND next = target;
        do {
            // Hidden and disabled controls, containers and further labels are passed over. Coming
            // back to the label means that nothing can take its mnemonic.
            next = NextInOrder(dialog, next);
        } while (next && next != target && (!Usable(next) || IsContainer(next) || (DlgCode(next) & DLGC_STATIC)));
        // The label did match, so the key counts as handled although nothing happens.
        if (!next || next == target) return true;
        target = next;
        code = DlgCode(target);
    }
    // Push buttons must be tested first, since they can report DLGC_BUTTON as well. They are
    // clicked without receiving the focus; a check box or radio button gets the focus and then
    // BM_CLICK, so it changes its own state.
    if (IsPushButton(code)) {
        Click(dialog, target);
    } else if (code & DLGC_BUTTON) {
        DlgSetFocus(dialog, target, false);
        SendMessageW(target, BM_CLICK, 0, 0);
    } else {
        // Other controls only receive the focus, with their text selected where they support it.
        DlgSetFocus(dialog, target, true);
    }
    return true;
}

// A focused push button wins over the default button.
void PressEnter(HWND dialog, HWND focus, LRESULT focusCode) {
    if (focus && IsPushButton(focusCode) && IsWindowEnabled(focus)) {
        Click(dialog, focus);
        return;
    }
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    // The high word says whether the low word holds an identifier: a default of 5 comes back as 5
    // with DC_HASDEFID. Without that mark IDOK is used, and the command is sent even if no such
    // control exists, with a null handle.
    int id = HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), kBnClicked), reinterpret_cast<LPARAM>(button));
}

void MoveInGroup(HWND dialog, HWND focus, bool previous) {
    HWND target = GetNextDlgGroupItem(dialog, focus, previous);
    // A group with no other usable control returns the control it was given, so the focus stays.
    if (!target || target == focus) return;
    LRESULT code = DlgCode(target);
    DlgSetFocus(dialog, target, true);
    // An arrow key selects a radio button as well as focusing it.
    if (code & DLGC_RADIOBUTTON) SendMessageW(target, BM_CLICK, 0, 0);
}

}  // namespace
}  // namespace win32::detail::dialogs

using namespace win32::detail::dialogs;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The dialog itself or a window outside it counts as no control, so the search begins at the
    // first control, or at the last when going backwards.
    if (hCtl && (hCtl == hDlg || !IsChild(hDlg, hCtl))) hCtl = nullptr;
    HWND h = hCtl;
    HWND first = nullptr;  // the first visited, to stop after one round
    for (;;) {
        h = bPrevious ? PrevInOrder(hDlg, h) : NextInOrder(hDlg, h);
        // Coming back to hCtl ends a normal round. The test against first is needed when hCtl is
        // null or lies inside a control that the walk does not enter, since the walk would then
        // never meet hCtl again.
        if (!h || h == hCtl || h == first) break;
        if (!first) first = h;
        if (IsTabStop(h)) return h;
    }
    // No other tab stop: the control itself when it is one.
    return hCtl && IsTabStop(hCtl) ? hCtl : nullptr;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // A missing or foreign control falls back to the dialog's first child; a dialog without
    // children gives null.
    if (!hCtl || !IsChild(hDlg, hCtl)) hCtl = GetWindow(hDlg, GW_CHILD);
    if (!hCtl) return nullptr;
    // The group: from the nearest WS_GROUP control at or before hCtl to the next WS_GROUP one.
    HWND groupStart = hCtl;
    // Groups are runs of siblings, so the search never leaves hCtl's parent. Without any WS_GROUP
    // before hCtl the group starts at the first sibling.
    while (!(StyleOf(groupStart) & WS_GROUP)) {
        HWND prev = GetWindow(groupStart, GW_HWNDPREV);
        if (!prev) break;
        groupStart = prev;
    }
    // For siblings A, B, C, D with WS_GROUP on A and D, the control after C is A, and the one
    // before A is C.
    auto nextInGroup = [&](HWND h) {
        HWND next = GetWindow(h, GW_HWNDNEXT);
        return (!next || (StyleOf(next) & WS_GROUP)) ? groupStart : next;
    };
    auto prevInGroup = [&](HWND h) {
        if (h == groupStart) {
            HWND last = groupStart;
            // Nothing marks the end of a group from its start, so stepping back from the first
            // control walks forward to find the last.
            for (HWND n = nextInGroup(last); n != groupStart; n = nextInGroup(n)) last = n;
            return last;
        }
        return GetWindow(h, GW_HWNDPREV);
    };
    HWND h = hCtl;
    for (;;) {
        h = bPrevious ? prevInGroup(h) : nextInGroup(h);
        if (h == hCtl) break;
        if (Usable(h)) return h;
    }
    // Reached after a full round: hCtl is returned even if it is hidden or disabled itself.
    return hCtl;
}

// TRUE means the message is finished with, whether acted on or dispatched here, so the calling
// loop must not dispatch it again. FALSE leaves it untouched.
BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
    if (!lpMsg || !IsWindow(hDlg)) return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
    // The thread's message filters see the dialog's input first (the framework's F1 help).
    const bool input = (lpMsg->message >= WM_KEYFIRST && lpMsg->message <= WM_KEYLAST) ||
                       (lpMsg->message >= WM_MOUSEFIRST && lpMsg->message <= WM_MOUSELAST);
    if (input && CallMsgFilterW(lpMsg, MSGF_DIALOGBOX)) return TRUE;
    HWND focus = GetFocus();
    // A focus outside the dialog is treated as none, so navigation starts from the beginning.
    if (focus && focus != hDlg && !IsChild(hDlg, focus)) focus = nullptr;
    HWND target = lpMsg->hwnd;

    // TranslateMessage is what turns a key into its WM_CHAR. Keys handled without this helper
    // therefore produce no character from here.
    auto dispatch = [&]() {
        TranslateMessage(lpMsg);
        DispatchMessageW(lpMsg);
        return TRUE;
    };

    switch (lpMsg->message) {
    case WM_KEYDOWN: {
        // The window that receives the key is asked, with the key and the message, so a control
        // can claim one key and leave another to the dialog.
        LRESULT code = DlgCode(target, lpMsg->wParam, lpMsg);
        if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) return dispatch();
        switch (lpMsg->wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB) return dispatch();
            // GetKeyState sets the high bit of its short result while the key is down, which makes
            // it negative.
            bool back = GetKeyState(VK_SHIFT) < 0;
            HWND next = GetNextDlgTabItem(hDlg, focus == hDlg ? nullptr : focus, back);
            if (next) DlgSetFocus(hDlg, next, true);
            return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            // A control that uses the arrows itself, such as an edit control, gets them; otherwise
            // left and up step back in the group, right and down forward.
            if (code & DLGC_WANTARROWS) return dispatch();
            if (focus && focus != hDlg) MoveInGroup(hDlg, focus, lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP);
            return TRUE;
        case VK_RETURN: PressEnter(hDlg, focus, focus ? DlgCode(focus) : 0); return TRUE;
        case VK_ESCAPE: {
            HWND cancel = GetDlgItem(hDlg, IDCANCEL);
            // Sent whether or not a Cancel control exists; without one the handle is null.
            SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, kBnClicked), reinterpret_cast<LPARAM>(cancel));
            return TRUE;
        }
        default: return dispatch();
        }
    }
    case WM_CHAR: {
        LRESULT code = DlgCode(target, lpMsg->wParam, lpMsg);
        if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) return dispatch();
        auto ch = static_cast<char16_t>(lpMsg->wParam);
        // The characters of Tab, Enter and Esc belong to the keys already handled.
        if ((ch == u'\t' && !(code & DLGC_WANTTAB)) || ch == u'\r' || ch == 0x1B) return TRUE;
        // A control that takes characters keeps them, so plain letters act as mnemonics only when
        // the focus is elsewhere.
        if (code & DLGC_WANTCHARS) return dispatch();
        if (DoMnemonic(hDlg, focus, ch)) return TRUE;
        return dispatch();
    }
    // With Alt held the control's dialog code is not asked, so mnemonics also work from a text
    // field. An unmatched letter is dispatched for its default handling.
    case WM_SYSCHAR: {
        if (DoMnemonic(hDlg, focus, static_cast<char16_t>(lpMsg->wParam))) return TRUE;
        return dispatch();
    }
    default: return dispatch();
    }
}
