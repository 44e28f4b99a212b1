// The rows of a report view. Owner-drawn rows are the owner's (WM_DRAWITEM with ODT_LISTVIEW,
// the item's data and its bounds); the others show their cells in the control's font, the
// first cell's label highlighted while selected (COLOR_HIGHLIGHT with the focus, the face
// colour without it under LVS_SHOWSELALWAYS) and the focus rectangle around it.
#include <algorithm>

#include "listview_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/image_lists.h"
#include "win32/messages.h"
#include "win32/owner_draw.h"
#include "win32/regions.h"
#include "win32/text_output.h"
#include "win32/windows_core.h"

namespace win32::detail::listview {
namespace {

COLORREF Background(const State& s) { return s.backgroundSet ? s.background : GetSysColor(COLOR_WINDOW); }

void Fill(HDC hdc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

UINT Align(int fmt) {
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

void DrawOwnerRow(State& s, HDC hdc, int row) {
    const Item& item = s.items[static_cast<std::size_t>(row)];
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = s.id;
    dis.itemID = static_cast<UINT>(row);
    dis.itemAction = ODA_DRAWENTIRE;
    if (item.state & LVIS_SELECTED) dis.itemState |= ODS_SELECTED;
    if ((item.state & LVIS_FOCUSED) && s.focused) dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(s.hwnd)) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = s.hwnd;
    dis.hDC = hdc;
    dis.rcItem = ItemRect(s, row, LVIR_BOUNDS);
    dis.itemData = static_cast<ULONG_PTR>(item.lParam);
    const int saved = SaveDC(hdc);
    if (s.owner && IsWindow(s.owner)) SendMessageW(s.owner, WM_DRAWITEM, s.id, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(hdc, saved);
}

void DrawRow(State& s, HDC hdc, int row) {
    const Item& item = s.items[static_cast<std::size_t>(row)];
    const RECT bounds = ItemRect(s, row, LVIR_BOUNDS);
    const RECT label = ItemRect(s, row, LVIR_LABEL);
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    const bool shown = selected && (s.focused || (s.Style() & LVS_SHOWSELALWAYS));
    const bool disabled = !IsWindowEnabled(s.hwnd);
    if (HIMAGELIST small = s.images[LVSIL_SMALL]) {
        RECT icon = ItemRect(s, row, LVIR_ICON);
        ImageList_Draw(small, item.image, hdc, icon.left, icon.top, ILD_TRANSPARENT);
    }
    SetBkMode(hdc, TRANSPARENT);
    int left = bounds.left;
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
        const Column& column = s.columns[c];
        RECT cell{left, bounds.top, left + column.width, bounds.bottom};
        left = cell.right;
        if (c == 0) cell.left = label.left;
        COLORREF text = disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        const int sub = column.subItem;
        const std::u16string empty;
        const std::u16string& value =
            sub >= 0 && sub < static_cast<int>(item.texts.size()) ? item.texts[static_cast<std::size_t>(sub)] : empty;
        if (c == 0 && shown) {
            SIZE extent{};
            GetTextExtentPoint32W(hdc, value.c_str(), static_cast<int>(value.size()), &extent);
            RECT mark{cell.left, cell.top, std::min<int>(cell.right, cell.left + extent.cx + 4), cell.bottom};
            Fill(hdc, mark, s.focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_3DFACE));
            text = s.focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        }
        SetTextColor(hdc, text);
        RECT inner{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
        if (inner.right > inner.left && !value.empty())
            DrawTextW(hdc, value.c_str(), static_cast<int>(value.size()), &inner,
                      Align(column.fmt) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (c == 0 && s.focused && (item.state & LVIS_FOCUSED)) {
            SIZE extent{};
            GetTextExtentPoint32W(hdc, value.c_str(), static_cast<int>(value.size()), &extent);
            RECT mark{cell.left, cell.top, std::min<int>(cell.right, cell.left + extent.cx + 4), cell.bottom};
            DrawFocusRect(hdc, &mark);
        }
    }
}

}  // namespace

void Paint(State& s, HDC hdc, const RECT& update) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const int header = HeaderHeight(s);
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, client.left, header, client.right, client.bottom);
    HGDIOBJ oldFont = SelectObject(hdc, s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
    RECT rows{client.left, header, client.right, client.bottom};
    Fill(hdc, rows, Background(s));
    for (int row = s.top; row < static_cast<int>(s.items.size()); ++row) {
        const RECT bounds = ItemRect(s, row, LVIR_BOUNDS);
        if (bounds.top >= client.bottom) break;
        if (bounds.bottom <= update.top || bounds.top >= update.bottom) continue;
        if (s.OwnerDrawn())
            DrawOwnerRow(s, hdc, row);
        else
            DrawRow(s, hdc, row);
    }
    SelectObject(hdc, oldFont);
    RestoreDC(hdc, saved);
}

}  // namespace win32::detail::listview
