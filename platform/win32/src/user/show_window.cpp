// ShowWindow with its commands, the minimised and maximised states and the placement.
#include <algorithm>

#include "win32/detail/activation.h"
#include "win32/detail/non_client.h"
#include "win32/detail/screen_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/window_position.h"

namespace win32::detail {
namespace {

enum class State { Normal, Minimized, Maximized };

State StateOf(const WindowObject& w) {
    if (w.style & WS_MINIMIZE) return State::Minimized;
    if (w.style & WS_MAXIMIZE) return State::Maximized;
    return State::Normal;
}

// Where the window goes in a state, in parent coordinates.
RECT TargetRect(const WindowPtr& w, State s) {
    DWORD style;
    DWORD exStyle;
    RECT normal;
    RECT parentClient{0, 0, 0, 0};
    POINT minPos;
    bool child;
    {
        UserLock lock;
        style = w->style;
        exStyle = w->exStyle;
        normal = w->normalRect;
        minPos = w->minPosition;
        child = w->IsChild();
        if (child)
            if (WindowPtr p = FindWindowObject(w->parent))
                parentClient = RECT{0, 0, p->clientRect.right - p->clientRect.left, p->clientRect.bottom - p->clientRect.top};
    }
    if (s == State::Normal) return normal;
    if (s == State::Minimized) {
        int cx = GetSystemMetrics(SM_CXMINIMIZED);
        int cy = GetSystemMetrics(SM_CYMINIMIZED);
        // Minimised top-level windows leave the screen; children line up along the parent's bottom.
        POINT at = minPos.x != -1 ? minPos : child ? POINT{0, parentClient.bottom - cy} : POINT{-32000, -32000};
        return RECT{at.x, at.y, at.x + cx, at.y + cy};
    }
    if (child) {
        FrameInsets in = NonClientInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
        return RECT{-in.left, -in.top, parentClient.right + in.right, parentClient.bottom + in.bottom};
    }
    MINMAXINFO info = DefaultMinMaxInfo(style, exStyle);
    SendMessageW(w->hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                info.ptMaxPosition.y + info.ptMaxSize.y};
}

// Switches the state bits and moves the window into place.
void EnterState(const WindowPtr& w, State s, UINT flags) {
    {
        UserLock lock;
        State old = StateOf(*w);
        if (old == State::Normal && s != State::Normal) {
            POINT o = PositionOrigin(*w);
            RECT r = w->windowRect;
            w->normalRect = RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
        }
        if (s == State::Minimized) w->restoreMaximized = old == State::Maximized;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (s == State::Minimized) w->style |= WS_MINIMIZE;
        if (s == State::Maximized) w->style |= WS_MAXIMIZE;
    }
    RECT r = TargetRect(w, s);
    SetWindowPos(w->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 flags | SWP_NOZORDER | SWP_FRAMECHANGED);
}

}  // namespace
}  // namespace win32::detail

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    if (nCmdShow < 0 || nCmdShow > SW_MAX) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool wasVisible;
    bool child;
    State state;
    bool restoreMax;
    {
        UserLock lock;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        child = w->IsChild();
        state = StateOf(*w);
        restoreMax = w->restoreMaximized;
    }
    BOOL result = wasVisible ? TRUE : FALSE;
    if (nCmdShow == SW_SHOWDEFAULT) nCmdShow = SW_SHOWNORMAL;
    if (nCmdShow == SW_HIDE) {
        if (!wasVisible) return result;
        SendMessageW(hWnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }
    bool activate = !child && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
                    nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_FORCEMINIMIZE;
    if (!wasVisible) SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
    if (!FindWindowObject(hWnd)) return result;
    UINT flags = SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE);
    State target = state;
    switch (nCmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: target = State::Minimized; break;
    case SW_SHOWMAXIMIZED: target = State::Maximized; break;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
        if (state != State::Normal) target = State::Normal;
        break;
    case SW_RESTORE:
        if (state == State::Minimized) target = restoreMax ? State::Maximized : State::Normal;
        else if (state == State::Maximized) target = State::Normal;
        break;
    default: break;
    }
    if (target != state)
        EnterState(w, target, flags);
    else
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    // A window minimised away from being active hands activation on.
    if (target == State::Minimized && (nCmdShow == SW_MINIMIZE || nCmdShow == SW_FORCEMINIMIZE ||
                                       nCmdShow == SW_SHOWMINNOACTIVE))
        if (FindWindowObject(hWnd)) ActivateOtherThan(w);
    return result;
}

BOOL IsIconic(HWND hWnd) {
    auto w = win32::detail::FindWindowObject(hWnd);
    if (!w) return FALSE;
    win32::detail::UserLock lock;
    return (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    auto w = win32::detail::FindWindowObject(hWnd);
    if (!w) return FALSE;
    win32::detail::UserLock lock;
    return (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    if (!lpwndpl) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    UserLock lock;
    WINDOWPLACEMENT p{};
    p.length = sizeof(WINDOWPLACEMENT);
    State s = StateOf(*w);
    p.showCmd = s == State::Minimized ? SW_SHOWMINIMIZED : s == State::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    p.flags = (s == State::Minimized && w->restoreMaximized) ? WPF_RESTORETOMAXIMIZED : 0;
    p.ptMinPosition = w->minPosition;
    p.ptMaxPosition = w->maxPosition;
    RECT normal = w->normalRect;
    if (s == State::Normal) {
        POINT o = PositionOrigin(*w);
        normal = RECT{w->windowRect.left - o.x, w->windowRect.top - o.y, w->windowRect.right - o.x,
                      w->windowRect.bottom - o.y};
    }
    // Top-level windows report workspace coordinates (relative to the work area).
    if (!w->IsChild()) {
        RECT work = PrimaryMonitor().work;
        normal = RECT{normal.left - work.left, normal.top - work.top, normal.right - work.left, normal.bottom - work.top};
    }
    p.rcNormalPosition = normal;
    *lpwndpl = p;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    if (!lpwndpl || lpwndpl->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool normalNow;
    // Held within a range whose sums cannot overflow, as SetWindowPos holds its figures.
    const RECT& given = lpwndpl->rcNormalPosition;
    RECT normal{ClampCoordinate(given.left), ClampCoordinate(given.top), ClampCoordinate(given.right),
                ClampCoordinate(given.bottom)};
    {
        UserLock lock;
        if (!w->IsChild()) {
            RECT work = PrimaryMonitor().work;
            normal = RECT{normal.left + work.left, normal.top + work.top, normal.right + work.left, normal.bottom + work.top};
        }
        w->normalRect = normal;
        if (lpwndpl->flags & WPF_SETMINPOSITION) w->minPosition = lpwndpl->ptMinPosition;
        w->maxPosition = lpwndpl->ptMaxPosition;
        w->restoreMaximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
        normalNow = StateOf(*w) == State::Normal;
    }
    if (normalNow)
        SetWindowPos(hWnd, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}
