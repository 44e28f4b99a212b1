// CreateWindowExW and its creation sequence:
//   WM_GETMINMAXINFO (not for children), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
//   WM_MOVE, then for WS_VISIBLE windows WM_SHOWWINDOW and the position pair, and last
//   WM_PARENTNOTIFY to the parents of a child.
#include <algorithm>

#include "win32/detail/activation.h"
#include "win32/detail/hooks.h"
#include "win32/detail/message_queue.h"
#include "win32/detail/non_client.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/screen_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_messages.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/system_metrics.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// Overlapped windows placed by CW_USEDEFAULT cascade from the work area's corner.
int g_cascadeStep = 0;
constexpr int kCascadeSteps = 8;

void ResetCascade() { g_cascadeStep = 0; }
ResetRegistration g_reset(reset_order::Windows, &ResetCascade);

POINT NextDefaultPosition(const RECT& work) {
    UserLock lock;
    int offset = (g_cascadeStep % kCascadeSteps) * (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME));
    ++g_cascadeStep;
    return POINT{work.left + offset, work.top + offset};
}

struct Placement {
    WindowPtr parent;
    HWND owner = nullptr;
};

// Where a new window goes in the tree; null parent (and the last error set) on failure.
Placement Place(HWND parentArg, DWORD style) {
    Placement p;
    if (parentArg == HWND_MESSAGE) {
        p.parent = MessageRootObject();
    } else if (parentArg) {
        p.parent = WindowOrError(parentArg);
        if (!p.parent) return p;
    }
    if (style & WS_CHILD) {
        if (!p.parent) SetLastError(ERROR_TLW_WITH_WSCHILD);
        return p;
    }
    if (p.parent && !p.parent->system) {
        // An owner is always a top-level window: the root of the window given.
        WindowPtr root = p.parent;
        while (root->IsChild())
            if (WindowPtr up = FindWindowObject(root->parent); up && !up->system)
                root = up;
            else
                break;
        p.owner = root->hwnd;
        p.parent = nullptr;
    }
    if (!p.parent) p.parent = DesktopObject();
    return p;
}

// CW_USEDEFAULT is meaningful for overlapped windows only; elsewhere it means 0.
void ResolveDefaults(DWORD style, int& x, int& y, int& cx, int& cy) {
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    RECT work = PrimaryMonitor().work;
    if (x == CW_USEDEFAULT) {
        POINT at = overlapped ? NextDefaultPosition(work) : POINT{0, 0};
        x = at.x;
        y = at.y;
    }
    if (cx == CW_USEDEFAULT) {
        // The default size reaches the work area's right and bottom edges.
        cx = overlapped ? std::max<int>(work.right - x, 0) : 0;
        cy = overlapped ? std::max<int>(work.bottom - y, 0) : 0;
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
}

bool Alive(const WindowPtr& w) { return FindWindowObject(w->hwnd) != nullptr; }

void SetWindowRectFrom(WindowObject& w, POINT origin, int x, int y, int cx, int cy) {
    w.windowRect = RECT{origin.x + x, origin.y + y, origin.x + x + cx, origin.y + y + cy};
    w.clientRect = w.windowRect;
}

// WM_GETMINMAXINFO; resizable and overlapped windows are held within the tracking sizes.
void ApplyMinMax(const WindowPtr& w, CREATESTRUCTW& cs, POINT origin) {
    DWORD style;
    DWORD exStyle;
    {
        UserLock lock;
        style = w->style;
        exStyle = w->exStyle;
    }
    MINMAXINFO info = DefaultMinMaxInfo(style, exStyle);
    CallCurrentProcedure(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    if (!overlapped && !(style & WS_THICKFRAME)) return;
    cs.cx = std::clamp<int>(cs.cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    cs.cy = std::clamp<int>(cs.cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    UserLock lock;
    SetWindowRectFrom(*w, origin, cs.x, cs.y, cs.cx, cs.cy);
}

void CalculateClientRect(const WindowPtr& w, POINT origin) {
    RECT rc;
    {
        UserLock lock;
        rc = w->windowRect;
    }
    rc = RECT{rc.left - origin.x, rc.top - origin.y, rc.right - origin.x, rc.bottom - origin.y};
    CallCurrentProcedure(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    UserLock lock;
    w->clientRect = RECT{rc.left + origin.x, rc.top + origin.y, rc.right + origin.x, rc.bottom + origin.y};
}

WindowPtr NewWindow(const std::shared_ptr<WindowClass>& cls, DWORD exStyle, DWORD style, HMENU menu,
                    HINSTANCE instance) {
    auto w = std::make_shared<WindowObject>();
    w->windowClass = cls;
    w->style = style & ~WS_VISIBLE;  // the window becomes visible by being shown
    w->exStyle = exStyle;
    w->proc = cls->proc;
    w->instance = instance;
    w->id = reinterpret_cast<LONG_PTR>(menu);
    w->threadId = GetCurrentThreadId();
    w->extra.assign(static_cast<size_t>(std::max(cls->wndExtraBytes, 0)), 0);
    return w;
}

}  // namespace
}  // namespace win32::detail

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    using namespace win32::detail;
    std::shared_ptr<WindowClass> cls = FindClass(lpClassName, hInstance);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Placement place = Place(hWndParent, dwStyle);
    if (!place.parent) return nullptr;

    bool child = (dwStyle & WS_CHILD) != 0;
    if (!(dwStyle & (WS_CHILD | WS_POPUP))) dwStyle |= WS_CLIPSIBLINGS | WS_CAPTION;
    if ((dwExStyle & WS_EX_DLGMODALFRAME) || (dwStyle & (WS_DLGFRAME | WS_THICKFRAME))) dwExStyle |= WS_EX_WINDOWEDGE;
    ResolveDefaults(dwStyle, X, Y, nWidth, nHeight);

    CurrentQueue();  // a thread with windows always has a queue
    WindowPtr w = NewWindow(cls, dwExStyle, dwStyle, hMenu, hInstance);
    POINT origin{0, 0};
    {
        UserLock lock;
        if (child) origin = ClientOrigin(*place.parent);
        SetWindowRectFrom(*w, origin, X, Y, nWidth, nHeight);
        w->hwnd = AddWindowObject(w);
        if (!w->hwnd) return nullptr;  // the process has all the windows it may have
        LinkToParent(*place.parent, *w);
        SetOwnerLink(*w, place.owner);
        ++cls->windowCount;
    }
    HWND hwnd = w->hwnd;
    CREATESTRUCTW cs{lpParam,
                     hInstance,
                     hMenu,
                     hWndParent == HWND_MESSAGE ? place.parent->hwnd : hWndParent,
                     nHeight,
                     nWidth,
                     Y,
                     X,
                     static_cast<LONG>(dwStyle),
                     lpWindowName,
                     lpClassName,
                     dwExStyle};

    // The creation hook sees the window before its first message and may refuse it.
    CBT_CREATEWNDW cbt{&cs, HWND_TOP};
    if (CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)) != 0) {
        if (Alive(w)) DiscardWindow(w);
        return nullptr;
    }
    if (!Alive(w)) return nullptr;
    if (!child) {
        ApplyMinMax(w, cs, origin);
        if (!Alive(w)) return nullptr;
    }
    if (!CallCurrentProcedure(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Alive(w)) DiscardWindow(w);
        return nullptr;
    }
    if (!Alive(w)) return nullptr;
    CalculateClientRect(w, origin);
    if (!Alive(w)) return nullptr;
    if (CallCurrentProcedure(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Alive(w)) DestroyWindowTree(w, false);
        return nullptr;
    }
    if (!Alive(w)) return nullptr;
    SendSizeAndMove(w);
    if (!Alive(w)) return nullptr;
    {
        UserLock lock;
        if (w->life == WindowLife::Creating) w->life = WindowLife::Alive;
    }
    if (dwStyle & WS_VISIBLE) {
        CallCurrentProcedure(w, WM_SHOWWINDOW, TRUE, 0);
        if (!Alive(w)) return nullptr;
        NotifyVisibilityChange(w, true);
        if (!Alive(w)) return nullptr;
        // A visible top-level window is made active as it appears.
        if (!child && !(dwExStyle & WS_EX_NOACTIVATE)) {
            ActivateWindow(w, WA_ACTIVE);
            if (!Alive(w)) return nullptr;
        }
    }
    if (child) NotifyParents(w, WM_CREATE);
    return Alive(w) ? hwnd : nullptr;
}
