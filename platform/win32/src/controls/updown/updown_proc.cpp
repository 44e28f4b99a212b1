// The window procedure of the up-down control: its UDM_* messages, the arrow presses with
// their repeat on the platform clock, and its painting.
#include <algorithm>

#include "../common/state_window_proc.h"
#include "updown_state.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/updown_class.h"
#include "win32/focus.h"
#include "win32/kernel_time.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/timers.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::updown {

DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }

namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

// The first repeat after the press, then the pace of the repeats.
constexpr UINT kFirstRepeatMs = 500;
constexpr UINT kRepeatMs = 100;

void Scroll(State& s, WORD code) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return;
    UINT msg = (Style(s) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    SendMessageW(parent, msg, MAKEWPARAM(code, static_cast<WORD>(s.position)), reinterpret_cast<LPARAM>(s.hwnd));
}

void Redraw(State& s) {
    InvalidateRect(s.hwnd, nullptr, FALSE);
    UpdateWindow(s.hwnd);
}

void Press(State& s, POINT p) {
    Part part = PartAt(s, p);
    if (part == Part::None) return;
    // Focus goes to the buddy, as the user will type into it next.
    if (s.buddy && GetFocus() != s.buddy) SetFocus(s.buddy);
    s.pressed = s.hot = part;
    s.pressedAt = GetTickCount();
    SetCapture(s.hwnd);
    Redraw(s);
    StepOnce(s, part == Part::Up, AcceleratedIncrement(s.accel, 0));
    s.repeating = false;
    SetTimer(s.hwnd, kUpDownRepeatTimer, kFirstRepeatMs, nullptr);
}

void Release(State& s) {
    if (s.pressed == Part::None) return;
    s.pressed = s.hot = Part::None;
    KillTimer(s.hwnd, kUpDownRepeatTimer);
    if (GetCapture() == s.hwnd) ReleaseCapture();
    Redraw(s);
    Scroll(s, SB_ENDSCROLL);
}

void Repeat(State& s) {
    if (s.pressed == Part::None) return;
    if (!s.repeating) {
        s.repeating = true;
        SetTimer(s.hwnd, kUpDownRepeatTimer, kRepeatMs, nullptr);
    }
    if (s.hot != s.pressed) return;  // the pointer has left the arrow
    StepOnce(s, s.pressed == Part::Up, AcceleratedIncrement(s.accel, GetTickCount() - s.pressedAt));
}

LRESULT GetPos(State& s) {
    bool error = false;
    int pos = ReadBuddy(s, error);
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(pos), error ? 1 : 0));
}

std::optional<LRESULT> Handle(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        if (Style(s) & UDS_AUTOBUDDY) {
            HWND previous = GetWindow(s.hwnd, GW_HWNDPREV);
            if (previous) SetBuddy(s, previous);
        }
        return 0;
    case WM_NCDESTROY: ReleaseBuddy(s); return std::nullopt;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(s.hwnd, &ps);
        Paint(s, hdc);
        EndPaint(s.hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: Redraw(s); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (IsWindowEnabled(s.hwnd)) Press(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        if (s.pressed != Part::None) {
            Part over =
                PartAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == s.pressed ? s.pressed : Part::None;
            if (over != s.hot) {
                s.hot = over;
                Redraw(s);
            }
        }
        return 0;
    case WM_LBUTTONUP: Release(s); return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != s.hwnd) Release(s);
        return 0;
    case WM_TIMER:
        if (wParam == kUpDownRepeatTimer) Repeat(s);
        return 0;
    case UDM_SETRANGE:
        s.range = Range{static_cast<SHORT>(HIWORD(lParam)), static_cast<SHORT>(LOWORD(lParam))};
        s.position = Clamp(s.range, s.position);
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s.range.maximum), static_cast<WORD>(s.range.minimum)));
    case UDM_SETRANGE32:
        s.range = Range{static_cast<int>(wParam), static_cast<int>(lParam)};
        s.position = Clamp(s.range, s.position);
        return 0;
    case UDM_GETRANGE32:
        if (wParam) *reinterpret_cast<int*>(wParam) = s.range.minimum;
        if (lParam) *reinterpret_cast<int*>(lParam) = s.range.maximum;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int previous = s.position;
        int wanted = msg == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam)) : static_cast<int>(lParam);
        s.position = Clamp(s.range, wanted);
        WriteBuddy(s);
        return previous;
    }
    case UDM_GETPOS: return GetPos(s);
    case UDM_GETPOS32: {
        bool error = false;
        int pos = ReadBuddy(s, error);
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
        return pos;
    }
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16) return 0;
        int previous = s.base;
        s.base = static_cast<int>(wParam);
        if (previous != s.base) WriteBuddy(s);
        return previous;
    }
    case UDM_GETBASE: return s.base;
    case UDM_SETBUDDY: {
        HWND previous = s.buddy;
        SetBuddy(s, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s.buddy);
    case UDM_SETACCEL: {
        if (wParam == 0 || !lParam) return FALSE;
        const auto* a = reinterpret_cast<const UDACCEL*>(lParam);
        s.accel.assign(a, a + std::min<WPARAM>(wParam, 64));
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* a = reinterpret_cast<UDACCEL*>(lParam);
        if (a)
            for (size_t i = 0; i < s.accel.size() && i < wParam; ++i) a[i] = s.accel[i];
        return static_cast<LRESULT>(s.accel.size());
    }
    default: return std::nullopt;
    }
}

}  // namespace

bool StepOnce(State& s, bool up, int increment) {
    bool error = false;
    ReadBuddy(s, error);
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = s.hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(s.hwnd));
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = s.position;
    nm.iDelta = ProposedDelta(s.range, up, increment);
    HWND parent = GetParent(s.hwnd);
    if (parent && SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) != 0) return false;
    if (!IsWindow(s.hwnd)) return false;
    // The parent may have corrected the position or the change it was told of.
    s.position = Step(s.range, Clamp(s.range, nm.iPos), nm.iDelta, (Style(s) & UDS_WRAP) != 0);
    WriteBuddy(s);
    Scroll(s, SB_THUMBPOSITION);
    return true;
}

}  // namespace win32::detail::updown

namespace win32::detail {

LRESULT UpDownWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<updown::State>(hwnd, msg, wParam, lParam, &updown::Handle);
}

}  // namespace win32::detail
