// The mouse on a standard scroll bar: arrows and track repeat their request on the platform
// clock while the button is held; the thumb follows the pointer and reports where it ends.
#include <algorithm>
#include <mutex>

#include "win32/detail/platform_state.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/coordinates.h"
#include "win32/cursors.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/rect_functions.h"
#include "win32/scroll_bars.h"
#include "win32/timers.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// Handles a press on a window's own scroll bars from button down to release, through one tracking
// record shared by the whole process. ScrollBarButtonDown decides which part was hit, fills the
// record, takes the capture and sends the first request. From then on either RepeatTimer resends
// an arrow or page request, or ScrollBarMouseMove turns the pointer into a thumb position.
// ScrollBarButtonUp clears the record and sends the closing messages. Moves and releases for a
// window other than the recorded one are answered with false, so the caller can handle them
// itself.
constexpr UINT_PTR kRepeatTimer = 0xFFFE;
constexpr UINT kFirstDelayMs = 400;
constexpr UINT kRepeatMs = 50;

struct Tracking {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    WORD request = SB_ENDSCROLL;  // SB_LINE*/SB_PAGE*, or SB_THUMBTRACK while dragging
    LONG grab = 0;                // the pointer's distance from the thumb's start
};

std::mutex g_mutex;
// A null hwnd means nothing is being tracked. Each access takes g_mutex.
Tracking g_tracking;

void ResetTracking() {
    std::lock_guard lock(g_mutex);
    g_tracking = Tracking{};
}

ResetRegistration g_reset(reset_order::Windows, &ResetTracking);

// Hands out a copy, so no lock is held while messages are sent; a scroll handler may re-enter
// these functions, and g_mutex is not recursive.
Tracking Current() {
    std::lock_guard lock(g_mutex);
    return g_tracking;
}

void Send(HWND hwnd, int bar, WORD request, int pos) {
    // The position shares wParam with the request and keeps just its low 16 bits: 70000 arrives as
    // 4464. The callers that report a thumb position store the full value through SetScrollTrack
    // before sending.
    SendMessageW(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(request, static_cast<WORD>(pos)), 0);
}

void Redraw(HWND hwnd) {
    HDC hdc = GetWindowDC(hwnd);
    DrawWindowScrollBars(hwnd, hdc);
    ReleaseDC(hwnd, hdc);
}

POINT ToWindow(HWND hwnd, POINT screen) {
    RECT w;
    GetWindowRect(hwnd, &w);
    return POINT{screen.x - w.left, screen.y - w.top};
}

ScrollBarParts PartsOf(HWND hwnd, int bar) {
    return ScrollBarLayout(ScrollBarRect(hwnd, bar), bar == SB_VERT, ScrollBarOf(hwnd, bar));
}

void RepeatTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    Tracking t = Current();
    // A tick can arrive after the button was released or another window took over the record; the
    // timer then removes itself.
    if (t.hwnd != hwnd || t.request == SB_THUMBTRACK || t.request == SB_ENDSCROLL) {
        KillTimer(hwnd, id);
        return;
    }
    // A request repeats only while the pointer stays on the part that was pressed.
    POINT pt;
    GetCursorPos(&pt);
    if (ScrollBarRequestAt(PartsOf(hwnd, t.bar), t.bar == SB_VERT, ToWindow(hwnd, pt)) == t.request)
        Send(hwnd, t.bar, t.request, 0);
    // Setting the same id again replaces the timer, which turns the first 400 ms wait into 50 ms
    // steps. If the handler just called ended the tracking, the next tick finds that out and
    // stops.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, &RepeatTimer);
}

}  // namespace

WORD ScrollBarRequestAt(const ScrollBarParts& p, bool vertical, POINT pt) {
    if (PtInRect(&p.first, pt)) return SB_LINEUP;
    if (PtInRect(&p.last, pt)) return SB_LINEDOWN;
    if (PtInRect(&p.thumb, pt)) return SB_THUMBTRACK;
    if (!PtInRect(&p.track, pt)) return SB_ENDSCROLL;
    // An empty thumb leaves nothing to page before or after, so a press on the bare track asks for
    // nothing.
    if (p.thumb.left >= p.thumb.right) return SB_ENDSCROLL;
    LONG at = vertical ? pt.y : pt.x;
    return at < (vertical ? p.thumb.top : p.thumb.left) ? SB_PAGEUP : SB_PAGEDOWN;
}

int ScrollBarPositionForThumb(const ScrollBarParts& p, bool vertical, const ScrollBarData& d, LONG start) {
    LONG trackStart = vertical ? p.track.top : p.track.left;
    LONG free = (vertical ? (p.track.bottom - p.track.top) - (p.thumb.bottom - p.thumb.top)
                          : (p.track.right - p.track.left) - (p.thumb.right - p.thumb.left));
    // The last reachable position is max - (page - 1), and pages 0 and 1 both take nothing off.
    // With min 0, max 100 and page 11 there are 90 steps. The 64-bit type keeps extreme ranges
    // from overflowing.
    long long positions = static_cast<long long>(d.max) - d.min - std::max<long long>(static_cast<long long>(d.page) - 1, 0);
    if (free <= 0 || positions <= 0) return d.min;
    // The early return above guarantees free > 0, which std::clamp needs for its bounds to be in
    // order.
    LONG offset = std::clamp<LONG>(start - trackStart, 0, free);
    // Adding half the divisor rounds to the nearest position. With 80 free pixels, 90 steps and an
    // offset of 44, 3960 / 80 is 49.5 and the result is 50.
    return static_cast<int>(d.min + (offset * positions + free / 2) / free);
}

bool ScrollBarButtonDown(HWND hwnd, int hitTest, POINT screen) {
    if (hitTest != HTVSCROLL && hitTest != HTHSCROLL) return false;
    int bar = hitTest == HTVSCROLL ? SB_VERT : SB_HORZ;
    bool vertical = bar == SB_VERT;
    ScrollBarData d = ScrollBarOf(hwnd, bar);
    ScrollBarParts p = PartsOf(hwnd, bar);
    POINT pt = ToWindow(hwnd, screen);
    WORD request = ScrollBarRequestAt(p, vertical, pt);
    // A press that starts nothing still counts as handled, as does one on a disabled arrow below.
    if (request == SB_ENDSCROLL) return true;
    if ((request == SB_LINEUP && (d.disabled & ESB_DISABLE_LTUP)) || (request == SB_LINEDOWN && (d.disabled & ESB_DISABLE_RTDN)))
        return true;
    {
        // The record must be complete before the capture and the first message, because a handler
        // may already cause moves or a release that read it.
        std::lock_guard lock(g_mutex);
        g_tracking = Tracking{hwnd, bar, request, vertical ? pt.y - p.thumb.top : pt.x - p.thumb.left};
    }
    SetCapture(hwnd);
    if (request == SB_THUMBTRACK) {
        SetScrollTrack(hwnd, bar, true, d.pos);
        Send(hwnd, bar, SB_THUMBTRACK, d.pos);
        return true;
    }
    Send(hwnd, bar, request, 0);
    SetTimer(hwnd, kRepeatTimer, kFirstDelayMs, &RepeatTimer);
    return true;
}

bool ScrollBarMouseMove(HWND hwnd, POINT client) {
    Tracking t = Current();
    if (t.hwnd != hwnd) return false;
    if (t.request != SB_THUMBTRACK) return true;
    bool vertical = t.bar == SB_VERT;
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    POINT pt = ToWindow(hwnd, screen);
    ScrollBarData d = ScrollBarOf(hwnd, t.bar);
    int pos = ScrollBarPositionForThumb(PartsOf(hwnd, t.bar), vertical, d, (vertical ? pt.y : pt.x) - t.grab);
    // Moves that stay within one position send no message and cause no redraw.
    if (pos == d.trackPos) return true;
    SetScrollTrack(hwnd, t.bar, true, pos);
    Redraw(hwnd);
    Send(hwnd, t.bar, SB_THUMBTRACK, pos);
    return true;
}

bool ScrollBarButtonUp(HWND hwnd, POINT) {
    Tracking t = Current();
    if (t.hwnd != hwnd) return false;
    // Cleared before the closing messages, so a handler that runs its own message loop finds no
    // tracking left to continue.
    ResetTracking();
    KillTimer(hwnd, kRepeatTimer);
    if (t.request == SB_THUMBTRACK) {
        // The drag's position is read before SetScrollTrack switches tracking off, then reported
        // as the final one.
        int pos = ScrollBarOf(hwnd, t.bar).trackPos;
        SetScrollTrack(hwnd, t.bar, false, pos);
        Send(hwnd, t.bar, SB_THUMBPOSITION, pos);
    }
    Send(hwnd, t.bar, SB_ENDSCROLL, 0);
    // The handlers above may have given the capture to another window, which must keep it.
    if (GetCapture() == hwnd) ReleaseCapture();
    return true;
}

}  // namespace win32::detail
