// The buddy window: its text is read and written through its own procedure (so a subclass
// sees WM_GETTEXT and WM_SETTEXT), UDS_ALIGNRIGHT/LEFT sit the arrows against it, and
// UDS_ARROWKEYS lets its Up and Down keys step the control.
#include <string>

#include "../common/state_registry.h"
#include "updown_state.h"
#include "win32/coordinates.h"
#include "win32/dialog_codes.h"
#include "win32/messages.h"
#include "win32/virtual_keys.h"
#include "win32/window_position.h"
#include "win32/windows_core.h"

namespace win32::detail::updown {
namespace {

// Pairs an up-down control with another window by subclassing that window. SetBuddy stores the
// control's handle as a property on the buddy, installs BuddyProc and aligns the two. BuddyProc
// finds the State through the property, handles a few messages itself and forwards the others to
// the saved procedure. ReleaseBuddy takes the hook off on a change of buddy or on WM_NCDESTROY,
// while ReadBuddy and WriteBuddy carry the position between s.position and the text.
constexpr const WCHAR* kBuddyProp = u"QvUpDownOfBuddy";

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

std::shared_ptr<State> OwnerOf(HWND buddy) {
    auto updown = reinterpret_cast<HWND>(GetPropW(buddy, kBuddyProp));
    return updown ? StatesOf<State>().Find(updown) : nullptr;
}

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The shared pointer keeps the State alive through the call, even if a forwarded message
    // destroys the up-down control.
    std::shared_ptr<State> s = OwnerOf(hwnd);
    if (!s || !s->buddyProc) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Saved first because ReleaseBuddy can clear buddyProc before WM_NCDESTROY is passed on.
    WNDPROC previous = s->buddyProc;
    if (msg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && (Style(*s) & UDS_ARROWKEYS)) {
        StepOnce(*s, wParam == VK_UP, s->accel.empty() ? 1 : static_cast<int>(s->accel[0].nInc));
        return 0;
    }
    // The added flag makes a dialog send arrow keys here instead of moving the focus with them.
    if (msg == WM_GETDLGCODE) return CallWindowProcW(previous, hwnd, msg, wParam, lParam) | DLGC_WANTARROWS;
    if (msg == WM_NCDESTROY) {
        ReleaseBuddy(*s);
        return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
    }
    return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
}

void Align(State& s) {
    DWORD style = Style(s);
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !s.buddy) return;
    HWND parent = GetParent(s.hwnd);
    RECT b{};
    GetWindowRect(s.buddy, &b);
    // SetWindowPos places a child in its parent's client coordinates, so the screen rectangle is
    // converted, as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
    RECT me{};
    GetWindowRect(s.hwnd, &me);
    int width = me.right - me.left;
    int height = b.bottom - b.top;
    // The arrows overlap the buddy's border by two pixels, and the buddy gives up the rest.
    int giveUp = width - 2;
    // With a buddy from 100 to 200 and arrows 18 wide, giveUp is 16: the buddy shrinks to end at
    // 184 and the arrows take 182 to 200. Each call narrows the buddy from its present width.
    if (style & UDS_ALIGNRIGHT) {
        SetWindowPos(s.buddy, nullptr, 0, 0, b.right - b.left - giveUp, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(s.hwnd, nullptr, b.right - width, b.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(s.buddy, nullptr, b.left + giveUp, b.top, b.right - b.left - giveUp, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(s.hwnd, nullptr, b.left, b.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

void ReleaseBuddy(State& s) {
    if (!s.buddy) return;
    if (s.buddyProc && IsWindow(s.buddy)) {
        // Unhook only when no later subclass sits on top of ours.
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(s.buddy, GWLP_WNDPROC)) == &BuddyProc)
            SetWindowLongPtrW(s.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s.buddyProc));
        else
            return;  // keep forwarding through our procedure
        RemovePropW(s.buddy, kBuddyProp);
    }
    s.buddyProc = nullptr;
    s.buddy = nullptr;
}

void SetBuddy(State& s, HWND buddy) {
    ReleaseBuddy(s);
    if (!buddy || !IsWindow(buddy)) {
        s.buddy = nullptr;
        return;
    }
    s.buddy = buddy;
    // BuddyProc finds its State only through this property, so it is set before the hook.
    SetPropW(buddy, kBuddyProp, reinterpret_cast<HANDLE>(s.hwnd));
    s.buddyProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc)));
    Align(s);
}

int ReadBuddy(State& s, bool& error) {
    error = false;
    // Without a buddy or UDS_SETBUDDYINT the stored position is returned and is no error; only
    // text that does not parse sets error, and the position then stays as it was.
    if (!s.buddy || !(Style(s) & UDS_SETBUDDYINT)) return s.position;
    WCHAR text[64] = {};
    SendMessageW(s.buddy, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    std::optional<int> v = Parse(std::u16string(text), s.base);
    if (!v) {
        error = true;
        return s.position;
    }
    s.position = Clamp(s.range, *v);
    return s.position;
}

void WriteBuddy(State& s) {
    if (!s.buddy || !(Style(s) & UDS_SETBUDDYINT)) return;
    std::u16string text = Format(s.position, s.base, !(Style(s) & UDS_NOTHOUSANDS));
    SendMessageW(s.buddy, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace win32::detail::updown
