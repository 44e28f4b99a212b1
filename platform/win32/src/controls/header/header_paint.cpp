// The classic look of the header: raised 3-D buttons on the face colour, pushed while pressed,
// the titles in the control's font with an ellipsis when they do not fit.
#include "header_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/rect_functions.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"
#include "win32/windows_core.h"

namespace win32::detail::header {

void Paint(State& s, HDC hdc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    const bool buttons = (GetWindowLongW(s.hwnd, GWL_STYLE) & HDS_BUTTONS) != 0;
    int x = client.left;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const Item& item = s.items[i];
        RECT cell{x, client.top, x + item.width, client.bottom};
        x = cell.right;
        if (item.width <= 0) continue;
        FillRect(hdc, &cell, GetSysColorBrush(COLOR_3DFACE));
        const bool pushed = buttons && s.pressed == static_cast<int>(i);
        if (pushed) {
            DrawEdge(hdc, &cell, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
        } else {
            DrawEdge(hdc, &cell, EDGE_RAISED, BF_RECT);
        }
        RECT text{cell.left + 6, cell.top, cell.right - 6, cell.bottom};
        if (pushed) OffsetRect(&text, 1, 1);
        UINT align = DT_LEFT;
        if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
        if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
        if (text.right > text.left)
            DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                      align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The part right of the last item is an empty button.
    if (x < client.right) {
        RECT rest{x, client.top, client.right, client.bottom};
        FillRect(hdc, &rest, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(hdc, &rest, EDGE_RAISED, BF_RECT);
    }
    SelectObject(hdc, oldFont);
}

}  // namespace win32::detail::header
