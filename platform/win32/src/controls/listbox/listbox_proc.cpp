// The window procedure of the LISTBOX class.
#include <algorithm>
#include <optional>

#include "../common/state_window_proc.h"
#include "listbox_platform.h"
#include "listbox_state.h"
#include "win32/detail/listbox_class.h"
#include "win32/device_context.h"
#include "win32/messages.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::listbox {
namespace {

void Create(State& s, const CREATESTRUCTW& cs) {
    s.owner = cs.hwndParent;
    s.id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    s.style = static_cast<DWORD>(cs.style);
    s.redraw = !(s.style & LBS_NOREDRAW);
    if (auto& fontHeight = ListBoxSeamTable().fontHeight) s.itemHeight = std::max(1, fontHeight(nullptr));
    if (s.OwnerDrawn()) {
        // One height for every row of a fixed owner-drawn list, asked once.
        RECT client = ClientRect(s);
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_LISTBOX;
        mis.CtlID = s.id;
        mis.itemID = 0;
        mis.itemWidth = static_cast<UINT>(std::max<LONG>(0, client.right - client.left));
        mis.itemHeight = static_cast<UINT>(s.itemHeight);
        SendToOwner(s, WM_MEASUREITEM, s.id, reinterpret_cast<LPARAM>(&mis));
        if (mis.itemHeight > 0 && mis.itemHeight <= static_cast<UINT>(kMaxItemHeight))
            s.itemHeight = static_cast<int>(mis.itemHeight);
    }
    UpdateScroll(s);
}

void SetFont(State& s, WPARAM wParam, LPARAM lParam) {
    s.font = reinterpret_cast<HFONT>(wParam);
    // Owner-drawn rows keep the height their owner measured.
    if (!s.OwnerDrawn())
        if (auto& fontHeight = ListBoxSeamTable().fontHeight) s.itemHeight = std::max(1, fontHeight(s.font));
    SetTop(s, s.top);
    UpdateScroll(s);
    if (LOWORD(static_cast<DWORD_PTR>(lParam))) Invalidate(s, nullptr);
}

// The font of WM_SETFONT is in the context whenever the list draws or its owner does. An
// owner that draws its rows gets a transparent background mode, so the text it draws over its
// own row fill (a highlight, a grey) shows that fill rather than the list's background colour.
void PrepareContext(const State& s, HDC hdc) {
    if (s.font) SelectObject(hdc, s.font);
    if (s.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) SetBkMode(hdc, TRANSPARENT);
}

void DrawFocusNow(State& s, bool gained) {
    if (!s.redraw || !IsWindowVisible(s.hwnd)) return;
    HDC hdc = GetDC(s.hwnd);
    if (!hdc) return;
    PrepareContext(s, hdc);
    DrawListBoxFocus(s.hwnd, hdc, gained);
    ReleaseDC(s.hwnd, hdc);
}

void Paint(State& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) {
        PrepareContext(s, hdc);
        PaintListBox(s.hwnd, hdc, ps.rcPaint);
    }
    EndPaint(s.hwnd, &ps);
}

void Focus(State& s, bool gained) {
    s.focused = gained;
    if (!gained) s.tracking = false;
    DrawFocusNow(s, gained);
    Notify(s, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

int Index(WPARAM wParam) { return static_cast<int>(static_cast<LONG>(wParam)); }

LRESULT SetTopIndex(State& s, WPARAM wParam) {
    int index = Index(wParam);
    if (!s.model.Valid(index) && !(index == 0 && s.model.Count() == 0)) return LB_ERR;
    SetTop(s, index);
    return LB_OKAY;
}

LRESULT GetCaretIndex(State& s) {
    if (!s.Multiple() && s.model.selection >= 0) return s.model.selection;
    return s.model.caret;
}

LRESULT SetLocale(State& s, WPARAM wParam) {
    LCID old = s.locale;
    s.locale = static_cast<LCID>(wParam);
    return old;
}

// The list box messages; nullopt for the others.
std::optional<LRESULT> ListMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case LB_ADDSTRING: return AddString(s, lParam);
    case LB_INSERTSTRING: return InsertString(s, wParam, lParam);
    case LB_DELETESTRING: return DeleteString(s, wParam);
    case LB_RESETCONTENT: return ResetContent(s);
    case LB_GETCOUNT: return s.model.Count();
    case LB_GETTEXT: return GetText(s, wParam, lParam);
    case LB_GETTEXTLEN: return GetTextLen(s, wParam);
    case LB_GETITEMDATA: return GetItemData(s, wParam);
    case LB_SETITEMDATA: return SetItemData(s, wParam, lParam);
    case LB_FINDSTRING: return FindItem(s, Index(wParam), lParam, false);
    case LB_FINDSTRINGEXACT: return FindItem(s, Index(wParam), lParam, true);
    case LB_SELECTSTRING: return SelectString(s, wParam, lParam);
    case LB_GETCURSEL: return GetCurSel(s);
    case LB_SETCURSEL: return SetCurSel(s, wParam);
    case LB_GETSEL: return GetSel(s, wParam);
    case LB_SETSEL: return SetSel(s, wParam, lParam);
    case LB_GETSELCOUNT: return GetSelCount(s);
    case LB_GETSELITEMS: return GetSelItems(s, wParam, lParam);
    case LB_SELITEMRANGE:
        return SelItemRange(s, wParam != 0, LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
    case LB_SELITEMRANGEEX: {
        // first < last selects; otherwise the range from last to first is deselected.
        int first = Index(wParam);
        int last = Index(static_cast<WPARAM>(lParam));
        return first < last ? SelItemRange(s, true, first, last) : SelItemRange(s, false, last, first);
    }
    case LB_GETANCHORINDEX: return s.model.anchor;
    case LB_SETANCHORINDEX: return SetAnchorIndex(s, wParam);
    case LB_GETCARETINDEX: return GetCaretIndex(s);
    case LB_SETCARETINDEX: return SetCaretIndex(s, wParam, lParam != 0);
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX: return SetTopIndex(s, wParam);
    case LB_GETITEMRECT: return GetItemRect(s, wParam, lParam);
    case LB_ITEMFROMPOINT: return ItemFromPoint(s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case LB_GETITEMHEIGHT: return s.itemHeight;
    case LB_SETITEMHEIGHT: return SetItemHeight(s, lParam);
    case LB_SETTABSTOPS: return SetTabStops(s, wParam, lParam);
    case LB_SETCOLUMNWIDTH: s.columnWidth = static_cast<int>(LOWORD(wParam)); return LB_OKAY;
    case LB_GETHORIZONTALEXTENT: return s.horizontalExtent;
    case LB_SETHORIZONTALEXTENT: return SetHorizontalExtent(s, wParam);
    case LB_INITSTORAGE: return InitStorage(s, wParam);
    case LB_GETLOCALE: return s.locale;
    case LB_SETLOCALE: return SetLocale(s, wParam);
    case LB_GETLISTBOXINFO: return VisibleRows(s);
    // No-data lists and directory listings are not supported.
    case LB_SETCOUNT:
    case LB_DIR:
    case LB_ADDFILE: return LB_ERR;
    default: return std::nullopt;
    }
}

std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: Create(s, *reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_DESTROY: DeleteAllForDestroy(s); return std::nullopt;
    case WM_SIZE:
        SetTop(s, s.top);
        UpdateScroll(s);
        Invalidate(s, nullptr);
        return 0;
    case WM_SETFONT: SetFont(s, wParam, lParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_GETDLGCODE: return kDlgcWantArrows | kDlgcWantChars;
    case WM_SETREDRAW: SetRedraw(s, wParam != 0); return std::nullopt;  // the window manager keeps its flag too
    case WM_ENABLE: Invalidate(s, nullptr); return 0;
    case WM_SETFOCUS: Focus(s, true); return 0;
    case WM_KILLFOCUS: Focus(s, false); return 0;
    case WM_KEYDOWN: KeyDown(s, static_cast<int>(wParam)); return 0;
    case WM_CHAR: Char(s, static_cast<WCHAR>(wParam)); return 0;
    case WM_LBUTTONDOWN: ButtonDown(s, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), false); return 0;
    case WM_LBUTTONDBLCLK: ButtonDown(s, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true); return 0;
    case WM_MOUSEMOVE: MouseMove(s, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONUP: ButtonUp(s); return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED: s.tracking = false; return 0;
    case WM_MOUSEWHEEL: Wheel(s, static_cast<SHORT>(HIWORD(wParam))); return 0;
    case WM_VSCROLL: VScroll(s, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_ERASEBKGND: {
        // The background is the brush the owner answers for the list's colours: rows an owner
        // draws only in part show it.
        auto hdc = reinterpret_cast<HDC>(wParam);
        auto brush = reinterpret_cast<HBRUSH>(
            SendToOwner(s, WM_CTLCOLORLISTBOX, wParam, reinterpret_cast<LPARAM>(s.hwnd)));
        if (hdc && brush)
            if (auto& fill = ListBoxSeamTable().fillRect) fill(hdc, ClientRect(s), brush);
        return 1;
    }
    case WM_PRINTCLIENT: PaintListBox(s.hwnd, reinterpret_cast<HDC>(wParam), ClientRect(s)); return 0;
    case WM_PAINT:
        // A device context in wParam is painted directly.
        if (wParam)
            PaintListBox(s.hwnd, reinterpret_cast<HDC>(wParam), ClientRect(s));
        else
            Paint(s);
        return 0;
    default: return ListMessage(s, msg, wParam, lParam);
    }
}

}  // namespace
}  // namespace win32::detail::listbox

namespace win32::detail {

LRESULT ListBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc(hwnd, msg, wParam, lParam, &listbox::WindowMessage);
}

}  // namespace win32::detail
