// Geometry, scrolling and invalidation: rows are itemHeight pixels tall from the top index.
#include <algorithm>

#include "listbox_state.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/windows_core.h"

namespace win32::detail::listbox {
namespace {

int ClientHeight(const State& s) {
    RECT r = ClientRect(s);
    return std::max(0, static_cast<int>(r.bottom - r.top));
}

int ClientWidth(const State& s) {
    RECT r = ClientRect(s);
    return std::max(0, static_cast<int>(r.right - r.left));
}

// Floor division, so that points above the client area fall on the rows above the top.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

RECT ClientRect(const State& s) {
    RECT r{};
    GetClientRect(s.hwnd, &r);
    return r;
}

int VisibleRows(const State& s) { return std::max(1, ClientHeight(s) / s.itemHeight); }

int MaxTop(const State& s) { return std::max(0, s.model.Count() - VisibleRows(s)); }

bool SetTop(State& s, int top) {
    top = std::clamp(top, 0, MaxTop(s));
    if (top == s.top) return false;
    s.top = top;
    UpdateScroll(s);
    Invalidate(s, nullptr);
    return true;
}

void EnsureVisible(State& s, int index, bool partialOk) {
    if (!s.model.Valid(index)) return;
    int rows = VisibleRows(s);
    if (index < s.top) {
        SetTop(s, index);
        return;
    }
    if (index < s.top + rows) return;
    // The row just below the fully visible ones may be shown in part.
    bool partlyShown = index == s.top + rows && ClientHeight(s) % s.itemHeight != 0;
    if (partialOk && partlyShown) return;
    SetTop(s, index - rows + 1);
}

RECT RowRect(const State& s, int index) {
    RECT r{};
    r.left = 0;
    r.right = ClientWidth(s);
    r.top = (index - s.top) * s.itemHeight;
    r.bottom = r.top + s.itemHeight;
    return r;
}

LRESULT GetItemRect(State& s, WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(static_cast<LONG>(wParam));
    auto* out = reinterpret_cast<RECT*>(lParam);
    if (!s.model.Valid(index) || !out) return LB_ERR;
    *out = RowRect(s, index);
    return 1;
}

LRESULT ItemFromPoint(State& s, int x, int y) {
    int count = s.model.Count();
    bool outside = x < 0 || y < 0 || x >= ClientWidth(s) || y >= ClientHeight(s);
    if (count == 0) return MAKELRESULT(0, 1);
    int row = s.top + FloorDiv(y, s.itemHeight);
    if (row >= count) outside = true;  // below the last row: the nearest row is the last
    row = std::clamp(row, 0, count - 1);
    return MAKELRESULT(static_cast<WORD>(row), outside ? 1 : 0);
}

LRESULT SetItemHeight(State& s, LPARAM lParam) {
    int height = LOWORD(static_cast<DWORD_PTR>(lParam));
    if (height <= 0 || height > kMaxItemHeight) return LB_ERR;
    s.itemHeight = height;
    SetTop(s, s.top);
    UpdateScroll(s);
    Invalidate(s, nullptr);
    return LB_OKAY;
}

LRESULT SetHorizontalExtent(State& s, WPARAM extent) {
    // Only a list with a horizontal scroll bar keeps an extent.
    if (!(s.style & WS_HSCROLL)) return 0;
    s.horizontalExtent = static_cast<int>(std::min<WPARAM>(extent, 0x7FFFFFFF));
    s.horizontalPosition = std::clamp(s.horizontalPosition, 0, std::max(0, s.horizontalExtent - ClientWidth(s)));
    UpdateScroll(s);
    Invalidate(s, nullptr);
    return 0;
}

LRESULT SetTabStops(State& s, WPARAM count, LPARAM lParam) {
    if (!(s.style & LBS_USETABSTOPS)) return FALSE;
    const int* stops = reinterpret_cast<const int*>(lParam);
    if (count > 0 && !stops) return FALSE;
    // No stops: the default spacing; one stop: that spacing; more: the stops themselves.
    s.tabStops.assign(stops, stops + count);
    Invalidate(s, nullptr);
    return TRUE;
}

void VScroll(State& s, WORD request, WORD position) {
    int page = VisibleRows(s);
    switch (request) {
    case SB_LINEUP: SetTop(s, s.top - 1); break;
    case SB_LINEDOWN: SetTop(s, s.top + 1); break;
    case SB_PAGEUP: SetTop(s, s.top - page); break;
    case SB_PAGEDOWN: SetTop(s, s.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(s, position); break;
    case SB_TOP: SetTop(s, 0); break;
    case SB_BOTTOM: SetTop(s, MaxTop(s)); break;
    default: break;
    }
}

void Wheel(State& s, int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    int page = VisibleRows(s);
    int step = lines == WHEEL_PAGESCROLL ? page : static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(page)));
    if (step == 0) {
        s.wheelCarry = 0;
        return;
    }
    // Deltas smaller than a notch add up until they make one.
    s.wheelCarry += delta;
    int notches = s.wheelCarry / WHEEL_DELTA;
    s.wheelCarry -= notches * WHEEL_DELTA;
    if (notches != 0) SetTop(s, s.top - notches * step);
}

void UpdateScroll(State& s) {
    if (!s.redraw) return;
    ListBoxScrollState now;
    now.page = VisibleRows(s);
    now.range = MaxTop(s);
    now.position = s.top;
    now.horizontalExtent = s.horizontalExtent;
    now.horizontalPage = ClientWidth(s);
    now.horizontalPosition = s.horizontalPosition;
    if (now == s.scroll) return;
    s.scroll = now;
    if (auto& publish = ListBoxSeamTable().publishScroll) publish(s.hwnd, now);
}

void Invalidate(State& s, const RECT* rect) {
    if (!s.redraw) return;
    if (auto& invalidate = ListBoxSeamTable().invalidate) invalidate(s.hwnd, rect);
}

void InvalidateRow(State& s, int index) {
    if (!s.model.Valid(index)) return;
    int rows = VisibleRows(s);
    if (index < s.top || index > s.top + rows) return;
    RECT r = RowRect(s, index);
    Invalidate(s, &r);
}

void SetRedraw(State& s, bool redraw) {
    s.redraw = redraw;
    if (!redraw) return;
    UpdateScroll(s);
    Invalidate(s, nullptr);
}

}  // namespace win32::detail::listbox
