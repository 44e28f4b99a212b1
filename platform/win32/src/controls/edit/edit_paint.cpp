// Painting: the parent's brush and colours (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC for a
// read-only or disabled control), the text in the control's font, the selection in the
// highlight colours while the control has the focus (always under ES_NOHIDESEL).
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

void DrawRun(const State& s, HDC hdc, int line, int from, int to, const RECT& clip, bool selected) {
    if (from >= to) return;
    POINT left = PositionOf(s, from);
    POINT right = PositionOf(s, to);
    std::u16string shown = DisplayText(s, from, to - from);
    if (line >= 0 && selected) {
        RECT cell{left.x, left.y, right.x, left.y + s.lineHeight};
        RECT box;
        if (!IntersectRect(&box, &cell, &clip)) return;
        COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        COLORREF oldBk = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        ExtTextOutW(hdc, left.x, left.y, ETO_OPAQUE | ETO_CLIPPED, &box, shown.data(),
                    static_cast<UINT>(shown.size()), nullptr);
        SetTextColor(hdc, oldText);
        SetBkColor(hdc, oldBk);
        return;
    }
    ExtTextOutW(hdc, left.x, left.y, ETO_CLIPPED, &clip, shown.data(), static_cast<UINT>(shown.size()), nullptr);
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
    for (int i = first; i < last; ++i) {
        const Line& l = s.lines[static_cast<size_t>(i)];
        int start = l.start;
        int end = l.start + l.length;
        if (!showSelection) {
            DrawRun(s, hdc, i, start, end, clip, false);
            continue;
        }
        int selFrom = std::clamp(s.SelStart(), start, end);
        int selTo = std::clamp(s.SelEnd(), start, end);
        DrawRun(s, hdc, i, start, selFrom, clip, false);
        DrawRun(s, hdc, i, selFrom, selTo, clip, true);
        DrawRun(s, hdc, i, selTo, end, clip, false);
    }
    if (oldFont) SelectObject(hdc, oldFont);
}

}  // namespace win32::detail::edit
