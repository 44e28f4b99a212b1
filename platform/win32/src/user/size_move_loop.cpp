// The move-size loop of sizing by the user. It runs modal, as the system's does: it holds the
// capture and takes the pointer and key input out of the queue itself (the drag input, so a
// headless user can be scripted), dispatching everything else meanwhile. The window follows
// the pointer at once (full-window sizing).
#include <algorithm>

#include "win32/coordinates.h"
#include "win32/detail/drag_script.h"
#include "win32/detail/non_client.h"
#include "win32/detail/size_track.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/virtual_keys.h"
#include "win32/window_position.h"
#include "win32/window_sizing.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

bool MovesLeft(WPARAM e) { return e == WMSZ_LEFT || e == WMSZ_TOPLEFT || e == WMSZ_BOTTOMLEFT; }
bool MovesRight(WPARAM e) { return e == WMSZ_RIGHT || e == WMSZ_TOPRIGHT || e == WMSZ_BOTTOMRIGHT; }
bool MovesTop(WPARAM e) { return e == WMSZ_TOP || e == WMSZ_TOPLEFT || e == WMSZ_TOPRIGHT; }
bool MovesBottom(WPARAM e) { return e == WMSZ_BOTTOM || e == WMSZ_BOTTOMLEFT || e == WMSZ_BOTTOMRIGHT; }

LONG Clamp(LONG size, LONG low, LONG high) { return std::clamp(size, low, std::max(low, high)); }

bool IsPointerMessage(UINT m) { return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE; }
bool IsRelease(UINT m) { return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP; }

// Moves the window to a screen rectangle (its parent's client coordinates for a child).
void Place(HWND hwnd, RECT r) {
    HWND parent = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
    if (parent) {
        POINT o{0, 0};
        ClientToScreen(parent, &o);
        OffsetRect(&r, -o.x, -o.y);
    }
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(hwnd);
}

}  // namespace

WPARAM SizingEdge(int hitTest) {
    if (hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT) return static_cast<WPARAM>(hitTest - HTLEFT + WMSZ_LEFT);
    if (hitTest == HTSIZE) return WMSZ_BOTTOMRIGHT;
    return 0;
}

RECT TrackedRect(const RECT& start, WPARAM edge, LONG dx, LONG dy, const MINMAXINFO& limits) {
    RECT r = start;
    const LONG width = start.right - start.left;
    const LONG height = start.bottom - start.top;
    if (MovesLeft(edge)) {
        LONG w = Clamp(width - dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
        r.left = start.right - w;
    } else if (MovesRight(edge)) {
        r.right = start.left + Clamp(width + dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    }
    if (MovesTop(edge)) {
        LONG h = Clamp(height - dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
        r.top = start.bottom - h;
    } else if (MovesBottom(edge)) {
        r.bottom = start.top + Clamp(height + dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    }
    return r;
}

bool SizingButtonDown(HWND hwnd, int hitTest, POINT screen) {
    WPARAM edge = SizingEdge(hitTest);
    if (!edge) return false;
    HWND target = hwnd;
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if ((style & WS_CHILD) && !(style & WS_THICKFRAME)) target = GetAncestor(hwnd, GA_ROOT);
    if (!target) return true;
    SendMessageW(target, WM_SYSCOMMAND, SC_SIZE + edge,
                 MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return true;
}

void RunSizeLoop(HWND hwnd, WPARAM edge, POINT screen) {
    if (!edge || edge > WMSZ_BOTTOMRIGHT || !IsWindow(hwnd)) return;
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    // A maximised or minimised window keeps its size.
    if (style & (WS_MAXIMIZE | WS_MINIMIZE)) return;
    RECT start{};
    GetWindowRect(hwnd, &start);
    SetCapture(hwnd);
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    MINMAXINFO limits = DefaultMinMaxInfo(style, exStyle);
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT current = start;
    bool restore = false;
    for (;;) {
        if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
        MSG msg;
        if (!NextDragInput(msg)) {
            restore = true;
            break;
        }
        if (IsRelease(msg.message)) break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            restore = true;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) break;
        if (!IsPointerMessage(msg.message)) continue;
        RECT r = TrackedRect(start, edge, msg.pt.x - screen.x, msg.pt.y - screen.y, limits);
        SendMessageW(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
        if (EqualRect(&r, &current) || !IsWindow(hwnd)) continue;
        current = r;
        Place(hwnd, r);
    }
    if (!IsWindow(hwnd)) return;
    if (restore && !EqualRect(&current, &start)) Place(hwnd, start);
    if (GetCapture() == hwnd) ReleaseCapture();
    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace win32::detail
