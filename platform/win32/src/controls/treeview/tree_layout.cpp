// The rows of a tree view: which items expansion shows, their height and indentation, where
// each part of a row lies, hit testing, and the vertical scroll position.
#include <algorithm>
#include <cstring>

#include "tree_state.h"
#include "win32/device_context.h"
#include "win32/gdi_objects.h"
#include "win32/image_lists.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::tree_view {
namespace {

// Roots get an indent column of their own only with lines or buttons at the root.
bool RootColumn(const State& s) {
    const DWORD style = Style(s);
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
}

// Without an image list the size is 0 by 0, so images add nothing to the row height or the label's
// offset.
SIZE ImageSize(const State& s) {
    int cx = 0;
    int cy = 0;
    if (s.normalImages) ImageList_GetIconSize(s.normalImages, &cx, &cy);
    return SIZE{cx, cy};
}

// The gap between an image and its label.
constexpr int kImageGap = 2;
// The label's padding around its text, each side.
constexpr int kLabelPad = 2;

}  // namespace

HFONT FontOf(const State& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

namespace {

// Fills `rows` in display order and `rowOf` as its inverse, from handle to row index. Children of
// a collapsed item are never pushed, so they appear in neither.
void Rebuild(State& s) {
    s.rows.clear();
    s.rowOf.clear();
    // Depth first through expanded items, without recursion: trees may be deep.
    std::vector<HTREEITEM> pending;
    // Pushed last to first, so that the first root is popped first. With roots A and B, and A
    // expanded over A1 and A2, the rows come out as A, A1, A2, B, because A's children land on the
    // stack above B.
    for (HTREEITEM r = s.lastRoot; r; r = s.Find(r)->prev) pending.push_back(r);
    while (!pending.empty()) {
        HTREEITEM h = pending.back();
        pending.pop_back();
        s.rowOf.emplace(h, static_cast<int>(s.rows.size()));
        s.rows.push_back(h);
        const Item& item = *s.Find(h);
        if (item.state & TVIS_EXPANDED)
            for (HTREEITEM c = item.last; c; c = s.Find(c)->prev) pending.push_back(c);
    }
    s.rowsDirty = false;
}

}  // namespace

// Anything that reads `rows` or `rowOf` calls this first. The rows are rebuilt before the scroll
// position is touched, since the clamp and the bar both depend on their number.
void EnsureRows(State& s) {
    if (s.rowsDirty) Rebuild(s);
    if (s.scrollDirty) {
        // Cleared before the two calls, because both call EnsureRows again and would otherwise
        // recurse without end.
        s.scrollDirty = false;
        ClampTop(s);
        UpdateScrollBar(s);
    }
}

int ItemHeight(State& s) {
    if (s.customItemHeight > 0) return s.customItemHeight;
    HDC dc = GetDC(s.hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(s));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    int h = std::max<int>(tm.tmHeight + 3, ImageSize(s).cy);
    // Rounds an odd height up to an even one: 17 becomes 18, and 16 stays.
    if (!(Style(s) & TVS_NONEVENHEIGHT)) h += h & 1;
    // Never below 1, because FullRowsVisible, HitTest and PaintTree divide by the height.
    return std::max(h, 1);
}

int TextWidth(State& s, const std::u16string& text) {
    HDC dc = GetDC(s.hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(s));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    return size.cx;
}

int FullRowsVisible(State& s) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    // A row cut off at the bottom does not count: 100 pixels at 18 a row give 5.
    return std::max(0, static_cast<int>(client.bottom) / ItemHeight(s));
}

void ClampTop(State& s) {
    EnsureRows(s);
    const int rows = static_cast<int>(s.rows.size());
    // The highest top that still fills the window: 20 rows with 5 in view give 15. Counting at
    // least one visible row lets a window shorter than a row still scroll to the last row, but not
    // past it.
    const int maxTop = std::max(0, rows - std::max(1, FullRowsVisible(s)));
    s.top = std::clamp(s.top, 0, maxTop);
}

void UpdateScrollBar(State& s) {
    if (Style(s) & TVS_NOSCROLL) return;
    EnsureRows(s);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range includes both ends, so it stops at the last row's index rather than at the row
    // count.
    si.nMax = std::max(0, static_cast<int>(s.rows.size()) - 1);
    si.nPage = static_cast<UINT>(FullRowsVisible(s));
    si.nPos = s.top;
    const bool needed = static_cast<int>(s.rows.size()) > FullRowsVisible(s);
    // When all rows fit, an empty range takes the bar away.
    if (!needed) {
        si.nMax = 0;
        si.nPage = 0;
        si.nPos = 0;
    }
    SetScrollInfo(s.hwnd, SB_VERT, &si, s.redraw);
}

void SetTop(State& s, int top) {
    const int before = s.top;
    s.top = top;
    ClampTop(s);
    // Compared after clamping, so scrolling further at either end causes no repaint.
    if (s.top == before) return;
    UpdateScrollBar(s);
    if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
}

void Changed(State& s) {
    // Rebuilt on demand: filling a tree item by item stays linear.
    s.rowsDirty = true;
    s.scrollDirty = true;
    if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
}

// Lays a row out from left to right in client coordinates: indent columns, image, label. The
// caller passes the item's own index in `rows`; rows above `top` get negative y values.
RowGeometry Geometry(State& s, HTREEITEM h, int rowIndex) {
    RowGeometry g;
    const Item& item = *s.Find(h);
    const int height = ItemHeight(s);
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const int y = (rowIndex - s.top) * height;
    g.row = RECT{0, y, client.right, y + height};
    const int columns = item.level + (RootColumn(s) ? 1 : 0);
    // `x` is where the indentation ends, and the item's own column is the last one before it. At
    // level 1 with a root column and an indent of 19, there are 2 columns, `x` is 38 and the
    // column starts at 19.
    int x = columns * s.indent;
    // A root without a root column has no place for lines or a button; `column` then lies left of
    // the window, so callers test this flag first.
    g.hasColumn = columns > 0;
    g.column = x - s.indent;
    const SIZE image = ImageSize(s);
    if (s.normalImages && image.cx > 0) {
        const int iy = y + (height - image.cy) / 2;
        g.image = RECT{x, iy, x + image.cx, iy + image.cy};
        x += image.cx + kImageGap;
    }
    g.label = RECT{x, y, x + TextWidth(s, item.text) + 2 * kLabelPad, y + height};
    return g;
}

bool ItemRect(State& s, HTREEITEM h, bool labelOnly, RECT& out) {
    if (!s.Find(h)) return false;
    EnsureRows(s);
    auto it = s.rowOf.find(h);
    // An item that exists but sits under a collapsed parent has no row, and so no rectangle.
    if (it == s.rowOf.end()) return false;
    const RowGeometry g = Geometry(s, h, it->second);
    out = labelOnly ? g.label : g.row;
    return true;
}

BOOL GetItemRect(State& s, BOOL labelOnly, RECT* inOut) {
    if (!inOut) return FALSE;
    HTREEITEM h = nullptr;
    // The caller passes the item handle in the first bytes of the rectangle that receives the
    // answer, so it must be read out before ItemRect writes there.
    std::memcpy(&h, inOut, sizeof h);
    return ItemRect(s, h, labelOnly != FALSE, *inOut) ? TRUE : FALSE;
}

HTREEITEM HitTest(State& s, TVHITTESTINFO* info) {
    if (!info) return nullptr;
    info->hItem = nullptr;
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const POINT p = info->pt;
    // The flags combine: a point beyond the top left corner is both above and to the left.
    UINT outside = 0;
    if (p.x < 0) outside |= TVHT_TOLEFT;
    if (p.x >= client.right) outside |= TVHT_TORIGHT;
    if (p.y < 0) outside |= TVHT_ABOVE;
    if (p.y >= client.bottom) outside |= TVHT_BELOW;
    if (outside) {
        info->flags = outside;
        return nullptr;
    }
    EnsureRows(s);
    // `p.y` is not negative here, so the division rounds down to the right row: y 40 at height 18
    // with `top` 3 gives row 5.
    const int row = s.top + p.y / ItemHeight(s);
    if (row >= static_cast<int>(s.rows.size())) {
        info->flags = TVHT_NOWHERE;
        return nullptr;
    }
    HTREEITEM h = s.rows[static_cast<std::size_t>(row)];
    const RowGeometry g = Geometry(s, h, row);
    const Item& item = *s.Find(h);
    const bool button = (Style(s) & TVS_HASBUTTONS) && g.hasColumn && HasChildren(item);
    // Tested from right to left, so each part mostly needs only its left edge. What remains,
    // including the small gaps between parts, counts as the part before it or as indent.
    if (p.x >= g.label.right)
        info->flags = TVHT_ONITEMRIGHT;
    else if (p.x >= g.label.left)
        info->flags = TVHT_ONITEMLABEL;
    else if (g.image.right > g.image.left && p.x >= g.image.left)
        info->flags = TVHT_ONITEMICON;
    else if (button && p.x >= g.column && p.x < g.column + s.indent)
        info->flags = TVHT_ONITEMBUTTON;
    else
        info->flags = TVHT_ONITEMINDENT;
    info->hItem = h;
    return h;
}

}  // namespace win32::detail::tree_view
