// Painting a tree view in the classic look: dotted lines joining siblings and parents, square
// plus and minus buttons, images, and labels in the selection colours.
#include <algorithm>

#include "tree_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/image_lists.h"
#include "win32/painting.h"
#include "win32/text_output.h"
#include "win32/windows_core.h"

namespace win32::detail::tree_view {
namespace {

// Odd, so that the button has a middle pixel: half is 4, and the box runs from 4 pixels before the
// centre to 4 after it.
constexpr int kButtonSize = 9;

// The value -1 means that no colour was set. The system colour is then fetched at each paint, so
// it follows a change of the user's colours.
COLORREF Back(const State& s) {
    return s.backColour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : s.backColour;
}

COLORREF Ink(const State& s) {
    // A disabled window is drawn grey even when a text colour has been set.
    if (!IsWindowEnabled(s.hwnd)) return GetSysColor(COLOR_GRAYTEXT);
    return s.textColour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOWTEXT) : s.textColour;
}

// Dotted lines light every other pixel on a fixed grid, so that the dots of neighbouring
// rows and columns line up.
void DottedVertical(HDC dc, int x, int y0, int y1, COLORREF c) {
    for (int y = y0; y < y1; ++y)
        if (((x + y) & 1) == 0) SetPixelV(dc, x, y, c);
}

// Uses the same parity test as DottedVertical, so the two lines share their dots where they meet.
void DottedHorizontal(HDC dc, int x0, int x1, int y, COLORREF c) {
    for (int x = x0; x < x1; ++x)
        if (((x + y) & 1) == 0) SetPixelV(dc, x, y, c);
}

void FillSolid(HDC dc, const RECT& r, COLORREF c) {
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Button(HDC dc, int cx, int cy, bool expanded) {
    const int half = kButtonSize / 2;
    RECT box{cx - half, cy - half, cx + half + 1, cy + half + 1};
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    FrameRect(dc, &box, frame);
    DeleteObject(frame);
    const COLORREF glyph = GetSysColor(COLOR_WINDOWTEXT);
    for (int x = cx - 2; x <= cx + 2; ++x) SetPixelV(dc, x, cy, glyph);
    // The upright stroke turns the minus into a plus, which marks a collapsed item.
    if (!expanded)
        for (int y = cy - 2; y <= cy + 2; ++y) SetPixelV(dc, cx, y, glyph);
}

void Lines(State& s, HDC dc, HTREEITEM h, const RowGeometry& g) {
    const Item& item = *s.Find(h);
    const COLORREF c = GetSysColor(COLOR_GRAYTEXT);
    const int cy = (g.row.top + g.row.bottom) / 2;
    int cx = g.column + s.indent / 2;
    // The item's own column: up to its previous sibling or parent, down to its next sibling.
    const bool firstOfAll = !item.parent && !item.prev;
    // The end is exclusive, so `cy + 1` still includes the corner pixel. In a row from 36 to 54,
    // `cy` is 45: a last sibling's line stops at 45, while one with a next sibling runs down to
    // the row's edge.
    DottedVertical(dc, cx, firstOfAll ? cy : g.row.top, item.next ? g.row.bottom : cy + 1, c);
    DottedHorizontal(dc, cx, g.column + s.indent, cy, c);
    // The columns of its ancestors carry on where an ancestor has a later sibling.
    for (const Item* a = s.Find(item.parent); a; a = s.Find(a->parent)) {
        // One column to the left for each ancestor. The test for a negative `cx` drops a root's
        // column when the roots have none of their own.
        cx -= s.indent;
        if (a->next && cx >= 0)
            DottedVertical(dc, cx, g.row.top, g.row.bottom, c);
    }
}

void Label(State& s, HDC dc, HTREEITEM h, const RowGeometry& g) {
    const Item& item = *s.Find(h);
    // While a drop target is set, the selected item loses its highlight, so that only the target
    // stands out.
    const bool selected = (item.state & TVIS_SELECTED) != 0 && s.dropHilite == nullptr;
    const bool hot = (item.state & TVIS_DROPHILITED) != 0;
    COLORREF ink = Ink(s);
    // The drop target or a focused selection takes the highlight colours. An unfocused selection
    // is shown in button colours only with TVS_SHOWSELALWAYS, and otherwise looks like any other
    // item.
    if (hot || (selected && s.focused)) {
        FillSolid(dc, g.label, GetSysColor(COLOR_HIGHLIGHT));
        ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (selected && (Style(s) & TVS_SHOWSELALWAYS)) {
        FillSolid(dc, g.label, GetSysColor(COLOR_BTNFACE));
        ink = GetSysColor(COLOR_BTNTEXT);
    }
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    RECT text = g.label;
    // The same inset as the padding that Geometry adds on each side of the text.
    text.left += 2;
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (s.focused && h == s.caret) DrawFocusRect(dc, &g.label);
}

}  // namespace

void PaintTree(State& s, HDC dc, const RECT& clip) {
    // The background goes down first over the whole clip, which also covers the area below the
    // last row.
    FillSolid(dc, clip, Back(s));
    EnsureRows(s);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
    const int height = ItemHeight(s);
    const DWORD style = Style(s);
    // Only rows touching the clip are drawn: the first is rounded down and the end rounded up.
    // With `top` 3, height 18 and a clip from 20 to 50, `first` is 4 and `last` is 6, so rows 4
    // and 5 are painted.
    const int first = s.top + std::max(0, static_cast<int>(clip.top) / height);
    const int last = s.top + (static_cast<int>(clip.bottom) + height - 1) / height;
    for (int row = first; row < last && row < static_cast<int>(s.rows.size()); ++row) {
        HTREEITEM h = s.rows[static_cast<std::size_t>(row)];
        const RowGeometry g = Geometry(s, h, row);
        const Item& item = *s.Find(h);
        // Lines come before the button, whose filled box then covers the dots running through it.
        if ((style & TVS_HASLINES) && g.hasColumn) Lines(s, dc, h, g);
        if ((style & TVS_HASBUTTONS) && g.hasColumn && HasChildren(item))
            Button(dc, g.column + s.indent / 2, (g.row.top + g.row.bottom) / 2, (item.state & TVIS_EXPANDED) != 0);
        if (s.normalImages && g.image.right > g.image.left) {
            const int index = (item.state & TVIS_SELECTED) ? item.selectedImage : item.image;
            ImageList_Draw(s.normalImages, index, dc, g.image.left, g.image.top, ILD_TRANSPARENT);
        }
        Label(s, dc, h, g);
    }
    // The caller gets its device context back with the font it had before.
    SelectObject(dc, oldFont);
}

}  // namespace win32::detail::tree_view
