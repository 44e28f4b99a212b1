// The window procedure of the SCROLLBAR class: a bar that fills its window, horizontal or
// vertical (SBS_VERT), with the figures of SB_CTL. The left button on an arrow or the track
// sends WM_HSCROLL / WM_VSCROLL to the parent with the control's handle and repeats it on the
// platform clock while held; the thumb follows the pointer. The parent gives the track's brush
// through WM_CTLCOLORSCROLLBAR; a disabled control greys its arrows and shows no thumb.
#include "../common/state_window_proc.h"
#include "scroll_control_info.h"
#include "scrollbar_state.h"
#include "size_box.h"
#include "win32/coordinates.h"
#include "win32/cursors.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/detail/scrollbar_class.h"
#include "win32/drawing.h"
#include "win32/focus.h"
#include "win32/gdi.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/scrollbar.h"
#include "win32/timers.h"
#include "win32/window_dcs.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::scrollbar_control {
namespace {

// Runs a scroll bar that is a window of its own, keeping the press in a State per control.
// WindowMessage sends mouse messages to ButtonDown, MouseMove, ButtonUp and CaptureLost, which
// change that State, redraw the bar and tell the parent through Notify. RepeatTimer looks the
// State up again by window handle and resends the held request. Geometry and hit testing come from
// the same layout functions as for window scroll bars, and the SBM_* messages read or change the
// figures stored under SB_CTL. Controls with a size box style get their answers from
// SizeBoxMessage first.
constexpr UINT_PTR kRepeatTimer = 0xFFFE;
constexpr UINT kFirstDelayMs = 400;
constexpr UINT kRepeatMs = 50;

bool Vertical(HWND hwnd) { return (static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & SBS_VERT) != 0; }

// The figures as drawn: a disabled window shows both arrows disabled.
ScrollBarData Shown(HWND hwnd) {
    ScrollBarData d = ScrollBarOf(hwnd, SB_CTL);
    if (!IsWindowEnabled(hwnd)) d.disabled = ESB_DISABLE_BOTH;
    return d;
}

// Lays the bar out from the figures as shown, like Paint, so a hit test matches what is on screen
// even while the window is disabled.
ScrollBarParts Parts(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return ScrollBarLayout(client, Vertical(hwnd), Shown(hwnd));
}

void Notify(HWND hwnd, WORD request, int pos) {
    HWND parent = GetParent(hwnd);
    // A control without a parent still tracks and draws, but has nobody to report to.
    if (!parent) return;
    SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(request, static_cast<WORD>(pos)),
                 reinterpret_cast<LPARAM>(hwnd));
}

void Paint(State& s, HDC hdc) {
    bool vertical = Vertical(s.hwnd);
    ScrollBarData d = Shown(s.hwnd);
    RECT client{};
    GetClientRect(s.hwnd, &client);
    ScrollBarParts p = ScrollBarLayout(client, vertical, d);
    // Stays null when there is no parent or the parent returns no brush; DrawScrollBarParts
    // receives it either way.
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(s.hwnd))
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hdc),
                                                      reinterpret_cast<LPARAM>(s.hwnd)));
    // SB_ENDSCROLL stands for "no part pushed". A held arrow is drawn up again while the pointer
    // is off it, although the request is still held.
    DrawScrollBarParts(hdc, p, vertical, d.disabled, brush, s.held && s.pressed ? s.request : SB_ENDSCROLL);
}

void PaintMessage(State& s, WPARAM wParam) {
    // A device context in wParam comes from a caller who wants the picture there, so BeginPaint,
    // which would validate the window's update region, is left out.
    if (wParam) {
        Paint(s, reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) Paint(s, hdc);
    EndPaint(s.hwnd, &ps);
}

void Redraw(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// Whether the pointer (client coordinates) is on the part the held request belongs to.
bool OnPressedPart(HWND hwnd, const State& s, POINT pt) {
    return ScrollBarRequestAt(Parts(hwnd), Vertical(hwnd), pt) == s.request;
}

void RepeatTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    // The callback gets just a window handle. Holding the shared pointer keeps the State alive
    // through Notify, even if the parent's handler destroys the control.
    StatePtr s = StatesOf<State>().Find(hwnd);
    if (!s || !s->held || s->request == SB_THUMBTRACK) {
        KillTimer(hwnd, id);
        return;
    }
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    // While the pointer is off the pressed part the ticks go on without a message, so scrolling
    // resumes when it returns.
    if (OnPressedPart(hwnd, *s, pt)) Notify(hwnd, s->request, 0);
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, &RepeatTimer);
}

void ButtonDown(State& s, POINT pt) {
    bool vertical = Vertical(s.hwnd);
    ScrollBarData d = Shown(s.hwnd);
    ScrollBarParts p = Parts(s.hwnd);
    WORD request = ScrollBarRequestAt(p, vertical, pt);
    if (request == SB_ENDSCROLL) return;
    if ((request == SB_LINEUP && (d.disabled & ESB_DISABLE_LTUP)) ||
        (request == SB_LINEDOWN && (d.disabled & ESB_DISABLE_RTDN)))
        return;
    // Paging is refused only when both arrows are disabled; with one arrow disabled the track
    // still pages in both directions.
    if ((request == SB_PAGEUP || request == SB_PAGEDOWN) && d.disabled == ESB_DISABLE_BOTH) return;
    // The State is filled before SetCapture, Redraw and Notify, since each of them can lead back
    // into this window procedure.
    s.held = true;
    s.pressed = true;
    s.request = request;
    // Keeps the thumb from jumping to the pointer. With the thumb at 30 and a press at 34 the grab
    // is 4, so a later pointer at 50 puts the thumb's start at 46.
    s.grab = vertical ? pt.y - p.thumb.top : pt.x - p.thumb.left;
    SetCapture(s.hwnd);
    if (request == SB_THUMBTRACK) {
        SetScrollTrack(s.hwnd, SB_CTL, true, d.pos);
        Notify(s.hwnd, SB_THUMBTRACK, d.pos);
        return;
    }
    Redraw(s.hwnd);
    Notify(s.hwnd, request, 0);
    SetTimer(s.hwnd, kRepeatTimer, kFirstDelayMs, &RepeatTimer);
}

void MouseMove(State& s, POINT pt) {
    if (!s.held) return;
    if (s.request != SB_THUMBTRACK) {
        bool on = OnPressedPart(s.hwnd, s, pt);
        // Redraws only when the pointer crosses the edge of the pressed part, not on each move.
        if (on != s.pressed) {
            s.pressed = on;
            Redraw(s.hwnd);
        }
        return;
    }
    bool vertical = Vertical(s.hwnd);
    ScrollBarData d = ScrollBarOf(s.hwnd, SB_CTL);
    int pos = ScrollBarPositionForThumb(Parts(s.hwnd), vertical, d, (vertical ? pt.y : pt.x) - s.grab);
    // An unchanged position is skipped only while the bar is marked as tracking; otherwise
    // SetScrollTrack must run to mark it.
    if (pos == d.trackPos && d.tracking) return;
    SetScrollTrack(s.hwnd, SB_CTL, true, pos);
    Redraw(s.hwnd);
    Notify(s.hwnd, SB_THUMBTRACK, pos);
}

void ButtonUp(State& s) {
    if (!s.held) return;
    WORD request = s.request;
    // Cleared first, because ReleaseCapture below sends WM_CAPTURECHANGED back to this window;
    // CaptureLost then sees held as false and does nothing. The request was copied beforehand to
    // choose the closing messages.
    s.held = false;
    s.pressed = false;
    KillTimer(s.hwnd, kRepeatTimer);
    if (request == SB_THUMBTRACK) {
        // Taken while the drag is still on, so the position reported with SB_THUMBPOSITION is the
        // last one the thumb reached.
        int pos = ScrollBarOf(s.hwnd, SB_CTL).trackPos;
        SetScrollTrack(s.hwnd, SB_CTL, false, pos);
        Notify(s.hwnd, SB_THUMBPOSITION, pos);
    }
    Redraw(s.hwnd);
    Notify(s.hwnd, SB_ENDSCROLL, 0);
    if (GetCapture() == s.hwnd) ReleaseCapture();
}

// The capture went elsewhere while the button was held: the request ends there.
void CaptureLost(State& s) {
    if (!s.held) return;
    s.held = false;
    s.pressed = false;
    KillTimer(s.hwnd, kRepeatTimer);
    // A broken-off drag puts the thumb back at the stored position instead of where it was
    // dragged. Unlike ButtonUp, this path sends the parent no closing message.
    if (s.request == SB_THUMBTRACK) SetScrollTrack(s.hwnd, SB_CTL, false, ScrollBarOf(s.hwnd, SB_CTL).pos);
    Redraw(s.hwnd);
}

POINT PointOf(LPARAM lParam) {
    // The words are signed: with the mouse captured, a pointer left of or above the control gives
    // negative coordinates. A low word of 0xFFFE must become -2, not 65534.
    return POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The size box goes first; messages it has no answer for fall through to the bar's handling
    // below.
    if (IsSizeBox(s.hwnd))
        if (std::optional<LRESULT> r = SizeBoxMessage(s.hwnd, msg, wParam, lParam)) return r;
    switch (msg) {
    case WM_CREATE:
        // A control's range starts empty (window bars start at 0 to 100).
        SetScrollRange(s.hwnd, SB_CTL, 0, 0, FALSE);
        return 0;
    case WM_ERASEBKGND: return TRUE;  // the paint covers the whole bar
    case WM_PRINTCLIENT:
    case WM_PAINT: PaintMessage(s, wParam); return 0;
    case WM_ENABLE: InvalidateRect(s.hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    // With double clicks reported separately, the second of two quick presses arrives as
    // WM_LBUTTONDBLCLK and must scroll like the first.
    case WM_LBUTTONDBLCLK: ButtonDown(s, PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: MouseMove(s, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: ButtonUp(s); return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture. If it is this control, the press goes
        // on.
        if (reinterpret_cast<HWND>(lParam) != s.hwnd) CaptureLost(s);
        return 0;
    case SBM_SETPOS: return SetScrollPos(s.hwnd, SB_CTL, static_cast<int>(wParam), lParam ? TRUE : FALSE);
    case SBM_GETPOS: return GetScrollPos(s.hwnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        // Read before the range changes, because the answer is the previous position.
        int old = GetScrollPos(s.hwnd, SB_CTL);
        SetScrollRange(s.hwnd, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam), msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE: {
        int lo = 0, hi = 0;
        GetScrollRange(s.hwnd, SB_CTL, &lo, &hi);
        // Either pointer may be null when the sender wants just one end of the range.
        if (wParam) *reinterpret_cast<LPINT>(wParam) = lo;
        if (lParam) *reinterpret_cast<LPINT>(lParam) = hi;
        return 0;
    }
    case SBM_ENABLE_ARROWS: return EnableScrollBar(s.hwnd, SB_CTL, static_cast<UINT>(wParam));
    case SBM_SETSCROLLINFO:
        return SetControlScrollInfo(s.hwnd, reinterpret_cast<LPCSCROLLINFO>(lParam), wParam ? TRUE : FALSE);
    case SBM_GETSCROLLINFO: return GetControlScrollInfo(s.hwnd, reinterpret_cast<LPSCROLLINFO>(lParam));
    default: return std::nullopt;
    }
}

}  // namespace
}  // namespace win32::detail::scrollbar_control

namespace win32::detail {

LRESULT ScrollBarWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc(hwnd, msg, wParam, lParam, &scrollbar_control::WindowMessage);
}

}  // namespace win32::detail
