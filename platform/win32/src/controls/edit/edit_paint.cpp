// Painting: the parent's brush and colours (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC for a
// read-only or disabled control), the text in the control's font, the selection in the
// highlight colours while the control has the focus (always under ES_NOHIDESEL).
#include <vector>

#include "edit_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/edit_control.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/messages.h"
#include "win32/rect_functions.h"
#include "win32/text_output.h"
#include "win32/windows_core.h"

namespace win32::detail::edit {
namespace {

bool StaticColours(const State& s) { return ReadOnly(s) || !Enabled(s); }

// One line's characters [from, to) from x, in the highlight colours when selected; x advances.
void DrawRun(const State& s, HDC hdc, int y, int& x, const std::u16string& shown, const std::vector<int>& extents,
             int lineStart, int from, int to, const RECT& clip, bool selected) {
    if (from >= to) return;
    size_t a = static_cast<size_t>(from - lineStart);
    size_t b = static_cast<size_t>(to - lineStart);
    int width = extents[b - 1] - (a ? extents[a - 1] : 0);
    const WCHAR* text = shown.data() + a;
    auto count = static_cast<UINT>(b - a);
    if (selected) {
        RECT cell{x, y, x + width, y + s.lineHeight};
        RECT box;
        if (IntersectRect(&box, &cell, &clip)) {
            COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            COLORREF oldBk = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
            ExtTextOutW(hdc, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, text, count, nullptr);
            SetTextColor(hdc, oldText);
            SetBkColor(hdc, oldBk);
        }
    } else {
        ExtTextOutW(hdc, x, y, ETO_CLIPPED, &clip, text, count, nullptr);
    }
    x += width;
}

// Paints the part of one line that the clipping rectangle shows.
void PaintLine(const State& s, HDC hdc, int index, const RECT& clip, bool showSelection) {
    const Line& l = s.lines[static_cast<size_t>(index)];
    if (l.length == 0) return;
    std::u16string shown = DisplayText(s, l.start, l.length);
    std::vector<int> extents(shown.size(), 0);
    SIZE size{0, 0};
    GetTextExtentExPointW(hdc, shown.data(), static_cast<int>(shown.size()), 0, nullptr, extents.data(), &size);
    POINT origin = PositionOf(s, l.start);
    // Only the characters that reach into the rectangle are drawn: a long line is mostly out of view.
    int first = 0;
    while (first < l.length && origin.x + extents[static_cast<size_t>(first)] <= clip.left) ++first;
    int last = first;
    while (last < l.length && origin.x + (last ? extents[static_cast<size_t>(last - 1)] : 0) < clip.right) ++last;
    if (first >= last) return;
    int x = origin.x + (first ? extents[static_cast<size_t>(first - 1)] : 0);
    int from = l.start + first;
    int to = l.start + last;
    if (!showSelection) {
        DrawRun(s, hdc, origin.y, x, shown, extents, l.start, from, to, clip, false);
        return;
    }
    int selFrom = std::clamp(s.SelStart(), from, to);
    int selTo = std::clamp(s.SelEnd(), from, to);
    DrawRun(s, hdc, origin.y, x, shown, extents, l.start, from, selFrom, clip, false);
    DrawRun(s, hdc, origin.y, x, shown, extents, l.start, selFrom, selTo, clip, true);
    DrawRun(s, hdc, origin.y, x, shown, extents, l.start, selTo, to, clip, false);
}

}  // namespace

HBRUSH ControlBrush(State& s, HDC hdc) {
    bool isStatic = StaticColours(s);
    // The colours of a parent that does not answer.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(isStatic ? COLOR_3DFACE : COLOR_WINDOW));
    HWND parent = GetParent(s.hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, isStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                                reinterpret_cast<WPARAM>(hdc),
                                                                reinterpret_cast<LPARAM>(s.hwnd)))
                        : nullptr;
    if (!brush) brush = GetSysColorBrush(isStatic ? COLOR_3DFACE : COLOR_WINDOW);
    if (!Enabled(s)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    return brush;
}

void PaintEdit(State& s, HDC hdc, const RECT& update) {
    (void)update;
    HBRUSH brush = ControlBrush(s, hdc);
    RECT client{};
    GetClientRect(s.hwnd, &client);
    FillRect(hdc, &client, brush);
    HGDIOBJ oldFont = SelectObject(hdc, s.font ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
    RECT clip = FormatRect(s);
    bool showSelection = s.HasSelection() && (s.focused || (Style(s) & ES_NOHIDESEL));
    int first = Multiline(s) ? s.firstLine : 0;
    int last = Multiline(s) ? std::min<int>(static_cast<int>(s.lines.size()), first + VisibleLines(s) + 1) : 1;
    for (int i = first; i < last; ++i) PaintLine(s, hdc, i, clip, showSelection);
    if (oldFont) SelectObject(hdc, oldFont);
}

}  // namespace win32::detail::edit
