// Classic 3-D edges and frame controls drawn in the system colours.
#include <algorithm>

#include "internal.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"

using namespace win32::detail;

namespace {

void Fill(DrawTarget& t, LONG l, LONG tp, LONG r, LONG b, COLORREF color) {
    PatternSource p = PatternSource::Solid(t.DevicePixel(color));
    for (LONG y = tp; y < b; ++y) FillSpanRop3(t, t.Sy(y), t.Sx(l), t.Sx(r), p, 0xF0);
}

struct EdgeColors {
    int topLeft = -1;
    int bottomRight = -1;
};

EdgeColors OuterColors(UINT edge, UINT flags) {
    if (flags & BF_MONO) return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT) return {COLOR_3DSHADOW, COLOR_3DSHADOW};
    if (edge & BDR_RAISEDOUTER) return {(flags & BF_SOFT) ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    if (edge & BDR_SUNKENOUTER) return {(flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
    return {};
}

EdgeColors InnerColors(UINT edge, UINT flags) {
    if (!(edge & BDR_INNER)) return {};
    if (flags & BF_MONO) return {COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT) return {COLOR_3DFACE, COLOR_3DFACE};
    if (edge & BDR_RAISEDINNER) return {(flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
    return {(flags & BF_SOFT) ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// One 1-pixel border: the top and left sides in one colour, the bottom and right sides
// (with the top-right and bottom-left corner pixels) in the other. Shrinks the rectangle.
void Border(DrawTarget& t, RECT& r, EdgeColors c, UINT flags) {
    if (c.topLeft < 0 || r.right <= r.left || r.bottom <= r.top) return;
    const COLORREF tl = GetSysColor(c.topLeft), br = GetSysColor(c.bottomRight);
    const LONG rEnd = (flags & BF_RIGHT) ? r.right - 1 : r.right;
    const LONG bEnd = (flags & BF_BOTTOM) ? r.bottom - 1 : r.bottom;
    if (flags & BF_TOP) Fill(t, r.left, r.top, rEnd, r.top + 1, tl);
    if (flags & BF_LEFT) Fill(t, r.left, r.top, r.left + 1, bEnd, tl);
    if (flags & BF_BOTTOM) Fill(t, r.left, r.bottom - 1, r.right, r.bottom, br);
    if (flags & BF_RIGHT) Fill(t, r.right - 1, r.top, r.right, r.bottom, br);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
}

BOOL Edge(DrawTarget& t, LPRECT rect, UINT edge, UINT flags) {
    RECT r = *rect;
    Border(t, r, OuterColors(edge, flags), flags);
    Border(t, r, InnerColors(edge, flags), flags);
    if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
        Fill(t, r.left, r.top, r.right, r.bottom, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

// The square a check box or radio button takes: at the left, centred vertically.
RECT Box(const RECT& r) {
    const LONG size = std::min(r.right - r.left, r.bottom - r.top);
    const LONG top = r.top + (r.bottom - r.top - size) / 2;
    return RECT{r.left, top, r.left + size, top + size};
}

// The classic check mark: seven rows of seven pixels, three thick, drawn one pixel in from
// the box's interior at 13 x 13 and scaled with the box.
constexpr BYTE kTick[7] = {0x01, 0x03, 0x47, 0x6E, 0x7C, 0x38, 0x10};

void Tick(DrawTarget& t, const RECT& interior, COLORREF color) {
    const LONG side = interior.right - interior.left - 2;
    if (side <= 0) return;
    const LONG ox = interior.left + 1, oy = interior.top + 1;
    for (LONG y = 0; y < side; ++y)
        for (LONG x = 0; x < side; ++x) {
            const LONG px = x * 7 / side, py = y * 7 / side;
            if (kTick[py] & (0x40 >> px)) Fill(t, ox + x, oy + y, ox + x + 1, oy + y + 1, color);
        }
}

// A check box: a sunken two-pixel frame (one flat pixel under DFCS_FLAT or DFCS_MONO) round a
// window-coloured square; pushed or inactive boxes are face-coloured, and the checked state of
// a three-state box shows a grey mark on a dithered face.
void CheckBox(DrawTarget& t, const RECT& rect, UINT state) {
    RECT b = Box(rect);
    const bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
    const bool checked = state & DFCS_CHECKED;
    const bool mixed = checked && (state & DFCS_BUTTON3STATE);
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        const int frame = (state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW;
        Border(t, b, EdgeColors{frame, frame}, BF_RECT);
    } else {
        Edge(t, &b, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    if (b.right <= b.left || b.bottom <= b.top) return;
    if (mixed && !grey) {
        const COLORREF light = GetSysColor(COLOR_3DHILIGHT), face = GetSysColor(COLOR_3DFACE);
        for (LONG y = b.top; y < b.bottom; ++y)
            for (LONG x = b.left; x < b.right; ++x)
                Fill(t, x, y, x + 1, y + 1, ((x - b.left) + (y - b.top)) % 2 ? face : light);
    } else {
        Fill(t, b.left, b.top, b.right, b.bottom, GetSysColor(grey ? COLOR_3DFACE : COLOR_WINDOW));
    }
    if (!checked) return;
    // The mark keeps its place: a flat box's thinner frame leaves a wider interior.
    if (state & (DFCS_FLAT | DFCS_MONO)) b = RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    int mark = COLOR_WINDOWTEXT;
    if (mixed) mark = COLOR_3DSHADOW;
    if (state & DFCS_INACTIVE) mark = COLOR_GRAYTEXT;
    Tick(t, b, GetSysColor(mark));
}

void RadioButton(DrawTarget& t, const RECT& rect, UINT state) {
    RECT b = Box(rect);
    const bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
    const LONG cx2 = b.left + b.right - 1, cy2 = b.top + b.bottom - 1;  // twice the centre
    auto ring = [&](const Region& shape, int tl, int br) {
        Region inner = shape;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Region m = shape;
            m.Offset(dx, dy);
            inner = Region::Combine(inner, m, RGN_AND);
        }
        Region edge = Region::Combine(shape, inner, RGN_DIFF);
        for (const RECT& rc : edge.Rects())
            for (LONG y = rc.top; y < rc.bottom; ++y)
                for (LONG x = rc.left; x < rc.right; ++x)
                    Fill(t, x, y, x + 1, y + 1, GetSysColor(2 * (x + y) < cx2 + cy2 ? tl : br));
        return inner;
    };
    Region outer = EllipseRegion(b.left, b.top, b.right, b.bottom);
    Region inside = ring(outer, COLOR_3DSHADOW, COLOR_3DHILIGHT);
    Region middle = ring(inside, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    for (const RECT& rc : middle.Rects())
        Fill(t, rc.left, rc.top, rc.right, rc.bottom, GetSysColor(grey ? COLOR_3DFACE : COLOR_WINDOW));
    if (!(state & DFCS_CHECKED)) return;
    const LONG size = std::max<LONG>(2, (b.right - b.left) / 3);
    const LONG l = b.left + (b.right - b.left - size) / 2, tp = b.top + (b.bottom - b.top - size) / 2;
    Region dot = EllipseRegion(l, tp, l + size, tp + size);
    const COLORREF mark = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    for (const RECT& rc : dot.Rects()) Fill(t, rc.left, rc.top, rc.right, rc.bottom, mark);
}

void PushButton(DrawTarget& t, RECT& r, UINT state) {
    UINT flags = BF_RECT | BF_MIDDLE | BF_SOFT | ((state & DFCS_ADJUSTRECT) ? BF_ADJUST : 0);
    // Transparent: the frame alone, the background left as it is.
    if (state & DFCS_TRANSPARENT) flags &= ~BF_MIDDLE;
    if (state & DFCS_FLAT) flags |= BF_FLAT;
    if (state & DFCS_MONO) flags |= BF_MONO;
    const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
    Edge(t, &r, down ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

void ScrollArrow(DrawTarget& t, RECT& r, UINT state) {
    RECT face = r;
    UINT flags = BF_RECT | BF_MIDDLE;
    if (state & DFCS_PUSHED) flags |= BF_FLAT;
    Edge(t, &face, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, flags);
    UINT dir = state & 0xFF;
    if (dir == DFCS_SCROLLCOMBOBOX) dir = DFCS_SCROLLDOWN;  // a combo box's button points down
    if (dir > DFCS_SCROLLRIGHT) return;
    // A solid triangle pointing the arrow's way, in the button text colour.
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    const LONG n = std::max<LONG>(1, (std::min(w, h) + 1) / 4);  // rows of the triangle
    const LONG cx = r.left + (w - 1) / 2 + ((state & DFCS_PUSHED) ? 1 : 0);
    const LONG cy = r.top + (h - 1) / 2 + ((state & DFCS_PUSHED) ? 1 : 0);
    const COLORREF color = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (LONG i = 0; i < n; ++i) {
        const LONG offset = i - n / 2;
        switch (dir) {
        case DFCS_SCROLLUP: Fill(t, cx - i, cy + offset, cx + i + 1, cy + offset + 1, color); break;
        case DFCS_SCROLLDOWN: Fill(t, cx - i, cy - offset, cx + i + 1, cy - offset + 1, color); break;
        case DFCS_SCROLLLEFT: Fill(t, cx + offset, cy - i, cx + offset + 1, cy + i + 1, color); break;
        default: Fill(t, cx - offset, cy - i, cx - offset + 1, cy + i + 1, color); break;
        }
    }
}

// The caption buttons' glyphs as the classic look draws them on a 16 x 14 button (the
// standard caption): rows of '#', placed at (x, y) from the button's top-left corner.
struct CaptionGlyph {
    LONG x;
    LONG y;
    const char* rows[9];
};

constexpr CaptionGlyph kCaptionGlyphs[] = {
    // DFCS_CAPTIONCLOSE
    {4, 3, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}},
    // DFCS_CAPTIONMIN
    {4, 9, {"######", "######"}},
    // DFCS_CAPTIONMAX
    {3, 2, {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
            "#########"}},
    // DFCS_CAPTIONRESTORE
    {3, 2, {"...######", "...######", "...#....#", "######..#", "######..#", "#....####", "#....#...", "#....#...",
            "######..."}},
    // DFCS_CAPTIONHELP
    {4, 2, {"..####..", ".##..##.", ".##..##.", "....##..", "...##...", "...##...", "........", "...##...",
            "...##..."}},
};
// The Close glyph of a tool window's small button (10 x 10): thinner strokes, as the classic
// look's smaller glyph font draws them.
constexpr CaptionGlyph kSmallClose{2, 2, {"##..##", ".####.", "..##..", ".####.", "##..##"}};
constexpr LONG kCaptionButtonWidth = 16;
constexpr LONG kCaptionButtonHeight = 14;
constexpr LONG kSmallButtonSize = 10;

// Draws a glyph in one colour, scaled from the standard button to `button` (nearest pixel),
// moved by (dx, dy).
void CaptionGlyphPixels(DrawTarget& t, const RECT& button, const CaptionGlyph& g, LONG dx, LONG dy, COLORREF color,
                        LONG refWidth, LONG refHeight) {
    const long long w = static_cast<long long>(button.right) - button.left;
    const long long h = static_cast<long long>(button.bottom) - button.top;
    // One scale for both axes, the tighter of the two, so the glyph keeps its shape.
    const bool byWidth = w * refHeight <= h * refWidth;
    const long long num = byWidth ? w : h, den = byWidth ? refWidth : refHeight;
    long long gw = 0, gh = 0;
    while (gh < 9 && g.rows[gh]) ++gh;
    while (g.rows[0][gw]) ++gw;
    const long long sw = std::max<long long>(1, gw * num / den), sh = std::max<long long>(1, gh * num / den);
    // The glyph's centre keeps its place relative to the button's centre.
    const long long cx = (2 * g.x + gw - refWidth) * num / den, cy = (2 * g.y + gh - refHeight) * num / den;
    const long long left = button.left + (w + cx - sw) / 2 + dx, top = button.top + (h + cy - sh) / 2 + dy;
    for (long long y = 0; y < sh; ++y) {
        const char* row = g.rows[y * gh / sh];
        // Source column c covers the scaled columns [ceil(c * sw / gw), ceil((c + 1) * sw / gw)).
        for (long long c = 0; c < gw; ++c) {
            if (row[c] != '#') continue;
            const long long from = (c * sw + gw - 1) / gw, to = ((c + 1) * sw + gw - 1) / gw;
            Fill(t, static_cast<LONG>(left + from), static_cast<LONG>(top + y), static_cast<LONG>(left + to),
                 static_cast<LONG>(top + y + 1), color);
        }
    }
}

// A caption button: a push button with its glyph, moved down and right while pushed; an
// inactive glyph is embossed (grey over a highlight one pixel down and right).
void CaptionButton(DrawTarget& t, RECT& r, UINT state) {
    const UINT kind = state & 0xFF;
    const RECT button = r;
    PushButton(t, r, state & (DFCS_PUSHED | DFCS_FLAT | DFCS_MONO | DFCS_ADJUSTRECT));
    // No glyph on an empty button, nor on one beyond any screen.
    constexpr LONG kLargest = 4096;
    const long long w = static_cast<long long>(button.right) - button.left;
    const long long h = static_cast<long long>(button.bottom) - button.top;
    if (kind >= std::size(kCaptionGlyphs) || w <= 0 || h <= 0 || w > kLargest || h > kLargest) return;
    // Buttons nearer the small size than the standard one take the small Close glyph.
    const bool small = kind == DFCS_CAPTIONCLOSE && std::min(button.right - button.left, button.bottom - button.top) <=
                                                        (kSmallButtonSize + kCaptionButtonHeight) / 2;
    const CaptionGlyph& g = small ? kSmallClose : kCaptionGlyphs[kind];
    const LONG refWidth = small ? kSmallButtonSize : kCaptionButtonWidth;
    const LONG refHeight = small ? kSmallButtonSize : kCaptionButtonHeight;
    const LONG shift = (state & DFCS_PUSHED) ? 1 : 0;
    auto glyph = [&](LONG offset, int color) {
        CaptionGlyphPixels(t, button, g, offset, offset, GetSysColor(color), refWidth, refHeight);
    };
    if (state & DFCS_INACTIVE) {
        glyph(shift + 1, COLOR_3DHILIGHT);
        glyph(shift, COLOR_3DSHADOW);
        return;
    }
    glyph(shift, COLOR_BTNTEXT);
}

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
    if (!rect) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "DrawEdge", {rect->left, rect->top, rect->right, rect->bottom, edge, flags});
    return Edge(t, rect, edge, flags);
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
    if (!rect) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "DrawFrameControl", {rect->left, rect->top, rect->right, rect->bottom, type, state});
    if (type == DFC_BUTTON) {
        if (state & DFCS_BUTTONPUSH) PushButton(t, *rect, state);
        else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) RadioButton(t, *rect, state);
        else CheckBox(t, *rect, state);
        return TRUE;
    }
    if (type == DFC_SCROLL) {
        ScrollArrow(t, *rect, state);
        return TRUE;
    }
    if (type == DFC_CAPTION) {
        CaptionButton(t, *rect, state);
        return TRUE;
    }
    return FALSE;
}
