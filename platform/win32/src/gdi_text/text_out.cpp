// TextOut, ExtTextOut and TabbedTextOut: runs of glyphs drawn through the context.
#include <algorithm>
#include <climits>
#include <vector>

#include "text_context.h"
#include "win32/drawing.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"

namespace win32::detail {

int DrawTextRun(HDC hdc, const FontObject& font, std::u16string_view text, int x, int y, bool opaque,
                const RECT* clip, std::span<const INT> dx) {
    const int height = font.Metrics().tmHeight;
    std::vector<int> spans;  // x, y, length triples
    int advance = font.DrawRun(text, x, y, [&](int sx, int sy, int length) {
        spans.insert(spans.end(), {sx, sy, length});
    }, dx);
    for (const RECT& r : font.DecorationRects(x, y, advance))
        for (int row = r.top; row < r.bottom; ++row) spans.insert(spans.end(), {r.left, row, r.right - r.left});

    // One block of coverage over the cell and whatever the glyphs overhang.
    RECT box{x, y, x + advance, y + height};
    for (std::size_t i = 0; i < spans.size(); i += 3) {
        box.left = std::min<LONG>(box.left, spans[i]);
        box.right = std::max<LONG>(box.right, spans[i] + spans[i + 2]);
        box.top = std::min<LONG>(box.top, spans[i + 1]);
        box.bottom = std::max<LONG>(box.bottom, spans[i + 1] + 1);
    }
    RECT area = box;
    if (clip) {
        area.left = std::max(area.left, clip->left);
        area.top = std::max(area.top, clip->top);
        area.right = std::min(area.right, clip->right);
        area.bottom = std::min(area.bottom, clip->bottom);
    }
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return advance;
    std::vector<BYTE> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (std::size_t i = 0; i < spans.size(); i += 3) {
        int row = spans[i + 1];
        if (row < area.top || row >= area.bottom) continue;
        int from = std::max<int>(spans[i], area.left), to = std::min<int>(spans[i] + spans[i + 2], area.right);
        for (int px = from; px < to; ++px)
            coverage[static_cast<std::size_t>(row - area.top) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(px - area.left)] = 255;
    }
    RECT cell{x, y, x + advance, y + height};
    if (clip) {
        cell.left = std::max(cell.left, clip->left);
        cell.top = std::max(cell.top, clip->top);
        cell.right = std::min(cell.right, clip->right);
        cell.bottom = std::min(cell.bottom, clip->bottom);
    }
    bool fillCell = opaque && cell.right > cell.left && cell.bottom > cell.top;
    DrawTextPixels(hdc, area.left, area.top, w, h, coverage.data(), fillCell ? &cell : nullptr);
    return advance;
}

}  // namespace win32::detail

namespace {

using win32::detail::DcState;
using win32::detail::DcStateOf;
using win32::detail::SelectedFont;

// The cell's top-left for a reference point under the context's text alignment.
POINT CellOrigin(const DcState& state, const TEXTMETRICW& tm, int x, int y, int width) {
    UINT align = state.textAlign;
    if ((align & TA_UPDATECP) != 0) {
        x = state.position.x;
        y = state.position.y;
    }
    if ((align & TA_CENTER) == TA_CENTER) {
        x -= width / 2;
    } else if ((align & TA_RIGHT) != 0) {
        x -= width;
    }
    if ((align & TA_BASELINE) == TA_BASELINE) {
        y -= tm.tmAscent;
    } else if ((align & TA_BOTTOM) != 0) {
        y -= tm.tmHeight;
    }
    return POINT{x, y};
}

// With TA_UPDATECP the current position moves past the text (to its start for right
// alignment, as the original does).
void UpdatePosition(DcState& state, POINT origin, int width) {
    if ((state.textAlign & TA_UPDATECP) == 0) return;
    if ((state.textAlign & TA_CENTER) == TA_CENTER) return;
    state.position.x = (state.textAlign & TA_RIGHT) != 0 ? origin.x : origin.x + width;
}

}  // namespace

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx) {
    DcState* state = DcStateOf(hdc);
    auto font = SelectedFont(hdc);
    if (!state || !font || (!text && length > 0) || length > static_cast<UINT>(INT_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string_view view = text ? std::u16string_view(text, length) : std::u16string_view();
    win32::detail::RecordCall(hdc, "ExtTextOutW",
                              {x, y, static_cast<std::int64_t>(options), rect ? rect->left : 0, rect ? rect->top : 0,
                               rect ? rect->right : 0, rect ? rect->bottom : 0},
                              view);
    if (rect && (options & ETO_OPAQUE) != 0) {
        // The rectangle is filled with the background colour whatever the background mode.
        win32::detail::DrawTextPixels(hdc, rect->left, rect->top, 0, 0, nullptr, rect);
    }
    if (view.empty()) return TRUE;
    std::span<const INT> advances = dx ? std::span<const INT>(dx, view.size()) : std::span<const INT>();
    int width = 0;
    if (dx) {
        for (INT d : advances) width += d;
    } else {
        width = font->TextWidth(view);
    }
    POINT origin = CellOrigin(*state, font->Metrics(), x, y, width);
    const RECT* clip = rect && (options & ETO_CLIPPED) != 0 ? rect : nullptr;
    bool opaque = state->bkMode == OPAQUE && (options & ETO_OPAQUE) == 0;
    win32::detail::DrawTextRun(hdc, *font, view, origin.x, origin.y, opaque, clip, advances);
    UpdatePosition(*state, origin, width);
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
    if (length < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR text, int length, int tabCount, const INT* tabStops,
                    int tabOrigin) {
    DcState* state = DcStateOf(hdc);
    auto font = SelectedFont(hdc);
    if (!state || !font || length < 0 || (!text && length > 0) || tabCount < 0 || (tabCount > 0 && !tabStops))
        return 0;
    std::span<const INT> stops(tabStops ? tabStops : nullptr, tabStops ? static_cast<std::size_t>(tabCount) : 0);
    win32::detail::FontMeasurer measurer(*font);
    auto layout = win32::detail::LayoutTabbedText(std::u16string_view(text ? text : u"", static_cast<std::size_t>(length)),
                                                  x, y, stops, tabOrigin, measurer);
    win32::detail::RecordCall(hdc, "TabbedTextOutW", {x, y, tabCount, tabOrigin},
                              std::u16string_view(text ? text : u"", static_cast<std::size_t>(length)));
    bool opaque = state->bkMode == OPAQUE;
    for (const auto& run : layout.runs) win32::detail::DrawTextRun(hdc, *font, run.text, run.x, run.y, opaque, nullptr);
    return MAKELONG(static_cast<WORD>(layout.extent.cx), static_cast<WORD>(layout.extent.cy));
}

DWORD GetTabbedTextExtentW(HDC hdc, LPCWSTR text, int length, int tabCount, const INT* tabStops) {
    auto font = SelectedFont(hdc);
    if (!font || length < 0 || (!text && length > 0) || tabCount < 0 || (tabCount > 0 && !tabStops)) return 0;
    std::span<const INT> stops(tabStops ? tabStops : nullptr, tabStops ? static_cast<std::size_t>(tabCount) : 0);
    win32::detail::FontMeasurer measurer(*font);
    SIZE s = win32::detail::TabbedTextExtent(std::u16string_view(text ? text : u"", static_cast<std::size_t>(length)),
                                             stops, measurer);
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy)));
}
