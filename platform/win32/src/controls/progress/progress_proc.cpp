// The window procedure of the progress bar: a range (16-bit or 32-bit), a position kept
// inside it, a step, and the classic look: a thin sunken border around blocks in the
// highlight colour, or one solid bar under PBS_SMOOTH.
#include <algorithm>

#include "../common/state_registry.h"
#include "../common/state_window_proc.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/status_bar_class.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/progress.h"
#include "win32/rect_functions.h"
#include "win32/window_styles.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::progress {

// Keeps a range, a position and a step for each progress bar window, changes them on PBM_ messages
// and paints from them. ProgressWindowProc hands Handle to StateWindowProc, and Handle works on
// the State it is given. Every change of position goes through SetPos, which clamps it and only
// invalidates the window; the drawing follows in WM_PAINT from the stored figures.
struct State {
    HWND hwnd = nullptr;
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
};

namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }

// The previous position; the new one is kept inside the range.
LRESULT SetPos(State& s, long long pos) {
    const int previous = s.pos;
    // The range is stored as it was given, so low may lie above high; std::clamp needs ordered
    // bounds, and a range of 100 to 0 still clamps to 0..100.
    const int lo = std::min(s.low, s.high);
    const int hi = std::max(s.low, s.high);
    s.pos = static_cast<int>(std::clamp<long long>(pos, lo, hi));
    if (s.pos != previous) InvalidateRect(s.hwnd, nullptr, TRUE);
    return previous;
}

LRESULT SetRange(State& s, int low, int high, bool wide) {
    const LRESULT previous =
        wide ? 0 : static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s.low), static_cast<WORD>(s.high)));
    s.low = low;
    s.high = high;
    // The old position may lie outside the new range: 80 becomes 50 when the range shrinks to
    // 0..50.
    SetPos(s, s.pos);
    // SetPos invalidates only when the position moves, but a new range changes the filled share
    // even with the same position.
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return previous;
}

void Paint(const State& s, HDC dc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    // The whole client area is filled here because WM_ERASEBKGND erases nothing and just answers
    // 1.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = client;
    DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
    RECT inner = client;
    InflateRect(&inner, -2, -2);
    const long long span = static_cast<long long>(s.high) - s.low;
    if (span <= 0 || inner.right <= inner.left || inner.bottom <= inner.top) return;
    const int width = inner.right - inner.left;
    // Multiplying first keeps the fraction, and 64 bits keep the product from overflowing:
    // position 25 of 0..100 on a width of 196 fills 49 pixels.
    const int filled = static_cast<int>((static_cast<long long>(s.pos) - s.low) * width / span);
    HBRUSH bar = GetSysColorBrush(COLOR_HIGHLIGHT);
    if (Style(s) & PBS_SMOOTH) {
        RECT r{inner.left, inner.top, inner.left + filled, inner.bottom};
        FillRect(dc, &r, bar);
        return;
    }
    // Blocks two thirds as wide as the bar is high, two pixels apart; the last one may be cut.
    const int block = std::max(1, (inner.bottom - inner.top) * 2 / 3);
    // A block that starts inside the filled part is drawn whole and cut only at the inner edge.
    // With a height of 12 a block is 8 wide and the next starts 10 further on, so 41 filled pixels
    // give five blocks ending at 48.
    for (int x = inner.left; x < inner.left + filled; x += block + 2) {
        RECT r{x, inner.top, std::min<int>(x + block, inner.right), inner.bottom};
        FillRect(dc, &r, bar);
    }
}

std::optional<LRESULT> Handle(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case PBM_SETRANGE:
        return SetRange(s, static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)), false);
    case PBM_SETRANGE32: return SetRange(s, static_cast<int>(wParam), static_cast<int>(lParam), true);
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = s.low;
            range->iHigh = s.high;
        }
        return wParam ? s.low : s.high;
    }
    case PBM_SETPOS: return SetPos(s, static_cast<int>(wParam));
    case PBM_GETPOS: return s.pos;
    // The cast to int lets a negative step through, and the 64-bit sum cannot overflow before
    // SetPos clamps it.
    case PBM_DELTAPOS: return SetPos(s, static_cast<long long>(s.pos) + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        const int previous = s.step;
        s.step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        // Stepping past the end starts again from the beginning.
        const int previous = s.pos;
        long long next = static_cast<long long>(s.pos) + s.step;
        // Only the excess is carried over: in 0..100, position 95 with step 10 gives 105 and so 5.
        // Landing exactly on 100 stays there, and a negative step stops at the lower end in
        // SetPos.
        if (next > std::max(s.low, s.high)) next = std::min(s.low, s.high) + (next - std::max(s.low, s.high));
        SetPos(s, next);
        return previous;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // A nonzero wParam is taken as a device context to paint into; BeginPaint and EndPaint are
        // then both left out, as they must stay paired.
        HDC dc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(s.hwnd, &ps);
        Paint(s, dc);
        if (!wParam) EndPaint(s.hwnd, &ps);
        return 0;
    }
    default: break;
    }
    return std::nullopt;
}

}  // namespace
}  // namespace win32::detail::progress

namespace win32::detail {

LRESULT ProgressWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<progress::State>(hwnd, msg, wParam, lParam, &progress::Handle);
}

}  // namespace win32::detail
