// The tip's look: the info colours, the window border (WS_BORDER, drawn with the frame) and
// the text in the control's font.
#include <algorithm>

#include "tooltip_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {

HFONT DefaultFont() {
    // The status font of the classic non-client metrics.
    LOGFONTW lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    constexpr char16_t kFace[] = u"Tahoma";
    std::copy(std::begin(kFace), std::end(kFace), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

COLORREF Background(const State& s) { return s.background ? *s.background : GetSysColor(COLOR_INFOBK); }
COLORREF TextColor(const State& s) { return s.textColor ? *s.textColor : GetSysColor(COLOR_INFOTEXT); }

UINT TextFormat(const State& s) {
    // Prefixes are dealt with before drawing (DisplayText), so DrawTextW never sees one.
    UINT format = DT_NOPREFIX | DT_LEFT | DT_TOP;
    format |= s.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    return format;
}

void PaintTip(State& s, HDC hdc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    HBRUSH brush = CreateSolidBrush(Background(s));
    FillRect(hdc, &client, brush);
    DeleteObject(brush);

    // The text rectangle is the client area less the insets TTM_ADJUSTRECT accounts for.
    RECT text = client;
    text.left += kTextInsetX + s.margin.left;
    text.top += kTextInsetY + s.margin.top;
    text.right -= kTextInsetX + s.margin.right;
    text.bottom -= kTextInsetY + s.margin.bottom;
    if (s.shownText.empty() || text.right <= text.left) return;
    HGDIOBJ oldFont = SelectObject(hdc, s.Font());
    const COLORREF oldColor = SetTextColor(hdc, TextColor(s));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, s.shownText.c_str(), static_cast<int>(s.shownText.size()), &text, TextFormat(s));
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldColor);
    SelectObject(hdc, oldFont);
}

}  // namespace win32::detail::tooltip
