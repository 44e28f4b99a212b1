// The production defaults of the list box's seams: the window manager's scroll bars,
// invalidation and keyboard state, and the graphics' text and rectangles.
#include "listbox_platform.h"
#include "listbox_state.h"
#include "win32/detail/platform_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/listbox.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/text_output.h"
#include "win32/virtual_keys.h"
#include "win32/window_styles.h"

namespace win32::detail {
namespace {

// The bars the list was created with; the window's style loses a bar while it is hidden.
DWORD CreatedStyle(HWND hwnd) {
    listbox::StatePtr s = listbox::FindState(hwnd);
    return s ? s->style : 0;
}

void PublishScroll(HWND hwnd, const ListBoxScrollState& state) {
    DWORD style = CreatedStyle(hwnd);
    UINT keep = (style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
    if (style & WS_VSCROLL) {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, state.range + state.page - 1,
                      static_cast<UINT>(state.page), state.position, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    }
    if (style & WS_HSCROLL) {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, state.horizontalExtent - 1,
                      static_cast<UINT>(state.horizontalPage), state.horizontalPosition, 0};
        SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
    }
}

// Selected rows in the highlight colours, the others in the owner's colours already set.
void DrawTextRow(const ListBoxTextRow& row) {
    bool selected = (row.itemState & ODS_SELECTED) != 0;
    bool disabled = (row.itemState & ODS_DISABLED) != 0;
    HBRUSH brush = selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : row.background ? row.background : GetSysColorBrush(COLOR_WINDOW);
    FillRect(row.hdc, &row.rect, brush);
    COLORREF oldText = GetTextColor(row.hdc);
    COLORREF oldBk = GetBkColor(row.hdc);
    if (selected) {
        SetTextColor(row.hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(row.hdc, GetSysColor(COLOR_HIGHLIGHT));
    } else if (disabled) {
        SetTextColor(row.hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    int oldMode = SetBkMode(row.hdc, TRANSPARENT);
    auto length = static_cast<int>(row.text.size());
    RECT text = row.rect;
    text.left += 2;
    if (row.useTabStops) {
        TEXTMETRICW tm{};
        GetTextMetricsW(row.hdc, &tm);
        int y = static_cast<int>(text.top + ((text.bottom - text.top) - tm.tmHeight) / 2);
        TabbedTextOutW(row.hdc, static_cast<int>(text.left), y, row.text.data(), length, 0, nullptr,
                       static_cast<int>(text.left));
    } else {
        DrawTextW(row.hdc, row.text.data(), length, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SetBkMode(row.hdc, oldMode);
    SetTextColor(row.hdc, oldText);
    SetBkColor(row.hdc, oldBk);
}

int FontHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return listbox::kDefaultItemHeight;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW tm{};
    BOOL ok = GetTextMetricsW(dc, &tm);
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    return ok && tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : listbox::kDefaultItemHeight;
}

ListBoxSeams DefaultSeams() {
    ListBoxSeams seams;
    seams.publishScroll = &PublishScroll;
    seams.invalidate = [](HWND hwnd, const RECT* rect) { InvalidateRect(hwnd, rect, TRUE); };
    seams.drawText = &DrawTextRow;
    seams.drawFocusRect = [](HDC hdc, const RECT& rect) { DrawFocusRect(hdc, &rect); };
    seams.fillRect = [](HDC hdc, const RECT& rect, HBRUSH brush) {
        FillRect(hdc, &rect, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    };
    seams.fontHeight = &FontHeight;
    seams.keyState = [](int vk) { return ::GetKeyState(vk); };
    return seams;
}

ResetRegistration g_reset(reset_order::Windows, &ResetListBoxSeams);

}  // namespace

ListBoxSeams& ListBoxSeamTable() {
    static ListBoxSeams seams = DefaultSeams();
    return seams;
}

void ResetListBoxSeams() { ListBoxSeamTable() = DefaultSeams(); }

}  // namespace win32::detail
