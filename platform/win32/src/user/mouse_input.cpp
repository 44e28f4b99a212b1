// Pointer input: hit testing, WM_SETCURSOR, WM_MOUSEACTIVATE with click activation, then the
// button or move message (client or non-client form) for the capture window or the window
// under the pointer; double clicks for CS_DBLCLKS classes; the wheel goes to the focus.
#include <cstdlib>
#include <mutex>

#include "win32/detail/activation.h"
#include "win32/detail/focus_state.h"
#include "win32/detail/hit_test.h"
#include "win32/detail/input_injection.h"
#include "win32/detail/input_state.h"
#include "win32/detail/message_queue.h"
#include "win32/detail/mouse_tracking.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/system_metrics.h"
#include "win32/virtual_keys.h"
#include "win32/window_classes.h"

namespace win32::detail {
namespace {

struct PointerHistory {
    HWND lastMoveWindow = nullptr;
    POINT lastMovePoint{-1, -1};
    bool moved = false;
    // The last button press, for double clicks.
    HWND clickWindow = nullptr;
    UINT clickMessage = 0;
    std::uint64_t clickTime = 0;
    POINT clickPoint{0, 0};
    bool clickValid = false;
};

PointerHistory& History() {
    static PointerHistory history;
    return history;
}

void ResetHistory() {
    UserLock lock;
    History() = PointerHistory{};
}

ResetRegistration g_reset(reset_order::Windows, &ResetHistory);

// The thread whose capture and focus count: the foreground window's, else the caller's.
DWORD InputThread() {
    UserLock lock;
    if (WindowPtr f = FindWindowObject(ForegroundWindow())) return f->threadId;
    return GetCurrentThreadId();
}

struct Target {
    HWND hwnd = nullptr;
    int hit = HTNOWHERE;
    bool captured = false;
};

Target Route(POINT pt) {
    Target t;
    HWND capture;
    {
        UserLock lock;
        capture = FocusOf(InputThread()).capture;
    }
    if (capture && FindWindowObject(capture)) {
        t.hwnd = capture;
        t.hit = HTCLIENT;
        t.captured = true;
        return t;
    }
    t.hwnd = WindowAtPoint(pt, t.hit);
    return t;
}

WPARAM MouseKeys() {
    KeyStates k = AsyncKeys();
    WPARAM f = 0;
    if (k[VK_LBUTTON] & kKeyDown) f |= MK_LBUTTON;
    if (k[VK_RBUTTON] & kKeyDown) f |= MK_RBUTTON;
    if (k[VK_MBUTTON] & kKeyDown) f |= MK_MBUTTON;
    if (k[VK_SHIFT] & kKeyDown) f |= MK_SHIFT;
    if (k[VK_CONTROL] & kKeyDown) f |= MK_CONTROL;
    return f;
}

void PostMouse(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool coalesce) {
    DWORD thread;
    {
        UserLock lock;
        WindowPtr w = FindWindowObject(hwnd);
        if (!w) return;
        thread = w->threadId;
    }
    if (QueuePtr q = QueueOf(thread)) PostInput(q, InputMessage{StampedMessage(hwnd, msg, wParam, lParam), AsyncKeys()}, coalesce);
}

LPARAM ScreenParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

LPARAM ClientParam(HWND hwnd, POINT p) {
    UserLock lock;
    WindowPtr w = FindWindowObject(hwnd);
    POINT o = w ? ClientOrigin(*w) : POINT{0, 0};
    return MAKELPARAM(static_cast<WORD>(p.x - o.x), static_cast<WORD>(p.y - o.y));
}

// Posts a mouse message in its client form (hit HTCLIENT or captured) or non-client form.
void PostPointerMessage(const Target& t, UINT clientMsg, POINT pt, bool coalesce) {
    bool client = t.captured || t.hit == HTCLIENT;
    if (client)
        PostMouse(t.hwnd, clientMsg, MouseKeys(), ClientParam(t.hwnd, pt), coalesce);
    else
        PostMouse(t.hwnd, clientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(t.hit), ScreenParam(pt), coalesce);
}

UINT DownMessage(MouseButton b) {
    return b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

UINT ButtonKey(MouseButton b) { return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON; }

// Whether this press is the second click of a double click.
bool IsDoubleClick(const Target& t, UINT down, POINT pt) {
    bool client = t.captured || t.hit == HTCLIENT;
    bool dblClass = false;
    {
        UserLock lock;
        if (WindowPtr w = FindWindowObject(t.hwnd)) dblClass = w->windowClass && (w->windowClass->style & CS_DBLCLKS);
    }
    PointerHistory& h = History();
    std::uint64_t now = NowMs();
    bool second = h.clickValid && h.clickWindow == t.hwnd && h.clickMessage == down &&
                  now - h.clickTime <= GetDoubleClickTime() &&
                  std::abs(pt.x - h.clickPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                  std::abs(pt.y - h.clickPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Non-client double clicks need no class style.
    if (second && (dblClass || !client)) {
        h.clickValid = false;
        return true;
    }
    h = PointerHistory{h.lastMoveWindow, h.lastMovePoint, h.moved, t.hwnd, down, now, pt, true};
    return false;
}

// Click activation; returns whether the click is eaten.
bool MouseActivate(const Target& t, UINT down) {
    WindowPtr w = FindWindowObject(t.hwnd);
    if (!w) return false;
    WindowPtr top;
    HWND active;
    {
        UserLock lock;
        top = RootWindow(w);
        active = FocusOf(w->threadId).active;
    }
    if (!top || top->system || top->hwnd == active) return false;
    LRESULT r = SendMessageW(t.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->hwnd),
                             MAKELPARAM(static_cast<WORD>(t.hit), static_cast<WORD>(down)));
    bool disabled;
    {
        UserLock lock;
        disabled = (top->style & WS_DISABLED) != 0;
    }
    if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && !disabled && FindWindowObject(top->hwnd))
        ActivateWindow(top, WA_CLICKACTIVE);
    return r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
}

void SetCursorFor(const Target& t, UINT msg) {
    if (t.captured || !t.hwnd) return;
    SendMessageW(t.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(t.hwnd),
                 MAKELPARAM(static_cast<WORD>(t.hit), static_cast<WORD>(msg)));
}

}  // namespace

void InjectPointerMove(POINT pt) {
    SetCursorPosition(pt);
    Target t = Route(pt);
    TrackPointerMove(t.hwnd, pt);
    if (!t.hwnd) return;
    SetCursorFor(t, WM_MOUSEMOVE);
    PointerHistory& h = History();
    bool changed = !h.moved || h.lastMoveWindow != t.hwnd || h.lastMovePoint.x != pt.x || h.lastMovePoint.y != pt.y;
    h.moved = true;
    h.lastMoveWindow = t.hwnd;
    h.lastMovePoint = pt;
    if (changed) PostPointerMessage(t, WM_MOUSEMOVE, pt, true);
}

void InjectButton(MouseButton button, bool down) {
    SetAsyncKey(ButtonKey(button), down);
    POINT pt = CursorPosition();
    TrackButton();
    Target t = Route(pt);
    if (!t.hwnd) return;
    UINT downMsg = DownMessage(button);
    UINT msg = down ? downMsg : downMsg + 1;
    bool eat = false;
    if (down && !t.captured) eat = MouseActivate(t, downMsg);
    if (!FindWindowObject(t.hwnd)) return;
    SetCursorFor(t, msg);
    if (eat) return;
    if (down && IsDoubleClick(t, downMsg, pt)) msg = downMsg + 2;
    PostPointerMessage(t, msg, pt, false);
}

void InjectWheel(int delta) {
    DWORD thread = InputThread();
    HWND target;
    {
        UserLock lock;
        ThreadFocus& f = FocusOf(thread);
        target = f.focus ? f.focus : f.active;
    }
    if (!target) return;
    PostMouse(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(static_cast<SHORT>(delta))),
              ScreenParam(CursorPosition()), false);
}

}  // namespace win32::detail
