// The figures of the standard scroll bars: range, page, position, visibility and enabling.
#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>

#include "scroll_control_info.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/detail/scrollbar_class.h"
#include "win32/detail/window_class.h"
#include "win32/detail/window_object.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/scrollbar.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// Holds the scroll figures of each window and carries out the public calls that set, read, show
// and enable scroll bars. A setting call reaches SetInfoDirect, which changes the record, clamps
// it, shows or hides a window's bar and redraws only when needed; SB_CTL calls for a window of
// another class are sent to it as messages. One mutex guards both containers and is not recursive,
// so code that runs under it must not call back into functions that lock it. Window calls and
// drawing are made after it is released.
struct Bars {
    std::mutex mutex;
    std::map<HWND, std::array<ScrollBarData, 3>> windows;
    // Windows whose bars were changed without being drawn again: they may show less than
    // they hold, so the next redraw asked for is made whatever changed.
    std::set<HWND> undrawn;
};

Bars& TheBars() {
    // Built on first use, so it is ready whichever static object asks for it first.
    static Bars bars;
    return bars;
}

void ResetBars() {
    std::lock_guard lock(TheBars().mutex);
    TheBars().windows.clear();
    TheBars().undrawn.clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetBars);

// The bar number is also the index into the array of three, so this check has to come before
// Change; SB_BOTH is 3 and would run past the end.
bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL; }

// Updates one bar under the lock; the result is what it holds afterwards.
template <typename F>
ScrollBarData Change(HWND hwnd, int bar, F&& fn) {
    // The callback runs with the mutex held and must not lock it again. The first change of a
    // window creates its record with default figures, and the copy returned can be used after the
    // lock is gone.
    std::lock_guard lock(TheBars().mutex);
    ScrollBarData& d = TheBars().windows[hwnd][static_cast<size_t>(bar)];
    fn(d);
    return d;
}

// The documented clamping: the page fits the range, the position fits what the page leaves.
void Clamp(ScrollBarData& d) {
    // For 0..99 with page 10, the last position is 99 - 9 = 90, so 95 becomes 90. A page of 500 is
    // cut to 100, which leaves only position 0. The page has to be settled first because the
    // position's limit depends on it.
    long long range = static_cast<long long>(d.max) - d.min + 1;
    if (range < 1) range = 1;
    d.page = static_cast<UINT>(std::min<long long>(d.page, range));
    long long top = static_cast<long long>(d.max) - std::max<long long>(static_cast<long long>(d.page) - 1, 0);
    // With max below min this lifts the upper bound to min, as std::clamp needs ordered bounds: a
    // range of 10 to 0 gives position 10.
    if (top < d.min) top = d.min;
    d.pos = static_cast<int>(std::clamp<long long>(d.pos, d.min, top));
}

bool NothingToScroll(const ScrollBarData& d) {
    // A page equal to the whole range leaves nothing to scroll: over 0..99 a page of 100 does so,
    // while 99 still leaves one step.
    return d.min >= d.max || static_cast<long long>(d.page) > static_cast<long long>(d.max) - d.min;
}

// Whatever is not SB_VERT counts as horizontal here, so the caller has to check the bar first.
DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

void MarkUndrawn(HWND hwnd) {
    std::lock_guard lock(TheBars().mutex);
    TheBars().undrawn.insert(hwnd);
}

bool TakeUndrawn(HWND hwnd) {
    std::lock_guard lock(TheBars().mutex);
    // Erasing tells whether the mark was there and clears it in one step under the lock.
    return TheBars().undrawn.erase(hwnd) != 0;
}

// A scroll-bar control is its own window: it is painted again at once.
void RedrawControl(HWND hwnd) {
    if (IsWindowVisible(hwnd)) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void RedrawBars(HWND hwnd) {
    if (!IsWindowVisible(hwnd)) return;
    TakeUndrawn(hwnd);
    // The window's own bars lie outside the client area, so the DC must cover the whole window.
    // Both bars are drawn, which is why the mark is kept per window and not per bar.
    HDC hdc = GetWindowDC(hwnd);
    DrawWindowScrollBars(hwnd, hdc);
    ReleaseDC(hwnd, hdc);
}

// What a window's bar shows on the screen: where it is, its arrows, track and thumb in
// pixels and the arrows' states. Figures that move no pixel leave it the same.
struct Shown {
    RECT bar;
    ScrollBarParts parts;
    UINT disabled;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool operator==(const Shown& a, const Shown& b) {
    // The arrows' states are compared as well, because disabling an arrow changes its look without
    // moving any rectangle.
    return SameRect(a.bar, b.bar) && SameRect(a.parts.first, b.parts.first) && SameRect(a.parts.last, b.parts.last) &&
           SameRect(a.parts.track, b.parts.track) && SameRect(a.parts.thumb, b.parts.thumb) &&
           a.disabled == b.disabled;
}

Shown ShownOf(HWND hwnd, int bar) {
    ScrollBarData d = ScrollBarOf(hwnd, bar);
    RECT r = ScrollBarRect(hwnd, bar);
    // A bar that is not shown has an empty rectangle and so no thumb; new figures alone then leave
    // the result the same and cause no redraw.
    return Shown{r, ScrollBarLayout(r, bar == SB_VERT, d), d.disabled};
}

DWORD BarStyles(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL);
}

}  // namespace

ScrollBarData ScrollBarOf(HWND hwnd, int bar) {
    if (!ValidBar(bar)) return ScrollBarData{};
    std::lock_guard lock(TheBars().mutex);
    auto it = TheBars().windows.find(hwnd);
    // Reading a window without a record gives default figures and does not create one.
    return it == TheBars().windows.end() ? ScrollBarData{} : it->second[static_cast<size_t>(bar)];
}

void ForgetScrollBars(HWND hwnd) {
    std::lock_guard lock(TheBars().mutex);
    TheBars().windows.erase(hwnd);
}

std::size_t ScrollBarRecordCount() {
    std::lock_guard lock(TheBars().mutex);
    return TheBars().windows.size();
}

void SetScrollTrack(HWND hwnd, int bar, bool tracking, int pos) {
    if (!ValidBar(bar)) return;
    // The dragged position is kept beside pos and is not clamped. While tracking is set, the
    // layout and SIF_TRACKPOS use it.
    Change(hwnd, bar, [&](ScrollBarData& b) {
        b.tracking = tracking;
        b.trackPos = pos;
    });
    // Nothing is drawn here, so the mark makes the next SetInfoDirect call with redraw draw the
    // bars.
    if (bar != SB_CTL) MarkUndrawn(hwnd);
}

}  // namespace win32::detail

using namespace win32::detail;

namespace win32::detail {
namespace {

int SetInfoDirect(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
    // The structure is accepted with or without its last member, nTrackPos: 28 or 24 bytes.
    if (!lpsi || !ValidBar(nBar) || (lpsi->cbSize != sizeof(SCROLLINFO) && lpsi->cbSize != sizeof(SCROLLINFO) - sizeof(int))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A window's bar is drawn again only when what it shows changes (or was changed
    // before without a redraw): a list growing by a row mostly moves no pixel of it.
    const bool windowBar = nBar != SB_CTL;
    const DWORD stylesBefore = windowBar ? BarStyles(hwnd) : 0;
    // The look has to be recorded before Change, since it is worked out from the stored figures
    // and could not be recovered afterwards.
    const Shown before = windowBar ? ShownOf(hwnd, nBar) : Shown{};
    ScrollBarData d = Change(hwnd, nBar, [&](ScrollBarData& b) {
        if (lpsi->fMask & SIF_RANGE) {
            b.min = lpsi->nMin;
            b.max = lpsi->nMax;
        }
        if (lpsi->fMask & SIF_PAGE) b.page = lpsi->nPage;
        if (lpsi->fMask & SIF_POS) b.pos = lpsi->nPos;
        // Clamping waits until all the masked fields are in, so a new position is measured against
        // the new range and page and not the old ones. It also runs when only one of them was
        // given.
        Clamp(b);
    });
    // With 0..99, a page of 10 shows the bar and enables it; a page of 100 hides it, or with
    // SIF_DISABLENOSCROLL disables it and leaves its visibility alone. A call that sets only the
    // position does none of this.
    if (nBar != SB_CTL && (lpsi->fMask & (SIF_RANGE | SIF_PAGE))) {
        // A bar with nothing to scroll goes away, or is only disabled when asked.
        if (!NothingToScroll(d)) {
            Change(hwnd, nBar, [](ScrollBarData& b) { b.disabled = ESB_ENABLE_BOTH; });
            // ShowScrollBar can send messages to the window while its frame changes, so it is
            // called outside Change, with the mutex free.
            ShowScrollBar(hwnd, nBar, TRUE);
        } else if (lpsi->fMask & SIF_DISABLENOSCROLL) {
            Change(hwnd, nBar, [](ScrollBarData& b) { b.disabled = ESB_DISABLE_BOTH; });
        } else {
            ShowScrollBar(hwnd, nBar, FALSE);
        }
    }
    if (nBar == SB_CTL && (lpsi->fMask & SIF_DISABLENOSCROLL) && (lpsi->fMask & (SIF_RANGE | SIF_PAGE))) {
        // A control is never removed: with nothing to scroll it is disabled when asked, and
        // enabled again once there is something.
        const UINT arrows = NothingToScroll(d) ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH;
        Change(hwnd, nBar, [&](ScrollBarData& b) { b.disabled = arrows; });
    }
    if (!windowBar) {
        if (redraw) RedrawControl(hwnd);
        return d.pos;
    }
    // The styles are compared too, since ShowScrollBar may have added or removed the bar above.
    const bool changed = BarStyles(hwnd) != stylesBefore || !(ShownOf(hwnd, nBar) == before);
    if (redraw) {
        if (TakeUndrawn(hwnd) || changed) RedrawBars(hwnd);
    } else if (changed) {
        // Without the mark, a later call with the same figures and redraw set would find no change
        // and leave the old picture standing.
        MarkUndrawn(hwnd);
    }
    return d.pos;
}

BOOL GetInfoDirect(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
    // At least one of the SIF_ALL bits must be asked for; otherwise the call fails and the
    // structure is left untouched.
    if (!lpsi || !ValidBar(nBar) || !(lpsi->fMask & SIF_ALL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ScrollBarData d = ScrollBarOf(hwnd, nBar);
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = d.min;
        lpsi->nMax = d.max;
    }
    if (lpsi->fMask & SIF_PAGE) lpsi->nPage = d.page;
    if (lpsi->fMask & SIF_POS) lpsi->nPos = d.pos;
    // Outside a drag the tracking position is simply the current one.
    if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = d.tracking ? d.trackPos : d.pos;
    return TRUE;
}

}  // namespace

bool IsScrollBarControl(HWND hwnd) {
    WindowPtr w = FindWindowObject(hwnd);
    // Comparing the procedure and not the class name also takes in other classes registered with
    // the same procedure.
    return w && w->windowClass && w->windowClass->proc == &ScrollBarWindowProc;
}

int SetControlScrollInfo(HWND hwnd, LPCSCROLLINFO lpsi, BOOL redraw) {
    if (!WindowOrError(hwnd)) return 0;
    // Goes straight to the record without SBM_SETSCROLLINFO, so using it to answer that message
    // does not send it again.
    return SetInfoDirect(hwnd, SB_CTL, lpsi, redraw);
}

BOOL GetControlScrollInfo(HWND hwnd, LPSCROLLINFO lpsi) {
    if (!WindowOrError(hwnd)) return FALSE;
    return GetInfoDirect(hwnd, SB_CTL, lpsi);
}

}  // namespace win32::detail

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
    if (!WindowOrError(hwnd)) return 0;
    // Any other window asked about SB_CTL keeps its own figures and answers by message; its answer
    // becomes the result.
    if (nBar == SB_CTL && !IsScrollBarControl(hwnd))
        return static_cast<int>(
            SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw ? TRUE : FALSE, reinterpret_cast<LPARAM>(lpsi)));
    return SetInfoDirect(hwnd, nBar, lpsi, redraw);
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
    if (!WindowOrError(hwnd)) return FALSE;
    if (nBar == SB_CTL && !IsScrollBarControl(hwnd))
        return SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)) ? TRUE : FALSE;
    return GetInfoDirect(hwnd, nBar, lpsi);
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
    // The old position has to be read first, because SetScrollInfo returns the new one after
    // clamping.
    int old = GetScrollPos(hWnd, nBar);
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return old;
}

int GetScrollPos(HWND hWnd, int nBar) {
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
    // A result of 0 can mean either position 0 or a failed call.
    return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    if (!WindowOrError(hWnd)) return FALSE;
    // The subtraction is done in 64 bits so that it cannot overflow: -1 to 0x7FFFFFFF spans
    // 0x80000000 and is refused.
    if (static_cast<long long>(nMaxPos) - nMinPos > 0x7FFFFFFF) {
        SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
        return FALSE;
    }
    // Only the range is replaced; the page and position stay, but are clamped to it.
    SCROLLINFO si{sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
    SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
    // Both pointers are checked before anything is read, and on failure neither target is written.
    if (!lpMinPos || !lpMaxPos || !GetScrollInfo(hWnd, nBar, &si)) return FALSE;
    *lpMinPos = si.nMin;
    *lpMaxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
    if (!WindowOrError(hWnd)) return FALSE;
    DWORD bits = wBar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : (wBar == SB_HORZ || wBar == SB_VERT) ? StyleBit(wBar) : 0;
    // A control is a window of its own, so it is shown or hidden as a whole and no style bit is
    // touched.
    if (wBar == SB_CTL) return ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE), TRUE;
    if (!bits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE));
    DWORD next = bShow ? (style | bits) : (style & ~bits);
    // The style bit alone does not move the client area; SWP_FRAMECHANGED has the frame worked out
    // again. When the bit already stands as asked, that work is skipped.
    if (next != style) {
        SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(next));
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
    if (!WindowOrError(hWnd)) return FALSE;
    // SB_HORZ and SB_VERT are 0 and 1, so SB_BOTH becomes a loop over the two; any other value
    // makes a single pass.
    int first = wSBflags == SB_BOTH ? SB_HORZ : static_cast<int>(wSBflags);
    int last = wSBflags == SB_BOTH ? SB_VERT : static_cast<int>(wSBflags);
    if (!ValidBar(first)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool changed = false;
    for (int bar = first; bar <= last; ++bar)
        Change(hWnd, bar, [&](ScrollBarData& b) {
            // The comparison must come before the assignment, and the result is gathered over the
            // bars, so one changed bar out of two is enough for a redraw and TRUE.
            changed = changed || b.disabled != (wArrows & ESB_DISABLE_BOTH);
            b.disabled = wArrows & ESB_DISABLE_BOTH;
        });
    if (changed) {
        if (wSBflags == SB_CTL)
            RedrawControl(hWnd);
        else
            RedrawBars(hWnd);
    }
    // The original answers FALSE when the arrows were already in the state asked for.
    return changed ? TRUE : FALSE;
}
