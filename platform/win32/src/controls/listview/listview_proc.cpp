// The window procedure of SysListView32 in report view: columns (kept in step with the header
// child, whose divider drags change their widths), items with sub-item texts, states and
// item data, selection and focus by mouse and keys, vertical scrolling by rows, and
// owner-drawn rows under LVS_OWNERDRAWFIXED (WM_MEASUREITEM for the row height). State
// changes are reported to the parent with LVN_ITEMCHANGED; the header's notifications are
// passed on to the parent, which may answer them.
#include <algorithm>

#include "../common/state_registry.h"
#include "../common/state_window_proc.h"
#include "listview_state.h"
#include "win32/detail/listview_class.h"
#include "win32/detail/platform_state.h"
#include "win32/device_context.h"
#include "win32/dialog_codes.h"
#include "win32/fonts.h"
#include "win32/focus.h"
#include "win32/gdi_objects.h"
#include "win32/image_lists.h"
#include "win32/messages.h"
#include "win32/owner_draw.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/text_output.h"
#include "win32/virtual_keys.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::listview {

DWORD State::Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

LRESULT SendToOwner(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.owner || !IsWindow(s.owner)) return 0;
    return SendMessageW(s.owner, msg, wParam, lParam);
}

void NotifyChanged(State& s, int row, UINT oldState, UINT newState) {
    if (oldState == newState) return;
    NMLISTVIEW nm{};
    nm.hdr.hwndFrom = s.hwnd;
    nm.hdr.idFrom = s.id;
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = row;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = s.Valid(row) ? s.items[static_cast<std::size_t>(row)].lParam : 0;
    SendToOwner(s, WM_NOTIFY, s.id, reinterpret_cast<LPARAM>(&nm));
}

void InvalidateRow(State& s, int row) {
    if (!s.Valid(row)) return;
    RECT r = ItemRect(s, row, LVIR_BOUNDS);
    RECT client{};
    GetClientRect(s.hwnd, &client);
    r.left = client.left;
    r.right = client.right;
    InvalidateRect(s.hwnd, &r, TRUE);
}

// Sets the masked bits of one row's state; only one row holds the focus, and a single-selection
// list only one selected row.
void SetState(State& s, int row, UINT state, UINT mask) {
    if (!s.Valid(row)) return;
    Item& item = s.items[static_cast<std::size_t>(row)];
    const UINT wanted = (item.state & ~mask) | (state & mask);
    if ((wanted & LVIS_FOCUSED) && !(item.state & LVIS_FOCUSED))
        for (int other = 0; other < static_cast<int>(s.items.size()); ++other)
            if (other != row && (s.items[static_cast<std::size_t>(other)].state & LVIS_FOCUSED))
                SetState(s, other, 0, LVIS_FOCUSED);
    if ((wanted & LVIS_SELECTED) && !(item.state & LVIS_SELECTED) && (s.Style() & LVS_SINGLESEL))
        for (int other = 0; other < static_cast<int>(s.items.size()); ++other)
            if (other != row && (s.items[static_cast<std::size_t>(other)].state & LVIS_SELECTED))
                SetState(s, other, 0, LVIS_SELECTED);
    const UINT old = s.items[static_cast<std::size_t>(row)].state;
    if (old == wanted) return;
    s.items[static_cast<std::size_t>(row)].state = wanted;
    InvalidateRow(s, row);
    NotifyChanged(s, row, old, wanted);
}

int FocusedRow(const State& s) {
    for (std::size_t i = 0; i < s.items.size(); ++i)
        if (s.items[i].state & LVIS_FOCUSED) return static_cast<int>(i);
    return -1;
}

void CopyText(const std::u16string& text, LPWSTR buffer, int capacity) {
    if (!buffer || capacity <= 0) return;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
}

const std::u16string& SubItemText(const State& s, int row, int sub) {
    static const std::u16string empty;
    const Item& item = s.items[static_cast<std::size_t>(row)];
    return sub >= 0 && sub < static_cast<int>(item.texts.size()) ? item.texts[static_cast<std::size_t>(sub)] : empty;
}

void SetSubItemText(State& s, int row, int sub, LPCWSTR text) {
    Item& item = s.items[static_cast<std::size_t>(row)];
    if (sub >= static_cast<int>(item.texts.size())) item.texts.resize(static_cast<std::size_t>(sub) + 1);
    item.texts[static_cast<std::size_t>(sub)] = text ? text : u"";
    InvalidateRow(s, row);
}

// ---- layout and scrolling --------------------------------------------------------------------

int MeasureRowHeight(State& s) {
    HDC dc = GetDC(s.hwnd);
    HGDIOBJ old = SelectObject(dc, s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    int height = std::max(1, static_cast<int>(tm.tmHeight) + 1);
    int cx = 0;
    int cy = 0;
    if (s.images[LVSIL_SMALL] && ImageList_GetIconSize(s.images[LVSIL_SMALL], &cx, &cy)) height = std::max(height, cy);
    if (s.OwnerDrawn()) {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_LISTVIEW;
        mis.CtlID = s.id;
        mis.itemHeight = static_cast<UINT>(height);
        SendToOwner(s, WM_MEASUREITEM, s.id, reinterpret_cast<LPARAM>(&mis));
        if (mis.itemHeight > 0) height = static_cast<int>(mis.itemHeight);
    }
    return height;
}

int MaxTop(const State& s) { return std::max(0, static_cast<int>(s.items.size()) - VisibleRows(s)); }

void UpdateScrollBar(State& s) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = static_cast<int>(s.items.size()) - 1;
    si.nPage = static_cast<UINT>(VisibleRows(s));
    si.nPos = s.top;
    if (s.Style() & WS_VSCROLL || static_cast<int>(s.items.size()) > VisibleRows(s))
        SetScrollInfo(s.hwnd, SB_VERT, &si, TRUE);
}

void ScrollTo(State& s, int top) {
    top = std::clamp(top, 0, MaxTop(s));
    if (top == s.top) return;
    s.top = top;
    InvalidateRect(s.hwnd, nullptr, TRUE);
    UpdateScrollBar(s);
}

void EnsureVisible(State& s, int row) {
    if (!s.Valid(row)) return;
    if (row < s.top)
        ScrollTo(s, row);
    else if (row >= s.top + VisibleRows(s))
        ScrollTo(s, row - VisibleRows(s) + 1);
}

void LayoutHeader(State& s) {
    if (!s.header) return;
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const bool hidden = (s.Style() & LVS_NOCOLUMNHEADER) != 0;
    SetWindowPos(s.header, nullptr, 0, 0, std::max<int>(client.right, TotalWidth(s)), HeaderHeight(s),
                 SWP_NOZORDER | SWP_NOACTIVATE | (hidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

void Relayout(State& s) {
    s.rowHeight = MeasureRowHeight(s);
    LayoutHeader(s);
    s.top = std::clamp(s.top, 0, MaxTop(s));
    UpdateScrollBar(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

// ---- columns -----------------------------------------------------------------------------

LRESULT InsertColumn(State& s, WPARAM where, const LVCOLUMNW* in) {
    if (!in) return -1;
    Column column;
    if (in->mask & LVCF_FMT) column.fmt = in->fmt;
    if (in->mask & LVCF_WIDTH) column.width = std::max(0, in->cx);
    if ((in->mask & LVCF_TEXT) && in->pszText) column.text = in->pszText;
    const std::size_t at = std::min(static_cast<std::size_t>(where), s.columns.size());
    column.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : static_cast<int>(at);
    s.columns.insert(s.columns.begin() + static_cast<std::ptrdiff_t>(at), column);
    if (s.header) {
        HDITEMW hd{};
        hd.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        hd.cxy = column.width;
        hd.pszText = column.text.data();
        hd.fmt = HDF_STRING | (column.fmt & LVCFMT_JUSTIFYMASK);
        SendMessageW(s.header, HDM_INSERTITEMW, at, reinterpret_cast<LPARAM>(&hd));
    }
    LayoutHeader(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(at);
}

BOOL GetColumn(const State& s, WPARAM index, LVCOLUMNW* out) {
    if (!out || index >= s.columns.size()) return FALSE;
    const Column& column = s.columns[index];
    if (out->mask & LVCF_FMT) out->fmt = column.fmt;
    if (out->mask & LVCF_WIDTH) out->cx = column.width;
    if (out->mask & LVCF_TEXT) CopyText(column.text, out->pszText, out->cchTextMax);
    if (out->mask & LVCF_SUBITEM) out->iSubItem = column.subItem;
    return TRUE;
}

BOOL SetColumnWidth(State& s, WPARAM index, int width) {
    if (index >= s.columns.size()) return FALSE;
    s.columns[index].width = std::max(0, width);
    if (s.header) {
        HDITEMW hd{};
        hd.mask = HDI_WIDTH;
        hd.cxy = s.columns[index].width;
        SendMessageW(s.header, HDM_SETITEMW, index, reinterpret_cast<LPARAM>(&hd));
    }
    LayoutHeader(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL SetColumn(State& s, WPARAM index, const LVCOLUMNW* in) {
    if (!in || index >= s.columns.size()) return FALSE;
    Column& column = s.columns[index];
    if (in->mask & LVCF_FMT) column.fmt = in->fmt;
    if ((in->mask & LVCF_TEXT) && in->pszText) column.text = in->pszText;
    if (s.header) {
        HDITEMW hd{};
        hd.mask = HDI_TEXT | HDI_FORMAT;
        hd.pszText = column.text.data();
        hd.fmt = HDF_STRING | (column.fmt & LVCFMT_JUSTIFYMASK);
        SendMessageW(s.header, HDM_SETITEMW, index, reinterpret_cast<LPARAM>(&hd));
    }
    if (in->mask & LVCF_WIDTH) return SetColumnWidth(s, index, in->cx);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return TRUE;
}

// The header told of a new width (a divider drag or HDM_SETITEMW): the rows follow it.
void HeaderChanged(State& s, const NMHEADERW& nm) {
    if (nm.iItem < 0 || nm.iItem >= static_cast<int>(s.columns.size())) return;
    HDITEMW hd{};
    hd.mask = HDI_WIDTH;
    if (!SendMessageW(s.header, HDM_GETITEMW, static_cast<WPARAM>(nm.iItem), reinterpret_cast<LPARAM>(&hd))) return;
    if (s.columns[static_cast<std::size_t>(nm.iItem)].width == hd.cxy) return;
    s.columns[static_cast<std::size_t>(nm.iItem)].width = hd.cxy;
    LayoutHeader(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

// ---- items -------------------------------------------------------------------------------

LRESULT InsertItem(State& s, const LVITEMW* in) {
    if (!in || in->iSubItem != 0 || in->iItem < 0) return -1;
    Item item;
    item.texts.resize(1);
    if ((in->mask & LVIF_TEXT) && in->pszText) item.texts[0] = in->pszText;
    if (in->mask & LVIF_IMAGE) item.image = in->iImage;
    if (in->mask & LVIF_PARAM) item.lParam = in->lParam;
    const int at = std::min(in->iItem, static_cast<int>(s.items.size()));
    s.items.insert(s.items.begin() + at, item);
    if (s.anchor >= at) ++s.anchor;
    if (in->mask & LVIF_STATE) SetState(s, at, in->state, in->stateMask);
    UpdateScrollBar(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return at;
}

BOOL SetItem(State& s, const LVITEMW* in) {
    if (!in || !s.Valid(in->iItem) || in->iSubItem < 0) return FALSE;
    if (in->mask & LVIF_TEXT) SetSubItemText(s, in->iItem, in->iSubItem, in->pszText);
    if (in->iSubItem != 0) return TRUE;
    Item& item = s.items[static_cast<std::size_t>(in->iItem)];
    if (in->mask & LVIF_IMAGE) item.image = in->iImage;
    if (in->mask & LVIF_PARAM) item.lParam = in->lParam;
    if (in->mask & (LVIF_IMAGE | LVIF_PARAM)) InvalidateRow(s, in->iItem);
    if (in->mask & LVIF_STATE) SetState(s, in->iItem, in->state, in->stateMask);
    return TRUE;
}

BOOL GetItem(const State& s, LVITEMW* out) {
    if (!out || !s.Valid(out->iItem) || out->iSubItem < 0) return FALSE;
    const Item& item = s.items[static_cast<std::size_t>(out->iItem)];
    if (out->mask & LVIF_TEXT) CopyText(SubItemText(s, out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
    if (out->mask & LVIF_IMAGE) out->iImage = item.image;
    if (out->mask & LVIF_PARAM) out->lParam = item.lParam;
    if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
    return TRUE;
}

LRESULT GetItemText(const State& s, WPARAM row, LVITEMW* out) {
    if (!out || !s.Valid(static_cast<int>(row)) || !out->pszText || out->cchTextMax <= 0) return 0;
    const std::u16string& text = SubItemText(s, static_cast<int>(row), out->iSubItem);
    CopyText(text, out->pszText, out->cchTextMax);
    return static_cast<LRESULT>(std::min(text.size(), static_cast<std::size_t>(out->cchTextMax - 1)));
}

BOOL DeleteItem(State& s, WPARAM row) {
    if (!s.Valid(static_cast<int>(row))) return FALSE;
    s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(row));
    if (s.anchor == static_cast<int>(row)) s.anchor = -1;
    else if (s.anchor > static_cast<int>(row)) --s.anchor;
    s.top = std::clamp(s.top, 0, MaxTop(s));
    UpdateScrollBar(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT NextItem(const State& s, int start, UINT flags) {
    const UINT wanted = (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0) | (flags & LVNI_SELECTED ? LVIS_SELECTED : 0);
    for (int row = std::max(start + 1, 0); row < static_cast<int>(s.items.size()); ++row)
        if ((s.items[static_cast<std::size_t>(row)].state & wanted) == wanted) return row;
    return -1;
}

// ---- mouse and keys ------------------------------------------------------------------------

bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

void SelectOnly(State& s, int row) {
    for (int other = 0; other < static_cast<int>(s.items.size()); ++other)
        if (other != row) SetState(s, other, 0, LVIS_SELECTED);
    SetState(s, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void SelectRange(State& s, int from, int to) {
    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    for (int row = 0; row < static_cast<int>(s.items.size()); ++row)
        SetState(s, row, row >= lo && row <= hi ? LVIS_SELECTED : 0, LVIS_SELECTED);
    SetState(s, to, LVIS_FOCUSED, LVIS_FOCUSED);
}

// A click or a key moved to `row`: plain selects it alone, Shift extends from the anchor,
// Control (a multiple selection only) toggles on a click and moves only the focus with a key.
void MoveTo(State& s, int row, bool shift, bool control, bool click) {
    if (!s.Valid(row)) return;
    const bool single = (s.Style() & LVS_SINGLESEL) != 0;
    if (!single && shift && s.Valid(s.anchor)) {
        SelectRange(s, s.anchor, row);
    } else if (!single && control) {
        const UINT selected = s.items[static_cast<std::size_t>(row)].state & LVIS_SELECTED;
        SetState(s, row, LVIS_FOCUSED | (click ? (selected ^ LVIS_SELECTED) : selected), LVIS_FOCUSED | LVIS_SELECTED);
        s.anchor = row;
    } else {
        SelectOnly(s, row);
        s.anchor = row;
    }
    EnsureVisible(s, row);
}

void ButtonDown(State& s, WPARAM keys, LPARAM lParam) {
    if (GetFocus() != s.hwnd) SetFocus(s.hwnd);
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const int row = RowAt(s, pt);
    if (row < 0) {
        // A click on no row clears the selection, unless it extends or toggles.
        if (!(keys & (MK_SHIFT | MK_CONTROL)))
            for (int other = 0; other < static_cast<int>(s.items.size()); ++other) SetState(s, other, 0, LVIS_SELECTED);
        return;
    }
    MoveTo(s, row, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, true);
}

void KeyDown(State& s, WPARAM vk) {
    const int count = static_cast<int>(s.items.size());
    if (count == 0) return;
    const int focus = FocusedRow(s);
    const int page = std::max(1, VisibleRows(s) - 1);
    int row = focus;
    switch (vk) {
    case VK_UP: row = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: row = focus < 0 ? 0 : focus + 1; break;
    case VK_HOME: row = 0; break;
    case VK_END: row = count - 1; break;
    case VK_PRIOR: row = focus - page; break;
    case VK_NEXT: row = focus + page; break;
    case VK_SPACE:
        if (focus >= 0 && Down(VK_CONTROL)) MoveTo(s, focus, false, true, true);
        else if (focus >= 0) MoveTo(s, focus, Down(VK_SHIFT), false, false);
        return;
    default: return;
    }
    MoveTo(s, std::clamp(row, 0, count - 1), Down(VK_SHIFT), Down(VK_CONTROL), false);
}

void VScroll(State& s, WORD code) {
    const int page = std::max(1, VisibleRows(s));
    switch (code) {
    case SB_LINEUP: ScrollTo(s, s.top - 1); break;
    case SB_LINEDOWN: ScrollTo(s, s.top + 1); break;
    case SB_PAGEUP: ScrollTo(s, s.top - page); break;
    case SB_PAGEDOWN: ScrollTo(s, s.top + page); break;
    case SB_TOP: ScrollTo(s, 0); break;
    case SB_BOTTOM: ScrollTo(s, MaxTop(s)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(s.hwnd, SB_VERT, &si)) ScrollTo(s, si.nTrackPos);
        break;
    }
    default: break;
    }
}

void Create(State& s, const CREATESTRUCTW& cs) {
    s.owner = cs.hwndParent;
    s.id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    DWORD headerStyle = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
    if (!(cs.style & LVS_NOSORTHEADER)) headerStyle |= HDS_BUTTONS;
    s.header = CreateWindowExW(0, WC_HEADERW, u"", headerStyle, 0, 0, 0, 0, s.hwnd, nullptr, cs.hInstance, nullptr);
    Relayout(s);
}

std::optional<LRESULT> Handle(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        if (auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam)) Create(s, *cs);
        return 0;
    case WM_SIZE: LayoutHeader(s); s.top = std::clamp(s.top, 0, MaxTop(s)); UpdateScrollBar(s); return 0;
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        if (s.header) SendMessageW(s.header, WM_SETFONT, wParam, lParam);
        Relayout(s);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND: return 1;  // painting fills what the rows leave
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(s.hwnd, &ps);
        if (hdc) Paint(s, hdc, ps.rcPaint);
        EndPaint(s.hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s.focused = msg == WM_SETFOCUS;
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: ButtonDown(s, wParam, lParam); return 0;
    case WM_KEYDOWN: KeyDown(s, wParam); return 0;
    case WM_VSCROLL: VScroll(s, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
        const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        ScrollTo(s, s.top - 3 * notches);
        return 0;
    }
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMHEADERW*>(lParam);
        if (!nm || nm->hdr.hwndFrom != s.header || !s.header) return 0;
        if (nm->hdr.code == HDN_ITEMCHANGEDW) HeaderChanged(s, *nm);
        return SendToOwner(s, WM_NOTIFY, wParam, lParam);
    }
    case LVM_GETBKCOLOR: return s.backgroundSet ? s.background : GetSysColor(COLOR_WINDOW);
    case LVM_SETBKCOLOR:
        s.background = static_cast<COLORREF>(lParam);
        s.backgroundSet = true;
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETIMAGELIST: return wParam < 3 ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
        if (wParam >= 3) return 0;
        HIMAGELIST old = s.images[wParam];
        s.images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        Relayout(s);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(s.items.size());
    case LVM_DELETEITEM: return DeleteItem(s, wParam);
    case LVM_DELETEALLITEMS:
        s.items.clear();
        s.top = 0;
        s.anchor = -1;
        UpdateScrollBar(s);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETNEXTITEM: return NextItem(s, static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !s.Valid(static_cast<int>(wParam))) return FALSE;
        *r = ItemRect(s, static_cast<int>(wParam), r->left);
        return TRUE;
    }
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info) return -1;
        info->iItem = RowAt(s, info->pt);
        info->iSubItem = 0;
        info->flags = info->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE: EnsureVisible(s, static_cast<int>(wParam)); return s.Valid(static_cast<int>(wParam));
    case LVM_SCROLL: {
        const int rows = s.rowHeight > 0 ? static_cast<int>(lParam) / s.rowHeight : 0;
        ScrollTo(s, s.top + rows);
        return TRUE;
    }
    case LVM_INSERTCOLUMNW: return InsertColumn(s, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNW: return GetColumn(s, wParam, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW: return SetColumn(s, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN:
        if (wParam >= s.columns.size()) return FALSE;
        s.columns.erase(s.columns.begin() + static_cast<std::ptrdiff_t>(wParam));
        if (s.header) SendMessageW(s.header, HDM_DELETEITEM, wParam, 0);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETCOLUMNWIDTH: return wParam < s.columns.size() ? s.columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(s, wParam, static_cast<short>(LOWORD(lParam)));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s.header);
    case LVM_GETTOPINDEX: return s.top;
    case LVM_GETCOUNTPERPAGE: return VisibleRows(s);
    case LVM_SETITEMSTATE: {
        auto* in = reinterpret_cast<const LVITEMW*>(lParam);
        if (!in) return FALSE;
        if (static_cast<int>(wParam) == -1) {
            for (int row = 0; row < static_cast<int>(s.items.size()); ++row) SetState(s, row, in->state, in->stateMask);
            return TRUE;
        }
        if (!s.Valid(static_cast<int>(wParam))) return FALSE;
        SetState(s, static_cast<int>(wParam), in->state, in->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return s.Valid(static_cast<int>(wParam)) ? s.items[wParam].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(s.items.begin(), s.items.end(), [](const Item& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_GETITEMW: return GetItem(s, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW: return SetItem(s, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_INSERTITEMW: return InsertItem(s, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: return GetItemText(s, wParam, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW: {
        auto* in = reinterpret_cast<const LVITEMW*>(lParam);
        if (!in || !s.Valid(static_cast<int>(wParam)) || in->iSubItem < 0) return FALSE;
        SetSubItemText(s, static_cast<int>(wParam), in->iSubItem, in->pszText);
        return TRUE;
    }
    default: return std::nullopt;
    }
}

}  // namespace

int HeaderHeight(const State& s) {
    if (s.Style() & LVS_NOCOLUMNHEADER) return 0;
    HDC dc = GetDC(s.hwnd);
    HGDIOBJ old = SelectObject(dc, s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    return static_cast<int>(tm.tmHeight) + 4;
}

int TotalWidth(const State& s) {
    int width = 0;
    for (const Column& column : s.columns) width += column.width;
    return width;
}

int VisibleRows(const State& s) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const int room = static_cast<int>(client.bottom) - HeaderHeight(s);
    return s.rowHeight > 0 ? std::max(0, room / s.rowHeight) : 0;
}

RECT ItemRect(const State& s, int row, int part) {
    const int top = HeaderHeight(s) + (row - s.top) * s.rowHeight;
    RECT bounds{0, top, TotalWidth(s), top + s.rowHeight};
    int iconWidth = 0;
    int cx = 0;
    int cy = 0;
    if (s.images[LVSIL_SMALL] && ImageList_GetIconSize(s.images[LVSIL_SMALL], &cx, &cy)) iconWidth = cx;
    const int firstRight = s.columns.empty() ? bounds.right : s.columns[0].width;
    switch (part) {
    case LVIR_ICON: return RECT{bounds.left, top, bounds.left + iconWidth, bounds.bottom};
    case LVIR_LABEL: return RECT{bounds.left + iconWidth, top, std::max<int>(firstRight, bounds.left + iconWidth), bounds.bottom};
    case LVIR_SELECTBOUNDS: return RECT{bounds.left + iconWidth, top, bounds.right, bounds.bottom};
    default: return bounds;
    }
}

int RowAt(const State& s, POINT pt) {
    const int header = HeaderHeight(s);
    if (pt.y < header || s.rowHeight <= 0 || pt.x < 0 || pt.x >= TotalWidth(s)) return -1;
    const int row = s.top + (pt.y - header) / s.rowHeight;
    return s.Valid(row) ? row : -1;
}

}  // namespace win32::detail::listview

namespace win32::detail {

LRESULT ListViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<listview::State>(hwnd, msg, wParam, lParam, &listview::Handle);
}

}  // namespace win32::detail
