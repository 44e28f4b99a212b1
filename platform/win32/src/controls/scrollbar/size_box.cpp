// The size box: a face-coloured box with the grip's diagonal grooves, hit as the lower-right
// sizing corner (lower-left when mirrored); a press sizes the window it lies in.
#include "size_box.h"

#include <algorithm>

#include "win32/coordinates.h"
#include "win32/detail/size_track.h"
#include "win32/gdi.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/scrollbar.h"
#include "win32/window_dcs.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::scrollbar_control {
namespace {

bool Mirrored(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; }

int CornerCode(HWND hwnd) { return Mirrored(hwnd) ? HTBOTTOMLEFT : HTBOTTOMRIGHT; }

void Paint(HWND hwnd, HDC hdc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_3DFACE));
    DrawSizeGrip(hdc, client, Mirrored(hwnd));
}

POINT ScreenPoint(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

}  // namespace

bool IsSizeBox(HWND hwnd) {
    return (static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

void DrawSizeGrip(HDC hdc, const RECT& box, bool mirrored) {
    // Three grooves of four pixel diagonals each, from the corner pixel outwards: a face line,
    // two shadow lines, a highlight line.
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DSHADOW);
    const LONG size = std::min(box.right - box.left, box.bottom - box.top);
    for (LONG d = 1; d <= size && d <= 12; ++d) {
        const int phase = (d - 1) % 4;
        if (phase == 0) continue;
        const COLORREF c = phase == 3 ? light : dark;
        // The diagonal at distance d from the corner: pixels (x, y) with x + y fixed.
        for (LONG i = 0; i < d; ++i) {
            const LONG y = box.bottom - 1 - i;
            const LONG x = mirrored ? box.left + (d - 1 - i) : box.right - d + i;
            SetPixel(hdc, x, y, c);
        }
    }
}

std::optional<LRESULT> SizeBoxMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: return TRUE;
    case WM_PRINTCLIENT: Paint(hwnd, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_PAINT: {
        if (wParam) {
            Paint(hwnd, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        PAINTSTRUCT ps;
        if (HDC hdc = BeginPaint(hwnd, &ps)) Paint(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCHITTEST: {
        RECT r{};
        GetWindowRect(hwnd, &r);
        POINT p = ScreenPoint(lParam);
        if (!PtInRect(&r, p)) return HTNOWHERE;
        return CornerCode(hwnd);
    }
    // Pressed as a client area (a window procedure in front answered HTCLIENT): sized alike.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p = ScreenPoint(lParam);
        ClientToScreen(hwnd, &p);
        SizingButtonDown(hwnd, CornerCode(hwnd), p);
        return 0;
    }
    // No bar to scroll: moves and releases mean nothing to a size box.
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return 0;
    default: return std::nullopt;
    }
}

}  // namespace win32::detail::scrollbar_control
