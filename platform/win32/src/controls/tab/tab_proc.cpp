// The window procedure of the tab control: its items, the selection by message, click and
// arrow keys with TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE, and its geometry.
#include <algorithm>

#include "../common/state_window_proc.h"
#include "tab_layout.h"
#include "tab_state.h"
#include "win32/detail/tab_class.h"
#include "win32/device_context.h"
#include "win32/dialog_codes.h"
#include "win32/focus.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/tab_control.h"
#include "win32/text_output.h"
#include "win32/virtual_keys.h"
#include "win32/window_dcs.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::tab_control {

// Read from the window on each call, so a style change takes effect without any copy to update.
DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }

HFONT FontOf(const State& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

namespace {

// The measuring context with the control's font; released with it.
class MeasuringDC {
public:
    // GetDC may fail, and get() then returns null; users must check it before measuring.
    explicit MeasuringDC(const State& s) : hwnd_(s.hwnd), dc_(GetDC(s.hwnd)) {
        if (dc_) old_ = SelectObject(dc_, FontOf(s));
    }
    // The previous font goes back in before the DC is released. Copying is deleted because a
    // second object would release the same DC again.
    ~MeasuringDC() {
        if (!dc_) return;
        SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace

int ItemHeightOf(const State& s) {
    MeasuringDC dc(s);
    TEXTMETRICW tm{};
    // The fallback text height of 13 gives a tab of 13 + 6 + 1 = 20. Tabs falls back to the same
    // number, so that the page's top edge and the row still meet.
    if (!dc.get() || !GetTextMetricsW(dc.get(), &tm)) return ItemHeight(13);
    return ItemHeight(tm.tmHeight);
}

// Measured anew on each call, so changes of text or font need no cache update. The result has one
// rectangle per item in the same order, and callers index both alike. An empty caption measures 0
// and still gets a tab of 12, its padding.
std::vector<RECT> Tabs(const State& s) {
    MeasuringDC dc(s);
    std::vector<int> widths;
    widths.reserve(s.items.size());
    TEXTMETRICW tm{};
    const int textHeight = dc.get() && GetTextMetricsW(dc.get(), &tm) ? tm.tmHeight : 13;
    for (const Item& item : s.items) {
        SIZE size{};
        if (dc.get() && !item.text.empty())
            GetTextExtentPoint32W(dc.get(), item.text.c_str(), static_cast<int>(item.text.size()), &size);
        widths.push_back(size.cx);
    }
    return LayOutRow(widths, ItemHeight(textHeight));
}

namespace {

// WPARAM is unsigned, so a negative index sent by a caller arrives as a huge number and fails this
// one test. The int overload has to check below zero itself, as the arrow keys can produce -1.
bool Valid(const State& s, WPARAM index) { return index < s.items.size(); }
bool Valid(const State& s, int index) { return index >= 0 && index < static_cast<int>(s.items.size()); }

void Redraw(const State& s) { InvalidateRect(s.hwnd, nullptr, TRUE); }

// The parent's handler runs before this returns and may change or even destroy the control.
// Without a parent the result is 0, which Choose takes as consent.
LRESULT Notify(const State& s, UINT code) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return 0;
    NMHDR nm{s.hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(s.hwnd)), code};
    return SendMessageW(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// The user's choice of a tab: the parent may refuse it while it is being made.
void Choose(State& s, int index) {
    // Stepping past either end and clicking the selected tab both stop here, before the parent
    // hears of anything.
    if (!Valid(s, index) || index == s.selected) return;
    if (Notify(s, TCN_SELCHANGING)) return;
    // The parent may have destroyed the window while handling TCN_SELCHANGING, so this check comes
    // before s is used again.
    if (!IsWindow(s.hwnd)) return;
    s.selected = index;
    s.focused = index;
    Redraw(s);
    // Sent once the state is updated, so TCM_GETCURSEL answers with the new tab here but with the
    // old one during TCN_SELCHANGING. Nothing touches s afterwards, as the handler may destroy the
    // window.
    Notify(s, TCN_SELCHANGE);
}

void CopyText(const std::u16string& text, LPWSTR out, int capacity) {
    if (!out || capacity <= 0) return;
    // The capacity includes the terminator: "Hello" with a capacity of 4 is copied as "Hel".
    const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(text.begin(), n, out);
    out[n] = 0;
}

void Apply(Item& item, const TCITEMW& in) {
    if (in.mask & TCIF_TEXT) item.text = in.pszText ? std::u16string(in.pszText) : std::u16string();
    if (in.mask & TCIF_IMAGE) item.image = in.iImage;
    if (in.mask & TCIF_PARAM) item.param = in.lParam;
    // Only bits in dwStateMask change: state 0101 with mask 0011 and new bits 0010 becomes 0110.
    if (in.mask & TCIF_STATE) item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

LRESULT InsertItem(State& s, WPARAM where, const TCITEMW* in) {
    if (!in) return -1;
    // An index beyond the end appends.
    const size_t at = std::min<size_t>(where, s.items.size());
    Item item;
    Apply(item, *in);
    s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    const int index = static_cast<int>(at);
    // With nothing selected, tab 0 becomes the selected one, whatever the place of insertion.
    // Otherwise the indexes move along with their tabs: inserting at 1 while 1 is selected makes
    // it 2. The parent is not notified.
    if (s.selected < 0) {
        s.selected = 0;
        s.focused = 0;
    } else {
        if (s.selected >= index) ++s.selected;
        if (s.focused >= index) ++s.focused;
    }
    Redraw(s);
    return index;
}

LRESULT GetItem(const State& s, WPARAM index, TCITEMW* out) {
    if (!out || !Valid(s, index)) return FALSE;
    const Item& item = s.items[index];
    if (out->mask & TCIF_TEXT) CopyText(item.text, out->pszText, out->cchTextMax);
    if (out->mask & TCIF_IMAGE) out->iImage = item.image;
    if (out->mask & TCIF_PARAM) out->lParam = item.param;
    if (out->mask & TCIF_STATE) out->dwState = item.state & out->dwStateMask;
    return TRUE;
}

LRESULT DeleteItem(State& s, WPARAM index) {
    if (!Valid(s, index)) return FALSE;
    const int i = static_cast<int>(index);
    s.items.erase(s.items.begin() + i);
    // Deleting the selected tab leaves none selected; deleting one before it shifts the index, so
    // selection 2 becomes 1 when tab 0 goes.
    if (s.selected == i)
        s.selected = -1;
    else if (s.selected > i)
        --s.selected;
    // This must follow the update of selected, because the focus takes over the value already
    // corrected.
    if (s.focused == i)
        s.focused = s.selected;
    else if (s.focused > i)
        --s.focused;
    Redraw(s);
    return TRUE;
}

// Selects without asking or telling the parent, unlike Choose. A result of -1 means either a bad
// index or that nothing was selected before.
LRESULT SetCurSel(State& s, WPARAM index) {
    if (!Valid(s, index)) return -1;
    const int previous = s.selected;
    s.selected = static_cast<int>(index);
    s.focused = s.selected;
    Redraw(s);
    return previous;
}

LRESULT HitTest(const State& s, TCHITTESTINFO* info) {
    if (!info) return -1;
    const int hit = HitTab(Tabs(s), s.selected, info->pt);
    info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
    return hit;
}

void KeyDown(State& s, WPARAM key, LPARAM lParam) {
    HWND parent = GetParent(s.hwnd);
    // The parent hears of each key first, including those the control itself ignores, and may
    // destroy the window in response.
    if (parent) {
        NMTCKEYDOWN nm{};
        nm.hdr = NMHDR{s.hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(s.hwnd)), TCN_KEYDOWN};
        nm.wVKey = static_cast<WORD>(key);
        nm.flags = static_cast<UINT>(HIWORD(static_cast<DWORD>(lParam)));
        SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
        if (!IsWindow(s.hwnd)) return;
    }
    // Counted after the notification, since the parent may have changed the items. With no items
    // it is -1, which Choose rejects.
    const int last = static_cast<int>(s.items.size()) - 1;
    switch (key) {
    case VK_LEFT: Choose(s, s.selected - 1); break;
    case VK_RIGHT: Choose(s, s.selected + 1); break;
    case VK_HOME: Choose(s, 0); break;
    case VK_END: Choose(s, last); break;
    default: break;
    }
}

void ButtonDown(State& s, LPARAM lParam) {
    const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // The hit is taken before SetFocus, whose messages can run other handlers, so it refers to the
    // row as it was clicked. Choose checks the index again.
    const int hit = HitTab(Tabs(s), s.selected, pt);
    if (!(Style(s) & TCS_FOCUSNEVER) && GetFocus() != s.hwnd) SetFocus(s.hwnd);
    if (hit >= 0) Choose(s, hit);
}

void Paint(State& s, WPARAM wParam) {
    // A DC in wParam is drawn into directly, without BeginPaint, whether it came with WM_PAINT or
    // WM_PRINTCLIENT.
    if (wParam) {
        PaintTabs(s, reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) PaintTabs(s, hdc);
    EndPaint(s.hwnd, &ps);
}

std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(s.items.size());
    case TCM_INSERTITEMW: return InsertItem(s, wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMW: return GetItem(s, wParam, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW: {
        const auto* in = reinterpret_cast<const TCITEMW*>(lParam);
        if (!in || !Valid(s, wParam)) return FALSE;
        Apply(s.items[wParam], *in);
        Redraw(s);
        return TRUE;
    }
    case TCM_DELETEITEM: return DeleteItem(s, wParam);
    case TCM_DELETEALLITEMS:
        s.items.clear();
        s.selected = -1;
        s.focused = -1;
        Redraw(s);
        return TRUE;
    case TCM_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out || !Valid(s, wParam)) return FALSE;
        *out = Tabs(s)[wParam];
        return TRUE;
    }
    case TCM_GETCURSEL: return s.selected;
    case TCM_SETCURSEL: return SetCurSel(s, wParam);
    case TCM_GETCURFOCUS: return s.focused;
    case TCM_SETCURFOCUS:
        // Moving the focus also moves the selection, through Choose, so the parent is notified and
        // may refuse; TCM_SETCURSEL does neither.
        if (Valid(s, wParam)) Choose(s, static_cast<int>(wParam));
        return 0;
    case TCM_GETROWCOUNT: return s.items.empty() ? 0 : 1;
    case TCM_HITTEST: return HitTest(s, reinterpret_cast<TCHITTESTINFO*>(lParam));
    case TCM_ADJUSTRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) AdjustRect(*r, wParam != 0, ItemHeightOf(s));
        return 0;
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam))) Redraw(s);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    // Without DLGC_WANTARROWS a dialog would use the arrow keys to move between controls, and
    // KeyDown would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: KeyDown(s, wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(s, lParam); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_STYLECHANGED:
    // Focus, enabled state, style and size all affect the picture. The empty result leaves the
    // rest of the handling to the caller.
    case WM_SIZE: Redraw(s); return std::nullopt;
    case WM_ERASEBKGND: return TRUE;  // painting fills the whole client area
    case WM_PRINTCLIENT:
    case WM_PAINT: Paint(s, wParam); return 0;
    default: return std::nullopt;
    }
}

}  // namespace
}  // namespace win32::detail::tab_control

namespace win32::detail {

LRESULT TabWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc(hwnd, msg, wParam, lParam, &tab_control::WindowMessage);
}

}  // namespace win32::detail
