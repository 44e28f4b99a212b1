// TrackMouseEvent: WM_MOUSEHOVER once the pointer rests within the hover rectangle for the
// hover time (on the platform clock), WM_MOUSELEAVE when it leaves the client area.
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "win32/cursors.h"
#include "win32/detail/clock.h"
#include "win32/detail/input_state.h"
#include "win32/detail/message_queue.h"
#include "win32/detail/mouse_tracking.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/system_metrics.h"

namespace win32::detail {
namespace {

struct Tracking {
    HWND hwnd;
    DWORD threadId;
    DWORD flags;  // TME_HOVER and/or TME_LEAVE still pending
    DWORD hoverTime;
    std::uint64_t hoverStart;
    POINT hoverPoint;
};

struct TrackTable {
    std::mutex mutex;
    std::vector<Tracking> entries;
};

TrackTable& Table() {
    static TrackTable table;
    return table;
}

void ResetTracking() {
    TrackTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.entries.clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetTracking);

UINT Setting(UINT action, UINT fallback) {
    UINT v = fallback;
    SystemParametersInfoW(action, 0, &v, 0);
    return v;
}

bool InClient(HWND hwnd, POINT p) {
    UserLock lock;
    WindowPtr w = FindWindowObject(hwnd);
    return w && p.x >= w->clientRect.left && p.x < w->clientRect.right && p.y >= w->clientRect.top &&
           p.y < w->clientRect.bottom;
}

LPARAM ClientPoint(HWND hwnd, POINT p) {
    UserLock lock;
    WindowPtr w = FindWindowObject(hwnd);
    POINT o = w ? ClientOrigin(*w) : POINT{0, 0};
    return MAKELPARAM(static_cast<WORD>(p.x - o.x), static_cast<WORD>(p.y - o.y));
}

WPARAM KeyFlags() {
    KeyStates k = AsyncKeys();
    WPARAM f = 0;
    if (k[0x01] & kKeyDown) f |= MK_LBUTTON;
    if (k[0x02] & kKeyDown) f |= MK_RBUTTON;
    if (k[0x04] & kKeyDown) f |= MK_MBUTTON;
    if (k[0x10] & kKeyDown) f |= MK_SHIFT;
    if (k[0x11] & kKeyDown) f |= MK_CONTROL;
    return f;
}

void Post(HWND hwnd, DWORD thread, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (QueuePtr q = QueueOf(thread)) PostToQueue(q, StampedMessage(hwnd, msg, wParam, lParam));
}

}  // namespace

void TrackPointerMove(HWND over, POINT screen) {
    std::vector<Tracking> leaving;
    {
        TrackTable& t = Table();
        std::lock_guard lock(t.mutex);
        UINT w = Setting(SPI_GETMOUSEHOVERWIDTH, 4);
        UINT h = Setting(SPI_GETMOUSEHOVERHEIGHT, 4);
        for (Tracking& e : t.entries) {
            // Leaving the hover rectangle starts the hover time again.
            if (std::abs(screen.x - e.hoverPoint.x) > static_cast<LONG>(w / 2) ||
                std::abs(screen.y - e.hoverPoint.y) > static_cast<LONG>(h / 2)) {
                e.hoverPoint = screen;
                e.hoverStart = NowMs();
            }
        }
        for (const Tracking& e : t.entries)
            if (e.hwnd != over || !InClient(e.hwnd, screen)) leaving.push_back(e);
        std::erase_if(t.entries, [&](const Tracking& e) { return e.hwnd != over || !InClient(e.hwnd, screen); });
    }
    for (const Tracking& e : leaving)
        if (e.flags & TME_LEAVE) Post(e.hwnd, e.threadId, WM_MOUSELEAVE, 0, 0);
}

void TrackButton() {
    TrackTable& t = Table();
    std::lock_guard lock(t.mutex);
    for (Tracking& e : t.entries) e.hoverStart = NowMs();
}

std::uint64_t NextHoverDue(DWORD threadId) {
    TrackTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::uint64_t due = kNoDueTime;
    for (const Tracking& e : t.entries)
        if (e.threadId == threadId && (e.flags & TME_HOVER)) due = std::min(due, e.hoverStart + e.hoverTime);
    return due;
}

void PostDueInputEvents(DWORD threadId) {
    std::vector<Tracking> due;
    {
        TrackTable& t = Table();
        std::lock_guard lock(t.mutex);
        std::uint64_t now = NowMs();
        for (Tracking& e : t.entries)
            if (e.threadId == threadId && (e.flags & TME_HOVER) && now >= e.hoverStart + e.hoverTime) {
                due.push_back(e);
                e.flags &= ~TME_HOVER;  // one hover per request
            }
        std::erase_if(t.entries, [](const Tracking& e) { return e.flags == 0; });
    }
    for (const Tracking& e : due) Post(e.hwnd, e.threadId, WM_MOUSEHOVER, KeyFlags(), ClientPoint(e.hwnd, CursorPosition()));
}

void ForgetTrackedWindow(HWND hwnd) {
    TrackTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::erase_if(t.entries, [&](const Tracking& e) { return e.hwnd == hwnd; });
}

}  // namespace win32::detail

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
    using namespace win32::detail;
    if (!lpEventTrack || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    TRACKMOUSEEVENT& e = *lpEventTrack;
    TrackTable& t = Table();
    if (e.dwFlags & TME_QUERY) {
        std::lock_guard lock(t.mutex);
        e = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), 0, nullptr, 0};
        for (const Tracking& x : t.entries)
            if (x.threadId == GetCurrentThreadId()) e = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), x.flags, x.hwnd, x.hoverTime};
        return TRUE;
    }
    WindowPtr w = WindowOrError(e.hwndTrack);
    if (!w) return FALSE;
    DWORD wanted = e.dwFlags & (TME_HOVER | TME_LEAVE);
    POINT now = CursorPosition();
    if (e.dwFlags & TME_CANCEL) {
        std::lock_guard lock(t.mutex);
        for (Tracking& x : t.entries)
            if (x.hwnd == e.hwndTrack) x.flags &= ~wanted;
        std::erase_if(t.entries, [](const Tracking& x) { return x.flags == 0; });
        return TRUE;
    }
    // Asking for a leave while the pointer is already outside posts it at once.
    if (!InClient(e.hwndTrack, now)) {
        if (wanted & TME_LEAVE) Post(e.hwndTrack, w->threadId, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    DWORD hover = e.dwHoverTime == HOVER_DEFAULT ? Setting(SPI_GETMOUSEHOVERTIME, 400) : e.dwHoverTime;
    std::lock_guard lock(t.mutex);
    auto it = std::find_if(t.entries.begin(), t.entries.end(), [&](const Tracking& x) { return x.hwnd == e.hwndTrack; });
    if (it == t.entries.end()) {
        t.entries.push_back(Tracking{e.hwndTrack, w->threadId, 0, hover, NowMs(), now});
        it = std::prev(t.entries.end());
    }
    it->flags |= wanted;
    if (wanted & TME_HOVER) {
        it->hoverTime = hover;
        it->hoverStart = NowMs();
        it->hoverPoint = now;
    }
    WakeQueue(w->threadId);
    return TRUE;
}
