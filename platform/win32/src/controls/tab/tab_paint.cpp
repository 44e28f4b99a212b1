// The classic look of the tab row: raised tabs, the selected one larger and joined to the
// page, captions centred (embossed in a disabled control), a dotted focus on the selected
// tab while the control has the focus. Owner-drawn tabs get their frame from here and their
// inside from the parent through WM_DRAWITEM.
#include <algorithm>

#include "../common/embossed_text.h"
#include "tab_layout.h"
#include "tab_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/focus.h"
#include "win32/gdi_objects.h"
#include "win32/messages.h"
#include "win32/owner_draw.h"
#include "win32/system_metrics.h"
#include "win32/tab_control.h"
#include "win32/text_output.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::tab_control {
namespace {

void Fill(HDC hdc, int left, int top, int right, int bottom, int colour) {
    if (right <= left || bottom <= top) return;
    RECT r{left, top, right, bottom};
    FillRect(hdc, &r, GetSysColorBrush(colour));
}

void DrawPage(HDC hdc, RECT p) {
    Fill(hdc, p.left, p.top, p.right - 1, p.top + 1, COLOR_3DHILIGHT);
    Fill(hdc, p.left, p.top, p.left + 1, p.bottom - 1, COLOR_3DHILIGHT);
    Fill(hdc, p.right - 1, p.top, p.right, p.bottom, COLOR_3DDKSHADOW);
    Fill(hdc, p.left, p.bottom - 1, p.right, p.bottom, COLOR_3DDKSHADOW);
    Fill(hdc, p.right - 2, p.top + 1, p.right - 1, p.bottom - 1, COLOR_3DSHADOW);
    Fill(hdc, p.left + 1, p.bottom - 2, p.right - 1, p.bottom - 1, COLOR_3DSHADOW);
}

// A raised tab with its top corners cut; its inside is filled, which for the selected tab
// also takes out the page's top edge under it.
void DrawTabFrame(HDC hdc, RECT o) {
    Fill(hdc, o.left + 1, o.top + 2, o.right - 2, o.bottom, COLOR_BTNFACE);
    Fill(hdc, o.left + 2, o.top + 1, o.right - 2, o.top + 2, COLOR_BTNFACE);
    Fill(hdc, o.left, o.top + 2, o.left + 1, o.bottom, COLOR_3DHILIGHT);
    Fill(hdc, o.left + 1, o.top + 1, o.left + 2, o.top + 2, COLOR_3DHILIGHT);
    Fill(hdc, o.left + 2, o.top, o.right - 2, o.top + 1, COLOR_3DHILIGHT);
    Fill(hdc, o.right - 2, o.top + 1, o.right - 1, o.top + 2, COLOR_3DDKSHADOW);
    Fill(hdc, o.right - 1, o.top + 2, o.right, o.bottom, COLOR_3DDKSHADOW);
    Fill(hdc, o.right - 2, o.top + 2, o.right - 1, o.bottom, COLOR_3DSHADOW);
}

bool Disabled(const State& s) { return (Style(s) & WS_DISABLED) != 0; }

void DrawCaption(const State& s, HDC hdc, const Item& item, RECT label) {
    const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    if (Disabled(s)) {
        DrawEmbossedText(hdc, item.text, label, format);
        return;
    }
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &label, format);
    SetTextColor(hdc, old);
    SetBkMode(hdc, mode);
}

void SendDrawItem(const State& s, HDC hdc, int index, RECT inside, bool selected) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_TAB;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(s.hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (selected ? ODS_SELECTED : 0) | (Disabled(s) ? ODS_DISABLED : 0) |
                    (selected && GetFocus() == s.hwnd ? ODS_FOCUS : 0);
    dis.hwndItem = s.hwnd;
    dis.hDC = hdc;
    dis.rcItem = inside;
    dis.itemData = static_cast<ULONG_PTR>(s.items[static_cast<size_t>(index)].param);
    const int saved = SaveDC(hdc);
    // Owners draw over the tab's face, as the control's own captions are drawn.
    SetBkMode(hdc, TRANSPARENT);
    SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(hdc, saved);
}

void DrawTab(const State& s, HDC hdc, int index, RECT item, bool selected) {
    const RECT outline = selected ? SelectedOutline(item) : item;
    DrawTabFrame(hdc, outline);
    // The selected caption rises with its tab.
    RECT label = item;
    if (selected) OffsetRect(&label, 0, -1);
    if (Style(s) & TCS_OWNERDRAWFIXED) {
        SendDrawItem(s, hdc, index, RECT{outline.left + 1, outline.top + 1, outline.right - 2, outline.bottom},
                     selected);
    } else {
        DrawCaption(s, hdc, s.items[static_cast<size_t>(index)], label);
    }
    if (selected && GetFocus() == s.hwnd && s.focused == index) {
        RECT focus = label;
        InflateRect(&focus, -3, -2);
        DrawFocusRect(hdc, &focus);
    }
}

}  // namespace

void PaintTabs(State& s, HDC hdc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const int height = ItemHeightOf(s);
    DrawPage(hdc, RECT{client.left, PageTop(height), client.right, client.bottom});
    HGDIOBJ oldFont = SelectObject(hdc, FontOf(s));
    const std::vector<RECT> tabs = Tabs(s);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (static_cast<int>(i) != s.selected) DrawTab(s, hdc, static_cast<int>(i), tabs[i], false);
    if (s.selected >= 0 && s.selected < static_cast<int>(tabs.size()))
        DrawTab(s, hdc, s.selected, tabs[static_cast<size_t>(s.selected)], true);
    SelectObject(hdc, oldFont);
}

}  // namespace win32::detail::tab_control
