// The window procedure of SysHeader32: items with titles and widths, and the divider drag.
// A press on a divider asks the parent (HDN_BEGINTRACKW, TRUE refuses), captures the mouse
// and reports every move (HDN_TRACKW); the release reports HDN_ENDTRACKW and sets the width,
// which HDN_ITEMCHANGINGW/HDN_ITEMCHANGEDW announce. With HDS_FULLDRAG the width follows the
// pointer during the drag. Losing the capture ends the drag and puts the width back.
#include <algorithm>

#include "../common/state_registry.h"
#include "../common/state_window_proc.h"
#include "header_state.h"
#include "win32/coordinates.h"
#include "win32/cursors.h"
#include "win32/detail/listview_class.h"
#include "win32/detail/platform_state.h"
#include "win32/focus.h"
#include "win32/icons.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/window_styles.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::header {
namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongW(s.hwnd, GWL_STYLE)); }

bool Valid(const State& s, WPARAM index) { return index < s.items.size(); }

LRESULT Notify(State& s, UINT code, int index, HDITEMW* item, int button = 0) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return 0;
    NMHEADERW nm{};
    nm.hdr.hwndFrom = s.hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(s.hwnd));
    nm.hdr.code = code;
    nm.iItem = index;
    nm.iButton = button;
    nm.pitem = item;
    return SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void CopyText(const std::u16string& text, LPWSTR buffer, int capacity) {
    if (!buffer || capacity <= 0) return;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
}

// Applies the fields of `in` to item `index`, announced to the parent, which may refuse.
BOOL SetItem(State& s, int index, const HDITEMW& in) {
    if (!Valid(s, static_cast<WPARAM>(index))) return FALSE;
    HDITEMW announced = in;
    if (Notify(s, HDN_ITEMCHANGINGW, index, &announced)) return FALSE;
    Item& item = s.items[static_cast<std::size_t>(index)];
    if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
    if ((in.mask & HDI_TEXT) && in.pszText) item.text = in.pszText;
    if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
    if (in.mask & HDI_LPARAM) item.lParam = in.lParam;
    InvalidateRect(s.hwnd, nullptr, TRUE);
    Notify(s, HDN_ITEMCHANGEDW, index, &announced);
    return TRUE;
}

BOOL SetWidth(State& s, int index, int width) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    return SetItem(s, index, item);
}

LRESULT InsertItem(State& s, WPARAM where, const HDITEMW* in) {
    if (!in) return -1;
    Item item;
    if (in->mask & HDI_WIDTH) item.width = std::max(0, in->cxy);
    if ((in->mask & HDI_TEXT) && in->pszText) item.text = in->pszText;
    if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
    if (in->mask & HDI_LPARAM) item.lParam = in->lParam;
    std::size_t at = std::min(static_cast<std::size_t>(where), s.items.size());
    s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(at), item);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(at);
}

BOOL GetItem(const State& s, WPARAM index, HDITEMW* out) {
    if (!out || !Valid(s, index)) return FALSE;
    const Item& item = s.items[index];
    if (out->mask & HDI_WIDTH) out->cxy = item.width;
    if (out->mask & HDI_TEXT) CopyText(item.text, out->pszText, out->cchTextMax);
    if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
    if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
    return TRUE;
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

HCURSOR SizeCursor() { return LoadCursorW(nullptr, IDC_SIZEWE); }

// Ends a drag; `commit` sets the tracked width, otherwise the width from before the drag
// stays (or comes back, after a full drag).
void EndTrack(State& s, bool commit) {
    if (!s.tracking) return;
    s.tracking = false;
    const int index = s.trackItem;
    const int width = commit ? s.trackWidth : s.trackStartWidth;
    if (commit) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        Notify(s, HDN_ENDTRACKW, index, &item);
    }
    if (Valid(s, static_cast<WPARAM>(index)) && s.items[static_cast<std::size_t>(index)].width != width)
        SetWidth(s, index, width);
    if (GetCapture() == s.hwnd) ReleaseCapture();
}

void ButtonDown(State& s, POINT pt) {
    const int divider = DividerAt(s, pt.x);
    if (divider >= 0) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = s.items[static_cast<std::size_t>(divider)].width;
        if (Notify(s, HDN_BEGINTRACKW, divider, &item)) return;
        s.trackItem = divider;
        s.trackStartX = pt.x;
        s.trackStartWidth = s.trackWidth = item.cxy;
        SetCapture(s.hwnd);
        s.tracking = true;
        SetCursor(SizeCursor());
        return;
    }
    if (!(Style(s) & HDS_BUTTONS)) return;
    s.pressed = ItemAt(s, pt.x);
    if (s.pressed < 0) return;
    SetCapture(s.hwnd);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

void MouseMove(State& s, POINT pt) {
    if (!s.tracking) return;
    SetCursor(SizeCursor());
    const int width = std::max(0, s.trackStartWidth + pt.x - s.trackStartX);
    if (width == s.trackWidth) return;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    if (Notify(s, HDN_TRACKW, s.trackItem, &item)) return;  // the parent holds the divider
    s.trackWidth = width;
    if (Style(s) & HDS_FULLDRAG) SetWidth(s, s.trackItem, width);
}

void ButtonUp(State& s, POINT pt) {
    if (s.tracking) {
        EndTrack(s, true);
        return;
    }
    if (s.pressed < 0) return;
    const int pressed = s.pressed;
    s.pressed = -1;
    if (GetCapture() == s.hwnd) ReleaseCapture();
    InvalidateRect(s.hwnd, nullptr, TRUE);
    RECT client{};
    GetClientRect(s.hwnd, &client);
    if (ItemAt(s, pt.x) == pressed && pt.y >= client.top && pt.y < client.bottom)
        Notify(s, HDN_ITEMCLICKW, pressed, nullptr);
}

LRESULT SetCursorMessage(State& s) {
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(s.hwnd, &pt);
    SetCursor(s.tracking || DividerAt(s, pt.x) >= 0 ? SizeCursor() : LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

std::optional<LRESULT> Handle(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(s.items.size());
    case HDM_INSERTITEMW: return InsertItem(s, wParam, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
        if (!Valid(s, wParam)) return FALSE;
        EndTrack(s, false);
        s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(wParam));
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case HDM_GETITEMW: return GetItem(s, wParam, reinterpret_cast<HDITEMW*>(lParam));
    case HDM_SETITEMW: {
        auto* in = reinterpret_cast<const HDITEMW*>(lParam);
        return in ? SetItem(s, static_cast<int>(wParam), *in) : FALSE;
    }
    case HDM_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out || !Valid(s, wParam)) return FALSE;
        RECT client{};
        GetClientRect(s.hwnd, &client);
        const int left = ItemLeft(s, static_cast<int>(wParam));
        *out = RECT{left, client.top, left + s.items[wParam].width, client.bottom};
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info) return -1;
        const int divider = DividerAt(s, info->pt.x);
        info->iItem = divider >= 0 ? divider : ItemAt(s, info->pt.x);
        info->flags = divider >= 0 ? HHT_ONDIVIDER : info->iItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
        return info->iItem;
    }
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(s.hwnd, &ps);
        if (hdc) Paint(s, hdc);
        EndPaint(s.hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(s, PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: MouseMove(s, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: ButtonUp(s, PointOf(lParam)); return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the drag is over and changes nothing.
        if (reinterpret_cast<HWND>(lParam) != s.hwnd) {
            EndTrack(s, false);
            if (s.pressed >= 0) {
                s.pressed = -1;
                InvalidateRect(s.hwnd, nullptr, TRUE);
            }
        }
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == s.hwnd) return SetCursorMessage(s);
        return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

int ItemLeft(const State& s, int index) {
    int x = 0;
    for (int i = 0; i < index && i < static_cast<int>(s.items.size()); ++i) x += s.items[static_cast<std::size_t>(i)].width;
    return x;
}

int DividerAt(const State& s, int x) {
    for (int i = static_cast<int>(s.items.size()) - 1; i >= 0; --i) {
        const int right = ItemLeft(s, i) + s.items[static_cast<std::size_t>(i)].width;
        if (x >= right - kDividerGrip && x < right + kDividerGrip) return i;
    }
    return -1;
}

int ItemAt(const State& s, int x) {
    int left = 0;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const int right = left + s.items[i].width;
        if (x >= left && x < right) return static_cast<int>(i);
        left = right;
    }
    return -1;
}

}  // namespace win32::detail::header

namespace win32::detail {

LRESULT HeaderWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<header::State>(hwnd, msg, wParam, lParam, &header::Handle);
}

}  // namespace win32::detail
