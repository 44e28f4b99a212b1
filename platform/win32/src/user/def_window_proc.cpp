// DefWindowProcW: the default handling of the messages the window manager defines.
#include <algorithm>
#include <cstring>

#include "win32/beep.h"
#include "win32/cursors.h"
#include "win32/detail/hit_test.h"
#include "win32/detail/non_client.h"
#include "win32/detail/paint_bookkeeping.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/detail/size_track.h"
#include "win32/detail/system_menu.h"
#include "win32/window_dcs.h"
#include "win32/detail/window_geometry.h"
#include "win32/focus.h"
#include "win32/gdi.h"
#include "win32/hit_testing.h"
#include "win32/icons.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/messages.h"
#include "win32/coordinates.h"
#include "win32/message_queue.h"
#include "win32/virtual_keys.h"
#include "win32/window_position.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::UserLock;
using win32::detail::WindowPtr;

constexpr LPARAM NF_QUERY = 3;
constexpr LRESULT NFR_UNICODE = 2;

void SetText(const WindowPtr& w, LPCWSTR text) {
    UserLock lock;
    w->text = (text && !IS_INTRESOURCE(text)) ? std::u16string(text) : std::u16string();
}

LRESULT CopyText(const WindowPtr& w, WPARAM capacity, LPWSTR buffer) {
    if (!buffer || capacity == 0) return 0;
    UserLock lock;
    size_t n = std::min<size_t>(w->text.size(), capacity - 1);
    std::memcpy(buffer, w->text.data(), n * sizeof(WCHAR));
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT CalcSize(const WindowPtr& w, WPARAM calcValidRects, LPARAM lParam) {
    if (!lParam) return 0;
    DWORD style;
    DWORD exStyle;
    {
        UserLock lock;
        style = w->style;
        exStyle = w->exStyle;
    }
    RECT* rect = calcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    // A minimised window is all frame.
    if (style & WS_MINIMIZE)
        *rect = RECT{rect->left, rect->top, rect->left, rect->top};
    else
        *rect = win32::detail::ClientFromWindowRect(*rect, style, exStyle);
    return 0;
}

// WM_MOVE with the client origin relative to the parent's client area, then WM_SIZE.
void PositionChanged(const WindowPtr& w, const WINDOWPOS* pos) {
    if (!pos) return;
    LPARAM move;
    LPARAM size;
    WPARAM kind;
    {
        UserLock lock;
        POINT o = win32::detail::PositionOrigin(*w);
        const RECT& c = w->clientRect;
        move = MAKELPARAM(static_cast<WORD>(c.left - o.x), static_cast<WORD>(c.top - o.y));
        size = MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top));
        kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    }
    if (!(pos->flags & SWP_NOMOVE)) SendMessageW(w->hwnd, WM_MOVE, 0, move);
    if (!(pos->flags & SWP_NOSIZE) && win32::detail::FindWindowObject(w->hwnd))
        SendMessageW(w->hwnd, WM_SIZE, kind, size);
}

HWND ParentOf(const WindowPtr& w) {
    UserLock lock;
    return w->IsChild() ? w->parent : nullptr;
}

// The parent decides first; the class cursor in the client area, the arrow elsewhere.
LRESULT SetCursorDefault(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
    if (HWND parent = ParentOf(w))
        if (SendMessageW(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    if (static_cast<SHORT>(LOWORD(lParam)) == HTCLIENT) {
        HCURSOR cls;
        {
            UserLock lock;
            cls = w->windowClass ? w->windowClass->cursor : nullptr;
        }
        if (cls) {
            SetCursor(cls);
            return TRUE;
        }
        return FALSE;
    }
    const auto hit = static_cast<SHORT>(LOWORD(lParam));
    const UINT mouse = HIWORD(lParam);
    if (hit == HTERROR && (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN))
        MessageBeep(0);
    SetCursor(win32::detail::CursorForHitCode(hit));
    return FALSE;
}

LRESULT MouseActivateDefault(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
    if (HWND parent = ParentOf(w))
        if (LRESULT r = SendMessageW(parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
    return MA_ACTIVATE;
}

void PaintDefault(HWND hwnd) {
    PAINTSTRUCT ps;
    if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
}

// The background, then the client area, into the context given; non-client drawing and
// children are not printed.
void PrintDefault(HWND hwnd, HDC hdc, LPARAM flags) {
    if (!hdc) return;
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return;
    if (flags & PRF_ERASEBKGND) SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    if (flags & PRF_CLIENT) SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), flags);
}

// The colours of a parent that does not answer WM_CTLCOLOR*: window colours for edits and list
// boxes, the face colour for the dialog itself and every other control.
LRESULT CtlColorDefault(UINT msg, HDC hdc) {
    int background = COLOR_3DFACE;
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX)
        background = COLOR_WINDOW;
    else if (msg == WM_CTLCOLORSCROLLBAR)
        background = COLOR_SCROLLBAR;
    if (hdc) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(msg == WM_CTLCOLORSCROLLBAR ? COLOR_WINDOW : background));
    }
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

POINT ScreenOf(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

// The low four bits of a system command are the system's own.
LRESULT SysCommandDefault(HWND hwnd, WPARAM command, LPARAM lParam) {
    if ((command & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
    if ((command & 0xFFF0) == SC_SIZE) win32::detail::RunSizeLoop(hwnd, command & 0x000F, PointOf(lParam));
    return 0;
}

// Alt+F4 asks the top-level window to close, as its Close command would, and does nothing
// while that command is greyed.
void SysKeyDownDefault(HWND hwnd, WPARAM key, LPARAM flags) {
    constexpr LPARAM kAltDown = LPARAM{1} << 29;
    if (key != VK_F4 || !(flags & kAltDown)) return;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (!top) return;
    if (!(GetWindowLongPtrW(top, GWL_STYLE) & WS_SYSMENU)) return;
    if (!win32::detail::SystemCommandEnabled(top, static_cast<UINT>(SC_CLOSE))) return;
    PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs && cs->lpszName) SetText(w, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: return CalcSize(w, wParam, lParam);
    case WM_SETTEXT: SetText(w, reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(w, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: {
        UserLock lock;
        return static_cast<LRESULT>(w->text.size());
    }
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_WINDOWPOSCHANGED: PositionChanged(w, reinterpret_cast<const WINDOWPOS*>(lParam)); return 0;
    case WM_NCHITTEST:
        return win32::detail::DefaultHitTest(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCACTIVATE: return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hWnd);
        return 0;
    case WM_MOUSEACTIVATE: return MouseActivateDefault(w, wParam, lParam);
    case WM_SETCURSOR: return SetCursorDefault(w, wParam, lParam);
    case WM_SETREDRAW: {
        UserLock lock;
        w->noRedraw = !wParam;
        if (!wParam) {
            w->update.Clear();
            w->eraseDue = false;
        }
        return 0;
    }
    case WM_PAINT: PaintDefault(hWnd); return 0;
    case WM_NCPAINT: win32::detail::PaintNonClient(hWnd); return 0;
    case WM_PRINT: PrintDefault(hWnd, reinterpret_cast<HDC>(wParam), lParam); return 0;
    case WM_NCLBUTTONDOWN:
        if (!win32::detail::CaptionButtonDown(hWnd, static_cast<int>(wParam), PointOf(lParam)) &&
            !win32::detail::SizingButtonDown(hWnd, static_cast<int>(wParam), PointOf(lParam)))
            win32::detail::ScrollBarButtonDown(hWnd, static_cast<int>(wParam), PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (!win32::detail::CaptionButtonMove(hWnd, ScreenOf(hWnd, PointOf(lParam))))
            win32::detail::ScrollBarMouseMove(hWnd, PointOf(lParam));
        return 0;
    case WM_NCMOUSEMOVE: win32::detail::CaptionButtonMove(hWnd, PointOf(lParam)); return 0;
    // A release queued before the press took the capture arrives as a non-client one.
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: {
        POINT screen = Msg == WM_LBUTTONUP ? ScreenOf(hWnd, PointOf(lParam)) : PointOf(lParam);
        if (!win32::detail::CaptionButtonUp(hWnd, screen)) win32::detail::ScrollBarButtonUp(hWnd, PointOf(lParam));
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hWnd) win32::detail::CaptionButtonCancel(hWnd);
        return 0;
    case WM_SYSCOMMAND: return SysCommandDefault(hWnd, wParam, lParam);
    case WM_SYSKEYDOWN: SysKeyDownDefault(hWnd, wParam, lParam); return 0;
    case WM_ERASEBKGND:
        return win32::detail::EraseWithClassBrush(hWnd, reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_NOTIFYFORMAT: return lParam == NF_QUERY ? NFR_UNICODE : 0;
    // A list box's owner that does not answer lets the list act on the key itself.
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return CtlColorDefault(Msg, reinterpret_cast<HDC>(wParam));
    default: return 0;
    }
}
