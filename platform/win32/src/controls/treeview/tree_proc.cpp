// The window procedure of SysTreeView32: its TVM_* messages, focus, keys, clicks, double
// clicks, the wheel and the vertical scroll bar.
#include <algorithm>

#include "../common/state_window_proc.h"
#include "tree_state.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/tree_view_class.h"
#include "win32/dialog_codes.h"
#include "win32/focus.h"
#include "win32/kernel_strings.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/system_metrics.h"
#include "win32/tooltips.h"
#include "win32/virtual_keys.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::tree_view {
namespace {

// Routes the messages of a tree window to functions that act on its State. TreeViewWindowProc
// hands TreeMessage to StateWindowProc, and TreeMessage returns a result for what it handles or an
// empty optional for the rest. Key and mouse handlers find an item through the row list or a hit
// test, then leave the change to SelectCaret or Expand, while the scrolling handlers end in
// SetTop. Notifications run the parent's code in the middle of a handler, and that code may delete
// items or destroy the tree, so handlers that go on afterwards test Alive.
ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

template <class T>
T* Ptr(LPARAM lParam) {
    return reinterpret_cast<T*>(lParam);
}

HTREEITEM Handle(LPARAM lParam) { return reinterpret_cast<HTREEITEM>(lParam); }

bool Alive(const State& s) { return IsWindow(s.hwnd) != FALSE; }

void Paint(State& s, WPARAM wParam) {
    if (wParam) {
        RECT client{};
        GetClientRect(s.hwnd, &client);
        PaintTree(s, reinterpret_cast<HDC>(wParam), client);
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) PaintTree(s, hdc, ps.rcPaint);
    EndPaint(s.hwnd, &ps);
}

LRESULT SimpleNotify(State& s, UINT code) {
    NMHDR header{};
    return Notify(s, code, &header);
}

// Null is dropped because SelectCaret would take it as a request to clear the selection. Left on a
// collapsed root item ends here, its parent being null.
void MoveCaretTo(State& s, HTREEITEM h) {
    if (h) SelectCaret(s, h, TVC_BYKEYBOARD);
}

int RowOfCaret(State& s) {
    EnsureRows(s);
    auto it = s.rowOf.find(s.caret);
    return it == s.rowOf.end() ? -1 : it->second;
}

// Clamping lets callers step past either end: with 5 rows, row 7 gives row 4 and row -1 gives row
// 0. Null comes back only when there are no rows.
HTREEITEM RowItem(State& s, int row) {
    EnsureRows(s);
    if (s.rows.empty()) return nullptr;
    row = std::clamp(row, 0, static_cast<int>(s.rows.size()) - 1);
    return s.rows[static_cast<std::size_t>(row)];
}

void KeyDown(State& s, UINT vk) {
    NMTVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(vk);
    // The parent hears of the key before the tree acts on it, and its answer is not used. Rows and
    // the caret item are read only afterwards, because the handler may have changed both.
    Notify(s, TVN_KEYDOWN, &nm.hdr);
    if (!Alive(s)) return;
    EnsureRows(s);
    if (s.rows.empty()) return;
    const int row = RowOfCaret(s);
    const int page = std::max(1, FullRowsVisible(s));
    Item* caret = s.Find(s.caret);
    switch (vk) {
    case VK_UP: MoveCaretTo(s, row < 0 ? RowItem(s, 0) : RowItem(s, row - 1)); break;
    case VK_DOWN: MoveCaretTo(s, row < 0 ? RowItem(s, 0) : RowItem(s, row + 1)); break;
    case VK_HOME: MoveCaretTo(s, RowItem(s, 0)); break;
    case VK_END: MoveCaretTo(s, RowItem(s, static_cast<int>(s.rows.size()) - 1)); break;
    // A page step is one row less than the page, so one row stays in common, but at least 1: a
    // page of 10 moves 9 rows and a page of 1 moves 1. A missing caret counts as row 0.
    case VK_PRIOR: MoveCaretTo(s, RowItem(s, std::max(0, row) - (page - 1 > 0 ? page - 1 : 1))); break;
    case VK_NEXT: MoveCaretTo(s, RowItem(s, std::max(0, row) + (page - 1 > 0 ? page - 1 : 1))); break;
    case VK_LEFT:
        if (!caret) break;
        if ((caret->state & TVIS_EXPANDED) && HasChildren(*caret))
            Expand(s, TVE_COLLAPSE, s.caret, true);
        else
            MoveCaretTo(s, caret->parent);
        break;
    case VK_RIGHT:
        if (!caret || !HasChildren(*caret)) break;
        if (!(caret->state & TVIS_EXPANDED))
            Expand(s, TVE_EXPAND, s.caret, true);
        else
            MoveCaretTo(s, caret->first);
        break;
    case VK_ADD:
        if (caret) Expand(s, TVE_EXPAND, s.caret, true);
        break;
    case VK_SUBTRACT:
        if (caret) Expand(s, TVE_COLLAPSE, s.caret, true);
        break;
    case VK_RETURN: SimpleNotify(s, NM_RETURN); break;
    default: break;
    }
}

// A typed character selects the next visible item whose text starts with it.
void Char(State& s, WCHAR c) {
    if (c < 0x20) return;
    EnsureRows(s);
    const int count = static_cast<int>(s.rows.size());
    const int from = RowOfCaret(s);
    const WCHAR key[2] = {c, 0};
    for (int i = 1; i <= count; ++i) {
        // The search starts after the caret and wraps round to it last, so repeating a key cycles
        // through the matches. With 5 rows and the caret on row 3 it visits 4, 0, 1, 2, 3; with no
        // caret, from is -1 and the first visit is row 0.
        HTREEITEM h = s.rows[static_cast<std::size_t>((from + i + count) % count)];
        const std::u16string& text = s.Find(h)->text;
        if (text.empty()) continue;
        const WCHAR first[2] = {text[0], 0};
        if (lstrcmpiW(first, key) == 0) {
            MoveCaretTo(s, h);
            return;
        }
    }
}

TVHITTESTINFO HitAt(State& s, LPARAM lParam) {
    TVHITTESTINFO hit{};
    hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    HitTest(s, &hit);
    return hit;
}

// With TVS_FULLROWSELECT the indent and the space right of the label count as the item too. The
// expand button is in neither set, so callers test it separately.
bool OnItem(const State& s, const TVHITTESTINFO& hit) {
    if (!hit.hItem) return false;
    if (hit.flags & TVHT_ONITEM) return true;
    return (Style(s) & TVS_FULLROWSELECT) && (hit.flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT));
}

void ButtonDown(State& s, LPARAM lParam) {
    // SetFocus delivers WM_SETFOCUS before it returns, and FocusChange may then select and scroll
    // to the first item. The hit test therefore comes later, against the rows as they now stand.
    if (GetFocus() != s.hwnd) SetFocus(s.hwnd);
    if (!Alive(s)) return;
    const TVHITTESTINFO hit = HitAt(s, lParam);
    // Lets ButtonUp report NM_CLICK only for a press that began here. DoubleClick does not set it,
    // so the second release of a double click sends no further NM_CLICK.
    s.pressed = true;
    if (hit.flags & TVHT_ONITEMBUTTON)
        Expand(s, TVE_TOGGLE, hit.hItem, true);
    else if (OnItem(s, hit))
        SelectCaret(s, hit.hItem, TVC_BYMOUSE);
}

void ButtonUp(State& s) {
    if (!s.pressed) return;
    s.pressed = false;
    SimpleNotify(s, NM_CLICK);
}

void DoubleClick(State& s, LPARAM lParam) {
    // The item is fixed before the parent is told, and a nonzero answer to NM_DBLCLK cancels the
    // toggle. Should the handler delete the item, Expand finds no such handle and returns FALSE.
    const TVHITTESTINFO hit = HitAt(s, lParam);
    if (SimpleNotify(s, NM_DBLCLK) || !Alive(s)) return;
    if (hit.flags & TVHT_ONITEMBUTTON)
        Expand(s, TVE_TOGGLE, hit.hItem, true);
    else if (OnItem(s, hit))
        Expand(s, TVE_TOGGLE, hit.hItem, true);
}

void VScroll(State& s, WORD code) {
    const int page = std::max(1, FullRowsVisible(s));
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_TRACKPOS;
    switch (code) {
    case SB_LINEUP: SetTop(s, s.top - 1); break;
    case SB_LINEDOWN: SetTop(s, s.top + 1); break;
    case SB_PAGEUP: SetTop(s, s.top - page); break;
    case SB_PAGEDOWN: SetTop(s, s.top + page); break;
    case SB_TOP: SetTop(s, 0); break;
    case SB_BOTTOM: SetTop(s, 0x7FFFFFFF); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Reads the full 32-bit track position from the scroll bar, since WM_VSCROLL itself
        // carries only 16 bits of it.
        GetScrollInfo(s.hwnd, SB_VERT, &si);
        SetTop(s, si.nTrackPos);
        break;
    default: break;
    }
}

void Wheel(State& s, WPARAM wParam) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // HIWORD is unsigned, so the cast to short restores the sign of a turn towards the user. With
    // 3 lines, a delta of 120 takes top from 10 to 7, and -120 takes it to 13.
    const int delta = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wParam)));
    const int steps = delta * static_cast<int>(lines) / WHEEL_DELTA;
    SetTop(s, s.top - steps);
}

void FocusChange(State& s, bool gained) {
    s.focused = gained;
    // A tree taking the focus without a selection selects its first item.
    if (gained && !s.caret && s.firstRoot) SelectCaret(s, s.firstRoot, TVC_UNKNOWN);
    if (!Alive(s)) return;
    SimpleNotify(s, gained ? NM_SETFOCUS : NM_KILLFOCUS);
    if (Alive(s) && s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
}

void Destroy(State& s) {
    DeleteItem(s, TVI_ROOT);
    // The tooltip may have been destroyed already, hence the test. One handed over through
    // TVM_SETTOOLTIPS is destroyed here as well.
    if (s.tooltip && IsWindow(s.tooltip)) DestroyWindow(s.tooltip);
    s.tooltip = nullptr;
}

bool IsMouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL; }

std::optional<LRESULT> TreeMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsMouse(msg) && s.tooltip) {
        MSG m{s.hwnd, msg, wParam, lParam, 0, {}};
        TrackTip(s, m);
    }
    switch (msg) {
    case WM_CREATE: CreateTooltip(s); return 0;
    case WM_DESTROY: Destroy(s); return 0;
    case TVM_INSERTITEMW: return reinterpret_cast<LRESULT>(InsertItem(s, Ptr<const TVINSERTSTRUCTW>(lParam)));
    case TVM_DELETEITEM: return DeleteItem(s, Handle(lParam));
    case TVM_GETITEMW: return GetItem(s, Ptr<TVITEMW>(lParam));
    case TVM_SETITEMW: return SetItem(s, Ptr<const TVITEMW>(lParam));
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(NextItem(s, static_cast<UINT>(wParam), Handle(lParam)));
    case TVM_SELECTITEM: return SelectItem(s, static_cast<UINT>(wParam), Handle(lParam));
    case TVM_EXPAND: return Expand(s, static_cast<UINT>(wParam), Handle(lParam), false);
    case TVM_ENSUREVISIBLE: return EnsureVisible(s, Handle(lParam));
    case TVM_GETCOUNT: return ItemCount(s);
    case TVM_GETITEMRECT: return GetItemRect(s, static_cast<BOOL>(wParam), Ptr<RECT>(lParam));
    case TVM_HITTEST: return reinterpret_cast<LRESULT>(HitTest(s, Ptr<TVHITTESTINFO>(lParam)));
    case TVM_GETVISIBLECOUNT: return FullRowsVisible(s);
    case TVM_GETINDENT: return s.indent;
    case TVM_SETINDENT:
        s.indent = std::max(static_cast<int>(wParam), 5);
        Changed(s);
        return 0;
    case TVM_GETITEMHEIGHT: return ItemHeight(s);
    case TVM_SETITEMHEIGHT: {
        const int before = ItemHeight(s);
        int h = static_cast<int>(static_cast<short>(LOWORD(wParam)));
        // Heights are made even unless TVS_NONEVENHEIGHT is set: 17 becomes 16. Zero and negative
        // values store -1, the field's initial value, and so does 1 when it is rounded down to 0.
        if (h > 0 && !(Style(s) & TVS_NONEVENHEIGHT)) h &= ~1;
        s.customItemHeight = h > 0 ? h : -1;
        Changed(s);
        return before;
    }
    case TVM_GETITEMSTATE: {
        const Item* item = s.Find(reinterpret_cast<HTREEITEM>(wParam));
        return item ? static_cast<LRESULT>(item->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s.stateImages : s.normalImages);
    case TVM_SETIMAGELIST: {
        auto list = reinterpret_cast<HIMAGELIST>(lParam);
        // Any wParam but TVSIL_STATE means the normal list. The list replaced goes back to the
        // caller and is not destroyed here.
        HIMAGELIST& slot = wParam == TVSIL_STATE ? s.stateImages : s.normalImages;
        HIMAGELIST before = slot;
        slot = list;
        Changed(s);
        return reinterpret_cast<LRESULT>(before);
    }
    case TVM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(s.tooltip);
    case TVM_SETTOOLTIPS: {
        HWND before = s.tooltip;
        s.tooltip = reinterpret_cast<HWND>(wParam);
        // The tool id belongs to the tooltip being replaced. Left in place, it would make
        // RemoveTool ask the new one to delete a tool it never had.
        s.tipTool = 0;
        s.tipItem = nullptr;
        return reinterpret_cast<LRESULT>(before);
    }
    case TVM_SETBKCOLOR: {
        const COLORREF before = s.backColour;
        s.backColour = static_cast<COLORREF>(lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(before);
    }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(s.backColour);
    case TVM_SETTEXTCOLOR: {
        const COLORREF before = s.textColour;
        s.textColour = static_cast<COLORREF>(lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(before);
    }
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(s.textColour);
    case WM_NOTIFY: {
        auto* header = Ptr<NMHDR>(lParam);
        if (header && s.tooltip && header->hwndFrom == s.tooltip) return TooltipNotify(s, header);
        return 0;
    }
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        Changed(s);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_SETREDRAW:
        s.redraw = wParam != 0;
        if (s.redraw) {
            UpdateScrollBar(s);
            InvalidateRect(s.hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_SIZE:
        ClampTop(s);
        UpdateScrollBar(s);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(s.hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS: FocusChange(s, true); return 0;
    case WM_KILLFOCUS: FocusChange(s, false); return 0;
    // Keeps a dialog from using the arrow keys to move the focus, so that they reach KeyDown. Tab
    // is not claimed and still moves between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: KeyDown(s, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: Char(s, static_cast<WCHAR>(wParam)); return 0;
    case WM_LBUTTONDOWN: ButtonDown(s, lParam); return 0;
    case WM_LBUTTONUP: ButtonUp(s); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(s, lParam); return 0;
    case WM_RBUTTONUP: SimpleNotify(s, NM_RCLICK); return 0;
    case WM_MOUSEWHEEL: Wheel(s, wParam); return 0;
    case WM_VSCROLL: VScroll(s, LOWORD(wParam)); return 0;
    case WM_ERASEBKGND: return TRUE;  // painting fills the background
    case WM_PRINTCLIENT:
    case WM_PAINT: Paint(s, wParam); return 0;
    default: return std::nullopt;
    }
}

}  // namespace
}  // namespace win32::detail::tree_view

namespace win32::detail {

LRESULT TreeViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc(hwnd, msg, wParam, lParam, &tree_view::TreeMessage);
}

}  // namespace win32::detail
